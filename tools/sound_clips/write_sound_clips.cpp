// Writes each of the game's sounds as a 16-bit mono WAV file into a folder, straight from the
// synthesis code, so the sounds can be looked at (spectrograms) and listened to outside the game.
//
//   write_sound_clips FOLDER [RATE]
//
// Catches are written at every combo step (catch_gnat_x1.wav .. catch_gnat_x5.wav) and also as
// one file that plays the five steps in a row (catch_gnat_combo.wav), as a combo is heard.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "sound/synthesis.h"

namespace {

void put_u32(std::ofstream& out, std::uint32_t v) {
    const char bytes[4] = {static_cast<char>(v), static_cast<char>(v >> 8),
                           static_cast<char>(v >> 16), static_cast<char>(v >> 24)};
    out.write(bytes, 4);
}

void put_u16(std::ofstream& out, std::uint16_t v) {
    const char bytes[2] = {static_cast<char>(v), static_cast<char>(v >> 8)};
    out.write(bytes, 2);
}

bool write_wav(const std::filesystem::path& path, const std::vector<float>& samples, int rate) {
    std::ofstream out(path, std::ios::binary);
    const auto data_bytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    put_u32(out, 36 + data_bytes);
    out.write("WAVEfmt ", 8);
    put_u32(out, 16);
    put_u16(out, 1);  // PCM
    put_u16(out, 1);  // mono
    put_u32(out, static_cast<std::uint32_t>(rate));
    put_u32(out, static_cast<std::uint32_t>(rate) * 2);
    put_u16(out, 2);
    put_u16(out, 16);
    out.write("data", 4);
    put_u32(out, data_bytes);
    for (const float s : samples) {
        const long value = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        put_u16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(value)));
    }
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: write_sound_clips FOLDER [RATE]\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    const int rate = argc == 3 ? std::stoi(argv[2]) : 48000;
    std::filesystem::create_directories(folder);
    bool ok = true;
    for (const tarvolin::SoundEffectRow& row : tarvolin::kSoundEffects) {
        const std::string name(row.name);
        if (row.pitches == 1) {
            ok = write_wav(folder / (name + ".wav"), tarvolin::render_effect({row.effect, 0}, rate),
                           rate) &&
                 ok;
            continue;
        }
        std::vector<float> combo;
        for (int step = 0; step < row.pitches; ++step) {
            const std::vector<float> clip = tarvolin::render_effect({row.effect, step}, rate);
            ok =
                write_wav(folder / (name + "_x" + std::to_string(step + 1) + ".wav"), clip, rate) &&
                ok;
            // A combo as a player hears it: catches about a third of a second apart.
            combo.insert(combo.end(), clip.begin(), clip.end());
            combo.resize(combo.size() + static_cast<std::size_t>(std::max(
                                            0.0, 0.35 * rate - static_cast<double>(clip.size()))));
        }
        ok = write_wav(folder / (name + "_combo.wav"), combo, rate) && ok;
    }
    if (!ok) {
        std::fprintf(stderr, "write_sound_clips: cannot write into %s\n", folder.c_str());
        return 1;
    }
    return 0;
}
