#pragma once

#include <vector>

// How each of the game's sounds is made: one function per effect, computing every sample in
// code. A catch is heard at the pitch of its combo step (1 for x1, higher for each step after);
// the other effects have one pitch and ignore it.

namespace tarvolin::recipe {

using Recipe = std::vector<float> (*)(int sample_rate, double pitch);

std::vector<float> take_off(int sample_rate, double pitch);
std::vector<float> catch_gnat(int sample_rate, double pitch);
std::vector<float> catch_beetle(int sample_rate, double pitch);
std::vector<float> catch_dragonfly(int sample_rate, double pitch);
std::vector<float> catch_firefly(int sample_rate, double pitch);
std::vector<float> crash(int sample_rate, double pitch);
std::vector<float> region_chime(int sample_rate, double pitch);
std::vector<float> too_tired(int sample_rate, double pitch);
std::vector<float> arrived(int sample_rate, double pitch);
std::vector<float> arrived_best(int sample_rate, double pitch);

}  // namespace tarvolin::recipe
