// A preference store that lives and dies with the object: for tests and sessions that save nothing.
#pragma once

#include "platform/store/PreferenceStore.h"

#include <map>
#include <string>
#include <variant>

namespace scurry {

class MemoryPreferenceStore final : public PreferenceStore {
  public:
    int GetInt(std::string_view key, int defaultValue) const override;
    float GetFloat(std::string_view key, float defaultValue) const override;
    bool HasKey(std::string_view key) const override;
    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void DeleteKey(std::string_view key) override;

  private:
    std::map<std::string, std::variant<int, float>, std::less<>> values;
};

}  // namespace scurry
