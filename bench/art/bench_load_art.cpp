// What the game's pictures cost at start-up, and how much of it is the pass that checks every
// chunk's checksum and inflates the image data once before decoding. The reference is libspng
// decoding the same bytes with the same settings but no pass of ours in front of it.
#include <benchmark/benchmark.h>
#include <spng.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "art/art_pictures.h"
#include "art/load_art.h"
#include "fake_texture_store.h"
#include "picture/files.h"
#include "picture/png_codec.h"
#include "picture/png_data_check.h"

namespace tarvolin {
namespace {

const std::string kAssets = std::string(TARVOLIN_PROJECT_DIR) + "/assets";

using Bytes = std::vector<std::uint8_t>;

// Every shipped picture's file, read once so the cases below time decoding, not the disk; none,
// with the benchmark skipped, when one cannot be read.
std::vector<Bytes> shipped_files(benchmark::State& state) {
    std::vector<Bytes> files;
    for (const ArtPicture& picture : kArtPictures) {
        auto bytes = read_whole_file(join_path(kAssets, std::string(picture.file)));
        if (!bytes) {
            state.SkipWithError("cannot read the shipped pictures");
            return {};
        }
        files.push_back(std::move(*bytes));
    }
    return files;
}

std::uint32_t read_u32(const std::uint8_t* at) {
    return (std::uint32_t{at[0]} << 24) | (std::uint32_t{at[1]} << 16) |
           (std::uint32_t{at[2]} << 8) | std::uint32_t{at[3]};
}

// The header fields the check needs; the header chunk always comes first, right after the
// 8-byte signature and the chunk's own 8 bytes of length and type.
PngLayout layout_of(const Bytes& png) {
    const std::uint8_t* ihdr = png.data() + 16;
    return {read_u32(ihdr), read_u32(ihdr + 4), ihdr[8], ihdr[9], ihdr[12] != 0};
}

// libspng alone, set up as the game's decoder sets it up: damaged chunks refused, RGBA out with
// transparency applied, read on to the end marker.
bool decode_without_check(const Bytes& png, std::vector<std::uint8_t>& pixels) {
    spng_ctx* ctx = spng_ctx_new(0);
    std::size_t size = 0;
    bool ok = ctx != nullptr && spng_set_crc_action(ctx, SPNG_CRC_ERROR, SPNG_CRC_ERROR) == 0 &&
              spng_set_png_buffer(ctx, png.data(), png.size()) == 0 &&
              spng_decoded_image_size(ctx, SPNG_FMT_RGBA8, &size) == 0;
    if (ok) {
        pixels.resize(size);
        ok = spng_decode_image(ctx, pixels.data(), size, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS) == 0 &&
             spng_decode_chunks(ctx) == 0;
    }
    spng_ctx_free(ctx);
    return ok;
}

// The whole load as the game does it, from the folder to the set (textures are only counted).
void BM_LoadShippedArt(benchmark::State& state) {
    for (auto _ : state) {
        testing::FakeTextureStore store;
        auto art = load_art_from(kAssets, store);
        if (!art) {
            state.SkipWithError(art.error().c_str());
            return;
        }
        benchmark::DoNotOptimize(art->goose.id());
    }
}
BENCHMARK(BM_LoadShippedArt)->Unit(benchmark::kMillisecond);

// Times `pass` over every shipped file in memory. The pass gives an error to stop on, or nothing.
template <typename Pass>
void time_over_shipped_files(benchmark::State& state, Pass pass) {
    const std::vector<Bytes> files = shipped_files(state);
    if (files.empty()) {
        return;
    }
    for (auto _ : state) {
        for (const Bytes& png : files) {
            if (const std::optional<std::string> error = pass(png)) {
                state.SkipWithError(error->c_str());
                return;
            }
        }
    }
}

// The up-front pass alone over the same 35 files: what the load above spends on it.
void BM_CheckShippedPictures(benchmark::State& state) {
    time_over_shipped_files(state, [](const Bytes& png) -> std::optional<std::string> {
        if (!check_png_data(png, inflated_image_data_bytes(layout_of(png)))) {
            return "a shipped picture fails the check";
        }
        return std::nullopt;
    });
}
BENCHMARK(BM_CheckShippedPictures)->Unit(benchmark::kMillisecond);

// The game's decoder over the 35 files in memory: the check, then libspng.
void BM_DecodeShippedPictures(benchmark::State& state) {
    time_over_shipped_files(state, [](const Bytes& png) -> std::optional<std::string> {
        auto image = decode_png(png);
        if (!image) {
            return image.error();
        }
        benchmark::DoNotOptimize(image->pixels.data());
        return std::nullopt;
    });
}
BENCHMARK(BM_DecodeShippedPictures)->Unit(benchmark::kMillisecond);

// The reference: libspng alone over the same files.
void BM_DecodeShippedPicturesWithoutCheck(benchmark::State& state) {
    std::vector<std::uint8_t> pixels;
    time_over_shipped_files(state, [&pixels](const Bytes& png) -> std::optional<std::string> {
        if (!decode_without_check(png, pixels)) {
            return "libspng refuses a shipped picture";
        }
        benchmark::DoNotOptimize(pixels.data());
        return std::nullopt;
    });
}
BENCHMARK(BM_DecodeShippedPicturesWithoutCheck)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tarvolin
