/*
 * Keeps preferences in a sorted map for as long as the object lives. The getters share Read, which
 * turns a missing key or a value of the other type into the default.
 */
#include "platform/store/MemoryPreferenceStore.h"

namespace scurry {

namespace {

template <typename T, typename Map>
T Read(const Map& values, std::string_view key, T defaultValue) {
    const auto found = values.find(key);
    if (found == values.end()) return defaultValue;
    // T is deduced from the default the getter passes. With 3 stored as an int, GetFloat finds no
    // float here and gives its default.
    const T* value = std::get_if<T>(&found->second);
    return value ? *value : defaultValue;
}

}  // namespace

int MemoryPreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    return Read(values, key, defaultValue);
}

float MemoryPreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    return Read(values, key, defaultValue);
}

bool MemoryPreferenceStore::HasKey(std::string_view key) const {
    return values.find(key) != values.end();
}

void MemoryPreferenceStore::SetInt(std::string_view key, int value) {
    values.insert_or_assign(std::string(key), value);
}

void MemoryPreferenceStore::SetFloat(std::string_view key, float value) {
    values.insert_or_assign(std::string(key), value);
}

void MemoryPreferenceStore::DeleteKey(std::string_view key) {
    const auto found = values.find(key);
    if (found != values.end()) values.erase(found);
}

}  // namespace scurry
