#include "platform/web/page_renderer.h"

#include <GLES2/gl2.h>
#include <emscripten/html5.h>

#include <optional>

#include "platform/pixman/pixman_canvas.h"
#include "platform/sdl/built_in_font.h"
#include "platform/sdl/choose_renderer.h"
#include "platform/sdl/sdl_canvas.h"
#include "platform/sdl/sdl_deleters.h"

namespace tarvolin {

namespace {

// The name of the rasteriser behind WebGL. Browsers give it only through this extension, which
// emcc's GL layer leaves disabled; null when the browser does not tell.
const char* webgl_renderer_name() {
    constexpr GLenum kUnmaskedRenderer = 0x9246;  // UNMASKED_RENDERER_WEBGL
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_get_current_context();
    if (context == 0 || !emscripten_webgl_enable_extension(context, "WEBGL_debug_renderer_info")) {
        return nullptr;
    }
    return reinterpret_cast<const char*>(glGetString(kUnmaskedRenderer));
}

class PageDrawing : public WindowDrawing {
public:
    ~PageDrawing() override {
        // The textures belong to the renderers and go before them.
        release_all_textures();
    }

    // Opens the canvas's WebGL renderer and, when WebGL runs on the CPU, the frame in memory
    // that the pixman canvas paints, as a window without a GPU does on the desktop.
    bool open(SDL_Window* window) {
        // The game paints in two dimensions; WebGL need not keep a depth buffer for it.
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
        screen_.reset(
            SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
        if (!screen_) {
            return false;
        }
        if (is_cpu_gl_renderer(webgl_renderer_name()) && open_frame(window)) {
            painted_.emplace(font_);
            const PixelTarget target{frame_->pixels, frame_->w, frame_->h, frame_->pitch,
                                     PixelLayout::Argb};
            if (painted_->set_target(target)) {
                return true;
            }
            painted_.reset();
        }
        // Then the game draws straight into WebGL, as with a GPU, only slower.
        shown_frame_.reset();
        frame_.reset();
        drawn_.emplace(screen_.get(), font_);
        return true;
    }

    Canvas& canvas() override { return painted_ ? static_cast<Canvas&>(*painted_) : *drawn_; }
    TextureStore& textures() override {
        return painted_ ? static_cast<TextureStore&>(*painted_) : *drawn_;
    }
    void prepare_frame() override {}
    void show_frame() override {
        if (painted_) {
            painted_->finish_frame();
            SDL_UpdateTexture(shown_frame_.get(), nullptr, frame_->pixels, frame_->pitch);
            SDL_RenderCopy(screen_.get(), shown_frame_.get(), nullptr, nullptr);
        }
        SDL_RenderPresent(screen_.get());
    }
    void release_all_textures() override {
        if (painted_) {
            painted_->release_all_textures();
        }
        if (drawn_) {
            drawn_->release_all_textures();
        }
    }

private:
    // The frame the pixman canvas paints, and the texture that shows it.
    bool open_frame(SDL_Window* window) {
        int width = 0;
        int height = 0;
        SDL_GetWindowSize(window, &width, &height);
        frame_.reset(
            SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
        if (!frame_) {
            return false;
        }
        shown_frame_.reset(SDL_CreateTexture(screen_.get(), SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STREAMING, width, height));
        if (!shown_frame_) {
            return false;
        }
        // Every pixel replaces the last frame's as it is, copied one to one.
        SDL_SetTextureBlendMode(shown_frame_.get(), SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(shown_frame_.get(), SDL_ScaleModeNearest);
        return true;
    }

    // Members are destroyed from the last up: the canvases, then the frame, then what shows it.
    RendererPtr screen_;  // WebGL on the canvas
    TexturePtr shown_frame_;
    SurfacePtr frame_;
    BuiltInFont font_;                     // before the canvases, which borrow it
    std::optional<PixmanCanvas> painted_;  // WebGL on the CPU: pixman into `frame_`
    std::optional<SdlCanvas> drawn_;       // a GPU behind WebGL: SDL's renderer on it
};

}  // namespace

std::unique_ptr<WindowDrawing> open_page_drawing(SDL_Window* window) {
    auto drawing = std::make_unique<PageDrawing>();
    if (!drawing->open(window)) {
        return nullptr;
    }
    return drawing;
}

}  // namespace tarvolin
