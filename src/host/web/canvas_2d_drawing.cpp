#include "host/web/canvas_2d_drawing.h"

#include <emscripten.h>

#include <cstdint>
#include <vector>

#include "drawing/pixman/pixman_canvas.h"
#include "host/shared/built_in_font.h"
#include "host/shared/picture_fit.h"
#include "host/web/page_backing_store.h"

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
// when the memory has grown, which replaces the buffer under every view, and when the frame has
// another size or place.
EM_JS(void, put_page_frame, (const void* pixels, int width, int height), {
    const shown = Module['pageFrame'];
    if (shown.image === null || shown.image.data.buffer !== HEAPU8.buffer ||
        shown.image.data.byteOffset !== pixels || shown.image.width !== width ||
        shown.image.height !== height) {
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
    Canvas2dDrawing(int width, int height) : size_{width, height}, canvas_(font_) {}

    bool start() { return open_page_canvas_2d() != 0 && resize(size_); }

    Canvas& canvas() override { return canvas_; }
    TextureStore& textures() override { return canvas_; }
    void prepare_frame() override {
        // The page asks for a new backing store when the picture's size on the page or the
        // device's pixel ratio changes; the frame is painted at what the CPU can afford of it.
        const BackingSize wanted = cpu_backing_store(wanted_backing_store());
        if (wanted.width > 0 && wanted.height > 0 && !(wanted == size_)) {
            resize(wanted);
        }
    }
    void show_frame() override {
        canvas_.finish_frame();
        put_page_frame(frame_.data(), size_.width, size_.height);
    }
    void release_all_textures() override { canvas_.release_all_textures(); }

private:
    // A frame of the new size, black where the picture's box leaves bars (at most a pixel where
    // the store has the picture's shape), with the picture drawn at the size's own scale.
    bool resize(BackingSize size) {
        size_ = size;
        frame_.assign(static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height),
                      0xff000000u);
        const PictureFit fit = fit_picture(size.width, size.height);
        const int pitch = size.width * static_cast<int>(sizeof(std::uint32_t));
        // The bytes of a little-endian word 0xAABBGGRR are R, G, B, A: the browser's RGBA.
        const PixelTarget target{frame_.data() + static_cast<std::size_t>(fit.y) * size.width + fit.x,
                                 fit.width, fit.height, pitch, PixelLayout::Abgr};
        canvas_.set_device_scale(fit.scale);
        set_page_backing_store(size);
        return canvas_.set_target(target);
    }

    BackingSize size_;
    std::vector<std::uint32_t> frame_;  // the page's view of it is made again when it moves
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
