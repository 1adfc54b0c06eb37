#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>

#include "replay.h"

namespace tarvolin {
namespace {

// The digest of the fixed course: seed 20261217, the scripted player, 6000 frames of 0.05 s.
// Any change to what the rules do moves it. When a rule is changed on purpose, check that the
// other tests still hold, then run the replay_digest tool (build/tests/replay/replay_digest)
// and paste the digest it prints here; the browser build's check (tests/web/browser_test.py)
// reads the same number from this line. A digest that moves although no rule was meant to
// change is a fault to find, not a number to renew.
constexpr std::uint64_t kPinnedReplayDigest = 0x093a60b94e8121f8ull;

std::string hex(std::uint64_t value) {
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "%016" PRIx64, value);
    return buffer;
}

TEST(Replay, TheFixedCourseEndsInThePinnedState) {
    const testing::ReplayResult result = testing::run_replay();
    // The course must be worth pinning: a whole flight to the Gulf Coast, past the buildings,
    // airplanes and kites, and the start of another.
    EXPECT_GE(result.flights, 2);
    EXPECT_GE(result.arrivals, 1);
    EXPECT_EQ(hex(result.digest), hex(kPinnedReplayDigest));
}

}  // namespace
}  // namespace tarvolin
