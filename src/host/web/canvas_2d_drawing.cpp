#include "host/web/canvas_2d_drawing.h"

#include <emscripten.h>

#include <cstdint>
#include <vector>

#include "drawing/pixman/pixman_canvas.h"
#include "host/shared/built_in_font.h"

// The page's canvas as a 2D canvas, opaque: the game's frames cover it, so the browser need not
// blend it over the page. False when the canvas has no 2D context to give.
// clang-format off
EM_JS(int, open_page_canvas_2d, (), {
    const context = Module['canvas'].getContext('2d', {alpha: false});
    if (!context) {
        return 0;
    }
    Module['pageFrame'] = {context: context, image: null};
    return 1;
});

// Puts the frame of RGBA bytes at `pixels` on the canvas. The picture handed to the browser is a
// view of the module's own memory, so the frame is copied once, by the browser; it is made again
// when the memory has grown, which replaces the buffer under every view.
EM_JS(void, put_page_frame, (const void* pixels, int width, int height), {
    const shown = Module['pageFrame'];
    if (shown.image === null || shown.image.data.buffer !== HEAPU8.buffer) {
        const bytes = new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4);
        shown.image = new ImageData(bytes, width, height);
    }
    shown.context.putImageData(shown.image, 0, 0);
});
// clang-format on

namespace tarvolin {

namespace {

class Canvas2dDrawing : public WindowDrawing {
public:
    Canvas2dDrawing(int width, int height)
        : width_(width),
          height_(height),
          frame_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height)),
          canvas_(font_) {}

    bool start() {
        // The bytes of a little-endian word 0xAABBGGRR are R, G, B, A: the browser's RGBA.
        const PixelTarget target{frame_.data(), width_, height_,
                                 width_ * static_cast<int>(sizeof(std::uint32_t)),
                                 PixelLayout::Abgr};
        return canvas_.set_target(target) && open_page_canvas_2d() != 0;
    }

    Canvas& canvas() override { return canvas_; }
    TextureStore& textures() override { return canvas_; }
    void prepare_frame() override {}
    void show_frame() override {
        canvas_.finish_frame();
        put_page_frame(frame_.data(), width_, height_);
    }
    void release_all_textures() override { canvas_.release_all_textures(); }

private:
    int width_;
    int height_;
    std::vector<std::uint32_t> frame_;  // never resized: the page's view of it stays valid
    BuiltInFont font_;                  // before the canvas, which borrows it
    PixmanCanvas canvas_;
};

}  // namespace

std::unique_ptr<WindowDrawing> open_canvas_2d_drawing(int width, int height) {
    auto drawing = std::make_unique<Canvas2dDrawing>(width, height);
    if (!drawing->start()) {
        return nullptr;
    }
    return drawing;
}

}  // namespace tarvolin
