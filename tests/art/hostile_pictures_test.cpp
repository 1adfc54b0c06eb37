// Pictures made to hurt the start-up: sizes that would take a lot of memory, data that is missing,
// damaged or inflates without end, and a set that asks for more pixels than the art may hold.
// Each must fail the load with the picture's bare name, and none may raise the peak memory of
// the process by more than the pixel budget.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "art/load_art.h"
#include "art/load_image.h"
#include "art_fixtures.h"
#include "fake_texture_store.h"
#include "picture/png_codec.h"

namespace tarvolin {
namespace {

using testing::assemble_png;
using testing::header_chunk_data;
using testing::PngChunk;
using testing::TempFolder;

constexpr std::uint8_t kGrey = 0;
constexpr std::uint8_t kPalette = 3;
constexpr std::uint8_t kRgba = 6;
constexpr std::uint32_t kMaxSide = 4096;
constexpr long kKiB = 1024;
constexpr long kBudgetKiB = static_cast<long>(kArtPixelBudget * 4 / kKiB);
// A picture that fails early may cost its file and the decoder's small buffers, never its size.
constexpr long kSmallKiB = 16 * kKiB;

// A field of /proc/self/status in KiB.
long status_kib(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field + ":", 0) == 0) {
            return std::stol(line.substr(field.size() + 1));
        }
    }
    return -1;
}

// How far the resident memory rose above where it stood when `work` began.
long peak_growth_kib(const std::function<void()>& work) {
    // Writing 5 here resets the peak to the present size.
    std::ofstream("/proc/self/clear_refs") << "5";
    const long start = status_kib("VmRSS");
    // The peak may already have crept a page or two past the reading of the size.
    if (status_kib("VmHWM") > start + kKiB) {
        ADD_FAILURE() << "the peak resident memory could not be reset";
    }
    work();
    return status_kib("VmHWM") - start;
}

std::vector<std::uint8_t> tiny_picture() {
    return testing::png_of(testing::solid_image(4, 4, 200, 100, 50, 255));
}

// A 1-bit grey picture of the greatest size: 2 MiB of samples that take 64 MiB once decoded.
std::vector<std::uint8_t> largest_picture() {
    testing::RawPng raw{kMaxSide, kMaxSide, 1, kGrey, false, {}, {}, {}};
    raw.samples.assign(std::size_t{kMaxSide} * kMaxSide / 8, 0x5A);
    return testing::encode_raw_png(raw);
}

// A kite whose second palette entry is transparent, as the kites' strings and holes are.
std::vector<std::uint8_t> kite_with_holes() {
    return testing::encode_raw_png(
        {4, 1, 8, kPalette, false, {0, 1, 1, 0}, {200, 30, 30, 0, 0, 0}, {{255, 0}}});
}

// A one-pixel grey picture carrying a chunk of its maker's own that no decoder knows.
std::vector<std::uint8_t> with_private_chunk() {
    return assemble_png({{"IHDR", header_chunk_data(1, 1, 8, kGrey)},
                         {"prIv", {1, 2, 3}},
                         {"IDAT", testing::zlib_stream_of({0, 7})},
                         {"IEND", {}}});
}

// A 16 by 16 picture (1040 bytes of scanlines) whose image data inflates to 64 MiB.
std::vector<std::uint8_t> inflating_without_end() {
    const std::vector<std::uint8_t> zeros(std::size_t{64} * 1024 * 1024, 0);
    return assemble_png({{"IHDR", header_chunk_data(16, 16, 8, kRgba)},
                         {"IDAT", testing::zlib_stream_of(zeros)},
                         {"IEND", {}}});
}

// A 4096 by 4096 picture whose image data ends, whole, after its first four rows.
std::vector<std::uint8_t> ending_after_four_rows() {
    const std::vector<std::uint8_t> rows(4 * (1 + std::size_t{kMaxSide} * 4), 0);
    return assemble_png({{"IHDR", header_chunk_data(kMaxSide, kMaxSide, 8, kRgba)},
                         {"IDAT", testing::zlib_stream_of(rows)},
                         {"IEND", {}}});
}

struct HostileCase {
    const char* what;
    // The pictures that replace the small ones of a complete folder.
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> pictures;
    const char* failing_picture;
    long max_peak_growth_kib;
};

std::vector<HostileCase> hostile_cases() {
    return {
        {"a header that claims 4097 wide",
         {{"kite_2.png", testing::with_header_size(tiny_picture(), kMaxSide + 1, 1)}},
         "kite_2.png",
         kSmallKiB},
        {"a header that claims 4097 high",
         {{"goose.png", testing::with_header_size(tiny_picture(), 1, kMaxSide + 1)}},
         "goose.png",
         kSmallKiB},
        {"a header that claims 4096 by 4096 with no data behind it",
         {{"sky_north.png", assemble_png({{"IHDR", header_chunk_data(kMaxSide, kMaxSide, 8, kRgba)},
                                          {"IEND", {}}})}},
         "sky_north.png",
         kSmallKiB},
        {"a header that claims 4096 by 4096 with data for four rows",
         {{"sky_north.png", ending_after_four_rows()}},
         "sky_north.png",
         kSmallKiB},
        {"a damaged transparency chunk",
         {{"kite_1.png", testing::with_damaged_checksum(kite_with_holes(), "tRNS")}},
         "kite_1.png",
         kSmallKiB},
        {"a damaged private chunk",
         {{"cloud_0.png", testing::with_damaged_checksum(with_private_chunk(), "prIv")}},
         "cloud_0.png",
         kSmallKiB},
        {"image data that inflates far past the picture",
         {{"near_beach.png", inflating_without_end()}},
         "near_beach.png",
         kSmallKiB},
        {"an empty file", {{"bug_gnat.png", {}}}, "bug_gnat.png", kSmallKiB},
        // The small pictures loaded before the skies take a few hundred pixels, so the second
        // sky is the one that crosses the budget.
        {"a set whose pixels cross the budget",
         {{"sky_north.png", largest_picture()}, {"sky_south.png", largest_picture()}},
         "sky_south.png",
         kBudgetKiB},
    };
}

TEST(HostilePictures, FailTheLoadByNameWithinTheBudget) {
    for (const HostileCase& c : hostile_cases()) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        testing::write_complete_art(folder.path());
        for (const auto& [name, bytes] : c.pictures) {
            testing::write_file(folder.path() + "/" + name, bytes);
        }
        testing::FakeTextureStore store;
        std::string error;
        const long growth = peak_growth_kib([&] {
            const expected<ArtSet, std::string> art = load_art_from(folder.path(), store);
            error = art ? std::string("loaded") : art.error();
        });
        const std::string prefix = std::string(c.failing_picture) + ": error: ";
        EXPECT_EQ(error.rfind(prefix, 0), 0u) << error;
        EXPECT_GT(error.size(), prefix.size()) << error;
        EXPECT_EQ(store.alive(), 0u);
        EXPECT_LE(growth, c.max_peak_growth_kib) << "KiB";
    }
}

// The damaged pictures above differ from these by one bit of a checksum; whole, they load.
TEST(HostilePictures, TheUndamagedTwinsDecode) {
    const auto kite = decode_png(kite_with_holes());
    ASSERT_TRUE(kite.has_value()) << kite.error();
    EXPECT_EQ(kite->pixels, (std::vector<std::uint8_t>{200, 30, 30, 255, 0, 0, 0, 0, 0, 0, 0, 0,
                                                       200, 30, 30, 255}));
    const auto grey = decode_png(with_private_chunk());
    ASSERT_TRUE(grey.has_value()) << grey.error();
    EXPECT_EQ(grey->pixels, (std::vector<std::uint8_t>{7, 7, 7, 255}));
}

}  // namespace
}  // namespace tarvolin
