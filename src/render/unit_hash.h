#pragma once

#include <cstdint>

namespace tarvolin {

// A fixed hash of a whole number to [0, 1): it places every procedural detail of the built-in
// scenery and the lit windows of the built-in buildings, so the same stretch of landscape and the
// same building always look the same.
float unit_hash(std::int64_t n);

}  // namespace tarvolin
