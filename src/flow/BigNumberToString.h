// The bank label's number format: small amounts plainly, large ones as a short mantissa with a
// one-letter scale suffix and a comma as the decimal mark (1250 → "1,2K", 2500000 → "2,5M").
#pragma once

#include <string>

namespace scurry {

std::string BigNumberToString(float number);

}  // namespace scurry
