#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/expected.h"
#include "picture/rgba_image.h"
#include "drawing/pixman/pixel_frame.h"
#include "drawing/pixman/pixman_image.h"

namespace tarvolin {

// One picture as pixman paints it: premultiplied a8r8g8b8 words.
struct Picture {
    std::vector<std::uint8_t> pixels;  // the only copy; outlives `image`
    ImagePtr image;
    int width = 0;
    int height = 0;
    bool opaque = false;  // every pixel solid
    // For each part of the picture drawn so far (the whole, or a frame of a sheet), the box
    // round its pixels that are not wholly clear: outside it a draw adds nothing, so only the
    // box is composited, and a turned picture is sampled only there.
    struct InkedPart {
        PixelBox part;
        PixelBox ink;
    };
    mutable std::vector<InkedPart> inked_parts;
};

// The box round the pixels of `part` that are not wholly clear, worked out once for each of the
// first few parts drawn; a picture drawn in more parts than that is composited whole beyond them.
PixelBox inked(const Picture& picture, const PixelBox& part);

// The pictures of the pixman backend, by the Canvas's ids.
class PictureStore {
public:
    // The decoded pixels become the picture, with no second copy.
    expected<void, std::string> add(std::uint32_t id, RgbaImage image, bool opaque);
    void remove(std::uint32_t id) { pictures_.erase(id); }
    const Picture* find(std::uint32_t id) const {
        const auto it = pictures_.find(id);
        return it == pictures_.end() ? nullptr : &it->second;
    }

private:
    std::unordered_map<std::uint32_t, Picture> pictures_;
};

}  // namespace tarvolin
