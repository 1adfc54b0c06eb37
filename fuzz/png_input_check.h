#pragma once

#include <cstdint>
#include <span>

namespace tarvolin {

// Decodes arbitrary bytes with the limits the game loads its art with and builds the opacity
// mask of whatever decodes. Stops the process on any broken promise of the decoder: a failure
// without the "error: " opening, a picture beyond the limits, or pixels that do not match the
// size. The fuzzer calls it on every input; the sanitizer build replays the fuzzer's corpus
// through it.
void check_png_input(std::span<const std::uint8_t> bytes);

}  // namespace tarvolin
