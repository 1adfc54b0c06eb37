// What the game's pictures cost at start-up. The reference is libspng decoding the same bytes
// in memory on its own, all at once, with the same checks of the chunks' checksums: the load
// adds reading the files, proving the data row by row on its way in, and the opacity masks.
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

// libspng alone, set up as the game's decoder sets it up: damaged chunks refused, RGBA out with
// transparency applied, read on to the end marker. Each picture gets memory of its own, as
// every picture of a load does.
bool decode_with_libspng(const Bytes& png, std::vector<std::uint8_t>& pixels) {
    spng_ctx* ctx = spng_ctx_new(0);
    std::size_t size = 0;
    bool ok = ctx != nullptr && spng_set_crc_action(ctx, SPNG_CRC_ERROR, SPNG_CRC_ERROR) == 0 &&
              spng_set_png_buffer(ctx, png.data(), png.size()) == 0 &&
              spng_decoded_image_size(ctx, SPNG_FMT_RGBA8, &size) == 0;
    if (ok) {
        pixels = std::vector<std::uint8_t>(size);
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

// The game's decoder over the 35 files in memory.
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

// The reference: libspng alone over the same files, all at once. Every picture is kept until
// the pass ends, as a load keeps its set: memory the allocator hands back at once and again would
// spare the reference the fresh pages that any load of 35 pictures has to touch.
void BM_LibspngDecodeShippedPictures(benchmark::State& state) {
    const std::vector<Bytes> files = shipped_files(state);
    if (files.empty()) {
        return;
    }
    for (auto _ : state) {
        std::vector<Bytes> decoded(files.size());
        for (std::size_t i = 0; i < files.size(); ++i) {
            if (!decode_with_libspng(files[i], decoded[i])) {
                state.SkipWithError("libspng refuses a shipped picture");
                return;
            }
        }
        benchmark::DoNotOptimize(decoded.data());
    }
}
BENCHMARK(BM_LibspngDecodeShippedPictures)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tarvolin
