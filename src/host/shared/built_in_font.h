#pragma once

#include <memory>
#include <vector>

#include "drawing/glyph_atlas.h"

namespace tarvolin {

// The built-in font at each size used so far, rasterised by SDL_ttf. A size is opened and
// rasterised on its first use; from then on a text only copies glyph boxes out of its atlas.
// Needs no window: SDL_ttf starts on its own.
class BuiltInFont : public GlyphAtlasSource {
public:
    BuiltInFont() = default;
    ~BuiltInFont() override;
    BuiltInFont(const BuiltInFont&) = delete;
    BuiltInFont& operator=(const BuiltInFont&) = delete;

    const GlyphAtlas* atlas(int size) override;

private:
    bool ttf_started_ = false;
    std::vector<std::unique_ptr<GlyphAtlas>> atlases_;
    std::vector<int> failed_sizes_;  // sizes that could not be opened: not retried every frame
};

}  // namespace tarvolin
