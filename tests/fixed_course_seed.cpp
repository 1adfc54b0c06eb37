// One course for every start of a test build of the game, so that what a real-window test sees
// does not depend on the second it started in. Linked into an executable ahead of the shell
// library, it stands in for the library's course_seed().
#include "shell/course_seed.h"

namespace tarvolin {

std::uint64_t course_seed(double) {
    return TARVOLIN_FIXED_COURSE_SEED;
}

}  // namespace tarvolin
