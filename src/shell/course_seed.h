#pragma once

#include <cstdint>

namespace tarvolin {

// The seed of this run's course, from the wall clock's seconds: every start plays another
// course. It lives in a file of its own so that a test build of the game can link a fixed one
// in its place and play the same course every time.
std::uint64_t course_seed(double wall_clock_seconds);

}  // namespace tarvolin
