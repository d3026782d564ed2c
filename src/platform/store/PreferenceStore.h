// The key-value store for what the game keeps between launches (level, bank, volume, haptics).
#pragma once

#include <string_view>

namespace scurry {

/// Integer and float values by key, with a default for a missing value.
///
/// Each key holds one value with its type: setting an int on a key that holds a float replaces
/// the float, and reading a key as the other type gives the default (HasKey still says true).
/// Getters never fail; a back end that cannot read logs a warning and returns the default.
class PreferenceStore {
  public:
    virtual ~PreferenceStore() = default;

    /// The int stored under key, or defaultValue when the key is missing or holds a float.
    virtual int GetInt(std::string_view key, int defaultValue) const = 0;
    /// The float stored under key, or defaultValue when the key is missing or holds an int.
    virtual float GetFloat(std::string_view key, float defaultValue) const = 0;
    /// Whether key holds a value of either type.
    virtual bool HasKey(std::string_view key) const = 0;

    /// Stores value under key; a persistent back end has it on disk when this returns.
    virtual void SetInt(std::string_view key, int value) = 0;
    /// Stores value under key; a persistent back end has it on disk when this returns.
    virtual void SetFloat(std::string_view key, float value) = 0;
    /// Removes key; a missing key is not an error.
    virtual void DeleteKey(std::string_view key) = 0;
};

}  // namespace scurry
