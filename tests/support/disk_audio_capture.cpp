/*
 * Reads a raw file of floats, either just its length in samples or the samples themselves.
 */
#include "disk_audio_capture.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace tarvolin::testing {

// A trailing part of a float is not counted: 10 bytes give 2 samples.
std::size_t samples_written(const std::string& path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    return error ? 0 : static_cast<std::size_t>(size / sizeof(float));
}

// A file that cannot be opened yields no bytes, hence an empty vector.
std::vector<float> read_capture(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<float> samples(bytes.size() / sizeof(float));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
    return samples;
}

}  // namespace tarvolin::testing
