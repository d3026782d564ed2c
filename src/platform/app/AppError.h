// The one exception of the command line: a bad argument or a bad file. It carries the one line
// that the user reads on stderr; the app exits with status 2.
#pragma once

#include <stdexcept>
#include <string>

namespace scurry {

class AppError : public std::runtime_error {
  public:
    explicit AppError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace scurry
