#pragma once

#include <cstdint>
#include <string>
#include "common/expected.h"

#include "picture/png_codec.h"
#include "picture/rgba_image.h"

namespace tarvolin {

// No picture of ours comes near this; a bigger file is refused before it is read, so a stray
// huge file in the folder cannot eat the memory of the start-up.
inline constexpr std::uintmax_t kMaxPictureFileBytes = 64u * 1024 * 1024;

// The decoder's limits for the game's pictures: far above any picture we draw, far below what
// would hurt.
inline constexpr PngLimits kPictureLimits{};

// Decoded pixels the whole art may take together, about 128 MiB of RGBA: several times what our
// pictures need, and a ceiling on what a folder of hostile pictures can make the start-up hold.
inline constexpr std::uint64_t kArtPixelBudget = std::uint64_t{32} * 1024 * 1024;

// What is left of the budget while a load is under way.
struct PixelBudget {
    std::uint64_t pixels_left = kArtPixelBudget;
};

// "{name}: {reason}", the one shape of every picture failure.
std::string picture_failure(const std::string& name, const std::string& reason);

// Reads and decodes one picture of the folder and takes its pixels from the budget. A failure
// reads "{name}: {reason}" with the bare file name, never the folder, and the system's or the
// decoder's reason; a picture that would overrun the budget fails before its pixels are decoded.
expected<RgbaImage, std::string> load_image(const std::string& folder, const std::string& name,
                                            PixelBudget& budget);

}  // namespace tarvolin
