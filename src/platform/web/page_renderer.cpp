#include "platform/web/page_renderer.h"

#include <GLES2/gl2.h>
#include <emscripten/html5.h>

#include <optional>

#include "platform/sdl/choose_renderer.h"
#include "platform/sdl/sdl_canvas.h"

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

struct RendererDeleter {
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};
struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
struct TextureDeleter {
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};

class PageDrawing : public WindowDrawing {
public:
    ~PageDrawing() override {
        // The textures belong to the renderers and go before them.
        if (canvas_) {
            canvas_->release_all_textures();
        }
    }

    // Opens the canvas's WebGL renderer and, when WebGL runs on the CPU, the frame in memory.
    bool open(SDL_Window* window) {
        // The game paints in two dimensions; WebGL need not keep a depth buffer for it.
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
        screen_.reset(
            SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
        if (!screen_) {
            return false;
        }
        if (is_cpu_gl_renderer(webgl_renderer_name()) && !open_painter(window)) {
            // Then the game draws straight into WebGL after all, only slower.
            painter_.reset();
            frame_.reset();
            shown_frame_.reset();
        }
        canvas_.emplace(painter_ ? painter_.get() : screen_.get());
        return true;
    }

    Canvas& canvas() override { return *canvas_; }
    TextureStore& textures() override { return *canvas_; }
    void prepare_frame() override {}
    void show_frame() override {
        if (painter_) {
            SDL_RenderFlush(painter_.get());
            SDL_UpdateTexture(shown_frame_.get(), nullptr, frame_->pixels, frame_->pitch);
            SDL_RenderCopy(screen_.get(), shown_frame_.get(), nullptr, nullptr);
        }
        SDL_RenderPresent(screen_.get());
    }
    void release_all_textures() override { canvas_->release_all_textures(); }

private:
    // The software renderer painting into a frame of the window's size, shown through the screen.
    bool open_painter(SDL_Window* window) {
        int width = 0;
        int height = 0;
        SDL_GetWindowSize(window, &width, &height);
        // ARGB8888: SDL's software blending is fastest on it.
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
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        painter_.reset(SDL_CreateSoftwareRenderer(frame_.get()));
        return painter_ != nullptr;
    }

    // Members are destroyed from the last up: the canvas, then the painter and its frame, then
    // what shows them.
    std::unique_ptr<SDL_Renderer, RendererDeleter> screen_;  // WebGL on the canvas
    std::unique_ptr<SDL_Texture, TextureDeleter> shown_frame_;
    std::unique_ptr<SDL_Surface, SurfaceDeleter> frame_;
    std::unique_ptr<SDL_Renderer, RendererDeleter> painter_;  // software, into `frame_`
    std::optional<SdlCanvas> canvas_;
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
