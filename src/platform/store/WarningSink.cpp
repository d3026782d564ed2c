/*
 * Prints with an explicit length, since a string_view need not be null-terminated.
 */
#include "platform/store/WarningSink.h"

#include <cstdio>

namespace scurry {

void WarnToStderr(std::string_view message) {
    std::fprintf(stderr, "warning: %.*s\n", static_cast<int>(message.size()), message.data());
}

}  // namespace scurry
