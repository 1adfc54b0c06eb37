/*
 * Passes the clock reading to seed_from_clock and returns its seed unchanged.
 */
#include "shell/course_seed.h"

#include "sim/random.h"

namespace tarvolin {

std::uint64_t course_seed(double wall_clock_seconds) {
    return seed_from_clock(wall_clock_seconds);
}

}  // namespace tarvolin
