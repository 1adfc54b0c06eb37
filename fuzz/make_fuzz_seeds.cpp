// Writes a handful of small PNG files of different colour types, depths and layouts, plus a
// truncated one, as the starting corpus for fuzz_png.
#include <spng.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

namespace {

struct Seed {
    const char* name;
    spng_ihdr header;
    std::vector<std::uint8_t> samples;  // scanlines as stored, 16-bit samples big-endian
    std::vector<std::uint8_t> palette;
    std::vector<std::uint8_t> palette_alpha;
    // Asks for a tRNS chunk on a greyscale seed. palette_alpha asks for the same chunk on a
    // palette seed.
    bool grey_transparency;
};

// Hands the seed to libspng in steps: header, palette, transparency, then pixels. Each step runs
// only while code is still 0, so the first failure skips the rest and is the one reported before
// the program exits.
std::vector<std::uint8_t> encode(const Seed& seed) {
    spng_ctx* ctx = spng_ctx_new(SPNG_CTX_ENCODER);
    spng_set_option(ctx, SPNG_ENCODE_TO_BUFFER, 1);
    spng_ihdr header = seed.header;
    int code = spng_set_ihdr(ctx, &header);
    if (code == 0 && !seed.palette.empty()) {
        spng_plte plte{};
        // Three bytes make one colour: the 12 bytes of palette2_trns.png become 4 entries.
        plte.n_entries = static_cast<std::uint32_t>(seed.palette.size() / 3);
        for (std::uint32_t i = 0; i < plte.n_entries; ++i) {
            plte.entries[i] = {seed.palette[3 * i], seed.palette[3 * i + 1],
                               seed.palette[3 * i + 2], 255};
        }
        code = spng_set_plte(ctx, &plte);
    }
    if (code == 0 && (!seed.palette_alpha.empty() || seed.grey_transparency)) {
        spng_trns trns{};
        trns.n_type3_entries = static_cast<std::uint32_t>(seed.palette_alpha.size());
        for (std::size_t i = 0; i < seed.palette_alpha.size(); ++i) {
            trns.type3_alpha[i] = seed.palette_alpha[i];
        }
        // Only the field for the header's colour type counts, so a palette seed is not touched by
        // this one. In grey4_trns.png the samples are 1, 2, 3 and 4, 5, 6, so just the first pixel
        // becomes transparent.
        trns.gray = 1;
        code = spng_set_trns(ctx, &trns);
    }
    if (code == 0) {
        // The raw format takes the samples as they stand, so their size must fit the header, with
        // each row rounded up to whole bytes: 9 pixels of 1 bit take 2 bytes, and two such rows
        // take 4.
        code = spng_encode_image(ctx, seed.samples.data(), seed.samples.size(), SPNG_FMT_RAW,
                                 SPNG_ENCODE_FINALIZE);
    }
    std::size_t length = 0;
    // The buffer passes to the caller here, so it outlives the context and is released with free
    // below.
    void* buffer = code == 0 ? spng_get_png_buffer(ctx, &length, &code) : nullptr;
    spng_ctx_free(ctx);
    if (buffer == nullptr) {
        std::fprintf(stderr, "make_fuzz_seeds: %s: %s\n", seed.name, spng_strerror(code));
        std::exit(1);
    }
    const auto* begin = static_cast<const std::uint8_t*>(buffer);
    std::vector<std::uint8_t> png(begin, begin + length);
    std::free(buffer);
    return png;
}

// Values wrap at 256: with step 13, byte 20 is 260 and is stored as 4.
std::vector<std::uint8_t> ramp(std::size_t count, unsigned step) {
    std::vector<std::uint8_t> bytes(count);
    for (std::size_t i = 0; i < count; ++i) {
        bytes[i] = static_cast<std::uint8_t>(i * step);
    }
    return bytes;
}

void write(const std::string& folder, const std::string& name,
           const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(folder + "/" + name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        std::fprintf(stderr, "make_fuzz_seeds: cannot write %s/%s\n", folder.c_str(), name.c_str());
        std::exit(1);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_fuzz_seeds OUTPUT_DIR\n");
        return 2;
    }
    const std::string folder = argv[1];
    std::error_code error;
    // The error is not looked at: if the folder cannot be made, the first write fails to open its
    // file and ends the program.
    std::filesystem::create_directories(folder, error);
    // The header fields are width, height, bit depth, colour type, compression, filter and
    // interlacing.
    const Seed seeds[] = {
        {"rgba8.png", {4, 3, 8, 6, 0, 0, 0}, ramp(48, 29), {}, {}, false},
        {"rgba16_interlaced.png", {5, 5, 16, 6, 0, 0, 1}, ramp(200, 13), {}, {}, false},
        {"grey1.png", {9, 2, 1, 0, 0, 0, 0}, {0xA5, 0x80, 0x5A, 0x00}, {}, {}, false},
        {"grey4_trns.png", {3, 2, 4, 0, 0, 0, 0}, {0x12, 0x30, 0x45, 0x60}, {}, {}, true},
        {"grey16.png", {2, 2, 16, 0, 0, 0, 0}, ramp(8, 71), {}, {}, false},
        {"grey_alpha8.png", {3, 1, 8, 4, 0, 0, 0}, ramp(6, 50), {}, {}, false},
        {"truecolour8.png", {2, 2, 8, 2, 0, 0, 0}, ramp(12, 21), {}, {}, false},
        {"palette2_trns.png", {4, 2, 2, 3, 0, 0, 1}, {0x1B, 0xE4}, ramp(12, 20), {0, 128}, false},
        {"palette8.png",
         {3, 3, 8, 3, 0, 0, 0},
         {0, 1, 2, 2, 1, 0, 1, 1, 1},
         ramp(9, 30),
         {},
         false},
    };
    // Holds the latest encoded file, so after the loop it is the last of the table; reordering the
    // seeds changes which one is cut.
    std::vector<std::uint8_t> last;
    for (const Seed& seed : seeds) {
        last = encode(seed);
        write(folder, seed.name, last);
    }
    // A file cut off in the middle of its pixel data.
    last.resize(last.size() / 2);
    write(folder, "truncated.png", last);
    return 0;
}
