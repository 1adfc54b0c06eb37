#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>

#include "replay.h"

namespace tarvolin {
namespace {

// The digest of the fixed course: seed 20261217, the scripted player, 6000 frames of 0.05 s.
// Any change to what the rules do moves it. A digest that moves although no rule was meant to
// change is a fault to find, not a number to renew.
//
// To renew both after a rule is changed on purpose: check that the other tests still hold, run
// build/tests/replay/replay_digest and paste the digest it prints into the first line below;
// then run scripts/build-web and the page tests (tests/web/browser_test.py), whose ReplayTest
// names the digest the browser got, and paste that into the second.
//
// The two differ, and that is understood: the browser build takes sinf from emcc's musl, the
// native build from glibc. For one insect's wave at frame 54, sin(6.64418983f) lies almost
// halfway between two floats; musl rounds it to the nearer, 0x3eb4d87d, glibc's faster sinf
// to the other, 0x3eb4d87e, one unit in the last place apart. The insect's height then
// differs in its last bit, and the bits of the course with it, while everything the rules
// decide stays the same: both builds fly the same two flights, reach the Gulf Coast once and
// end with the same score, best score and miles. replay_digest frames and fields N find such
// a first difference. A change of this second number alone means the browser build plays
// differently from before.
constexpr std::uint64_t kPinnedReplayDigest = 0x093a60b94e8121f8ull;
// Read by the page tests only.
[[maybe_unused]] constexpr std::uint64_t kPinnedBrowserReplayDigest = 0x64000e535904ecb5ull;

std::string hex(std::uint64_t value) {
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "%016" PRIx64, value);
    return buffer;
}

TEST(Replay, TheFixedCourseEndsInThePinnedState) {
    const testing::ReplayResult result = testing::run_replay();
    // The course is worth pinning: a whole flight to the Gulf Coast, past the buildings,
    // airplanes and kites, and the start of another. The page tests expect the same summary.
    EXPECT_EQ(hex(result.digest), hex(kPinnedReplayDigest));
    EXPECT_EQ(result.flights, 2);
    EXPECT_EQ(result.arrivals, 1);
    EXPECT_EQ(result.game.best_score, 5332u);
    EXPECT_EQ(result.game.score, 2346u);
}

}  // namespace
}  // namespace tarvolin
