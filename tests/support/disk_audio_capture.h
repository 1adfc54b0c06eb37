#pragma once

#include <cstddef>
#include <string>
#include <vector>

// What SDL's disk audio driver wrote to its file (SDL_DISKAUDIOFILE): the samples the device
// received, exactly as the game handed them over. The game asks for one channel of 32-bit floats,
// which the driver takes as it is, so the file is read that way, as a card would play it.
namespace tarvolin::testing {

// How many samples the file holds so far (none before it exists).
std::size_t samples_written(const std::string& path);

// The samples so far.
std::vector<float> read_capture(const std::string& path);

}  // namespace tarvolin::testing
