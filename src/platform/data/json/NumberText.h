// Private to the data library: numbers as the writer and the file editor put them in JSON text.
#pragma once

#include <cstdint>
#include <string>

namespace scurry {

/// The shortest text that reads back as the same float. NaN and infinities, which JSON cannot
/// hold, read "null".
std::string NumberText(float value);
/// The shortest text that reads back as the same double; a value that is exactly a float's is
/// written as that float (0.1f reads "0.1", not "0.10000000149011612").
std::string NumberText(double value);
std::string NumberText(std::int64_t value);
std::string NumberText(std::uint64_t value);

}  // namespace scurry
