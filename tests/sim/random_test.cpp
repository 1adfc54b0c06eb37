#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "sim/random.h"

namespace tarvolin {
namespace {

TEST(Random, GeneratorMatchesThePublishedSequence) {
    // The reference seeding of PCG32 with seed 42 on stream 54; make_rng uses stream 0, but the
    // step is the same, so this pins the generator itself.
    Rng rng;
    rng.state = 0;
    rng.increment = (54u << 1u) | 1u;
    next_u32(rng);
    rng.state += 42;
    next_u32(rng);
    const std::uint32_t expected[] = {0xa15c02b7, 0x7b47f409, 0xba1d3330,
                                      0x83d2f293, 0xbfa4784b, 0xcbed606e};
    for (std::uint32_t value : expected) {
        EXPECT_EQ(next_u32(rng), value);
    }
}

TEST(Random, FormsAreTheStatedArithmeticOnOneDraw) {
    Rng forms = make_rng(99);
    Rng raw = make_rng(99);
    for (int i = 0; i < 2000; ++i) {
        const double u = static_cast<double>(next_u32(raw)) / 4294967296.0;
        ASSERT_EQ(next_unit(forms), u);
        const double v = static_cast<double>(next_u32(raw)) / 4294967296.0;
        ASSERT_EQ(random_range(forms, -35, 35), static_cast<float>(-35.0 + 70.0 * v));
        const double w = static_cast<double>(next_u32(raw)) / 4294967296.0;
        ASSERT_EQ(random_int(forms, 3, 6), static_cast<std::int64_t>(std::floor(3.0 + 3.0 * w)));
        const double z = static_cast<double>(next_u32(raw)) / 4294967296.0;
        ASSERT_EQ(random_index(forms, 7), static_cast<std::uint32_t>(7.0 * z));
    }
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
