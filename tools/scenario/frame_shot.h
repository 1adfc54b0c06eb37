#pragma once

#include <memory>
#include <optional>
#include <string>
#include "common/expected.h"

#include "art/art_set.h"
#include "common/window_size.h"
#include "sim/game.h"

namespace tarvolin {

class OffscreenCanvas;

// Paints frames as the game's window would and saves them as PNG files. It owns an offscreen
// canvas of the window's size (at a scale, if asked) and, when asked, the pictures loaded into that canvas's own texture store (the
// renderer that draws a texture must be the one that made it).
class FrameShot {
public:
    static constexpr int kWidth = static_cast<int>(kWindowWidth);
    static constexpr int kHeight = static_cast<int>(kWindowHeight);

    // Shots of 1024x640 times `scale` device pixels, drawn as a screen of that density would.
    static expected<FrameShot, std::string> create(float scale = 1);
    FrameShot(FrameShot&&) noexcept;
    FrameShot& operator=(FrameShot&&) noexcept;
    ~FrameShot();

    // Loads the pictures from `folder` into the canvas and draws with them from then on.
    expected<void, std::string> load_art(const std::string& folder);
    // The loaded pictures, if any (the game copies their obstacle looks).
    const ArtSet* art() const { return art_ ? &*art_ : nullptr; }

    // Clears to opaque black, draws the game's frame and writes it to `path`.
    expected<void, std::string> write(const Game& game, const std::string& path);

private:
    explicit FrameShot(std::unique_ptr<OffscreenCanvas> canvas);

    std::unique_ptr<OffscreenCanvas> canvas_;
    // Declared after the canvas so its textures are released while the renderer still exists.
    std::optional<ArtSet> art_;
};

}  // namespace tarvolin
