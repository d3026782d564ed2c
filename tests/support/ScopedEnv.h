// Test helpers for runs of the whole app: an environment variable set for a test's length, and
// whether this machine can make an offscreen GL context at all.
#pragma once

#include "platform/render/RenderContext.h"
#include "platform/render/RenderError.h"

#include <cstdlib>
#include <optional>
#include <string>

namespace scurry {

/// Sets (or with null, unsets) an environment variable for the length of a test.
class ScopedEnv {
  public:
    ScopedEnv(const char* variable, const char* value) : name(variable) {
        if (const char* old = std::getenv(variable)) previous = old;
        if (value != nullptr)
            setenv(variable, value, 1);
        else
            unsetenv(variable);
    }
    ~ScopedEnv() {
        if (previous)
            setenv(name, previous->c_str(), 1);
        else
            unsetenv(name);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    const char* name;
    std::optional<std::string> previous;
};

inline bool CanRenderOffscreen() {
    try {
        RenderContext::Create({});
        return true;
    } catch (const RenderError&) {
        return false;
    }
}

}  // namespace scurry
