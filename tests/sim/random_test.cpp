#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "sim/random.h"

namespace tarvolin {
namespace {

// The reference seeding of PCG32 with seed 42 on stream 54; make_rng uses stream 0, but the
// step is the same, so its published outputs pin the generator itself.
Rng published_sequence() {
    Rng rng;
    rng.state = 0;
    rng.increment = (54u << 1u) | 1u;
    next_u32(rng);
    rng.state += 42;
    next_u32(rng);
    return rng;
}

TEST(Random, GeneratorMatchesThePublishedSequence) {
    Rng rng = published_sequence();
    const std::uint32_t expected[] = {0xa15c02b7, 0x7b47f409, 0xba1d3330,
                                      0x83d2f293, 0xbfa4784b, 0xcbed606e};
    for (std::uint32_t value : expected) {
        EXPECT_EQ(next_u32(rng), value);
    }
}

// Worked by hand on the published sequence above: each form takes one output u = output / 2^32.
TEST(Random, FormsAreTheStatedArithmeticOnOneDraw) {
    Rng rng = published_sequence();
    // 0xa15c02b7 / 2^32 = 2707161783 / 4294967296
    EXPECT_EQ(next_unit(rng), 2707161783.0 / 4294967296.0);
    // 0x7b47f409: u = 0.481566..., -35 + 70 u = -1.290333...
    // computed in double and rounded once to the nearest float
    EXPECT_EQ(random_range(rng, -35, 35), -1.2903331518173218f);
    // 0xba1d3330: u = 0.727008..., 3 + 3 u = 5.18 -> 5
    EXPECT_EQ(random_int(rng, 3, 6), 5);
    // 0x83d2f293: u = 0.514937..., 7 u = 3.60 -> 3
    EXPECT_EQ(random_index(rng, 7), 3u);
    // 0xbfa4784b: u = 0.748603..., 0.35 + 0.45 u = 0.686871...
    EXPECT_EQ(random_range(rng, 0.35f, 0.8f), 0.6868715286254883f);
    // 0xcbed606e: u = 0.796590..., 1 + 3 u = 3.39 -> 3
    EXPECT_EQ(random_int(rng, 1, 4), 3);
}

TEST(Random, FormsStayInTheirRanges) {
    Rng rng = make_rng(1);
    int seen[3] = {};
    for (int i = 0; i < 20000; ++i) {
        const float value = random_range(rng, 0.35f, 0.8f);
        ASSERT_GE(value, 0.35f);
        ASSERT_LE(value, 0.8f);
        const auto count = random_int(rng, 3, 6);
        ASSERT_GE(count, 3);
        ASSERT_LT(count, 6);
        const auto index = random_index(rng, 3);
        ASSERT_LT(index, 3u);
        ++seen[index];
    }
    // Every index comes up, roughly evenly.
    for (int n : seen) {
        EXPECT_GT(n, 6000);
    }
}

TEST(Random, SameSeedSameSequenceAndClockSeeds) {
    Rng a = make_rng(1700000000);
    Rng b = make_rng(1700000000);
    Rng c = make_rng(1700000001);
    bool differs = false;
    for (int i = 0; i < 8; ++i) {
        const auto value = next_u32(a);
        EXPECT_EQ(value, next_u32(b));
        differs |= value != next_u32(c);
    }
    EXPECT_TRUE(differs);

    EXPECT_EQ(seed_from_clock(1700000000.75), 1700000000u);
    EXPECT_EQ(seed_from_clock(-5), 0u);
    EXPECT_EQ(seed_from_clock(1e30), UINT64_MAX);
}

}  // namespace
}  // namespace tarvolin
