#include "host/web/choose_page_drawing.h"

#include <emscripten.h>

#include <memory>
#include <utility>

#include "host/shared/cpu_gl_renderer.h"
#include "host/web/canvas_2d_drawing.h"
#include "host/web/page_backing_store.h"

// clang-format off
// Whether the browser offers WebGL without a major performance caveat, asked on a throwaway
// canvas so that the page's own stays free for whichever drawing is chosen: browsers refuse such
// a context where WebGL would run on the CPU or not at all. When it does, the renderer's name
// (through WEBGL_debug_renderer_info, empty where the browser does not tell) goes into the
// `size` bytes at `renderer_name`, as a second opinion: not every browser counts every software
// rasteriser as a caveat.
EM_JS(int, ask_for_webgl_on_a_gpu, (char* renderer_name, int size), {
    let gl = null;
    try {
        gl = document.createElement('canvas').getContext('webgl',
                                                         {failIfMajorPerformanceCaveat: true});
    } catch (error) {
        gl = null;
    }
    if (!gl) {
        return 0;
    }
    const info = gl.getExtension('WEBGL_debug_renderer_info');
    const name = info ? String(gl.getParameter(info.UNMASKED_RENDERER_WEBGL) || '') : '';
    const bytes = new TextEncoder().encode(name).subarray(0, size - 1);
    HEAPU8.set(bytes, renderer_name);
    HEAPU8[renderer_name + bytes.length] = 0;
    return 1;
});

// Tells the page, and whoever tests or measures it, which way the game draws.
EM_JS(void, mark_page_drawing, (int webgl), {
    Module['canvas'].dataset.drawing = webgl ? 'webgl' : '2d';
});

// A player whose browser draws nothing must read why on the page, not only in the console. The
// loader's status line would be cleared just after the game starts; it stays from now on.
EM_JS(void, say_the_page_cannot_draw, (), {
    Module['setStatus'] = () => {};
    const status = document.getElementById('status');
    if (status) {
        status.textContent = 'The game cannot draw in this browser: it allows the page neither ' +
            'WebGL nor a 2D canvas.';
    }
});
// clang-format on

namespace tarvolin {

namespace {

bool webgl_runs_on_a_gpu() {
    char renderer_name[256] = {};
    return ask_for_webgl_on_a_gpu(renderer_name, sizeof renderer_name) != 0 &&
           !is_cpu_gl_renderer(renderer_name);
}

// SDL's renderer on the page's WebGL canvas, whose backing store follows the page's: SDL's
// window is the canvas, so sizing the window sizes the store (and tells the renderer), and the
// renderer's drawing fits the picture to it at the device's full resolution.
class WebglPageDrawing : public WindowDrawing {
public:
    WebglPageDrawing(SDL_Window* window, std::unique_ptr<WindowDrawing> drawing)
        : window_(window), drawing_(std::move(drawing)) {}

    Canvas& canvas() override { return drawing_->canvas(); }
    TextureStore& textures() override { return drawing_->textures(); }
    void prepare_frame() override {
        const BackingSize wanted = wanted_backing_store();
        BackingSize now;
        SDL_GetWindowSize(window_, &now.width, &now.height);
        if (wanted.width > 0 && wanted.height > 0 && !(wanted == now)) {
            SDL_SetWindowSize(window_, wanted.width, wanted.height);
        }
        drawing_->prepare_frame();
    }
    void show_frame() override { drawing_->show_frame(); }
    void release_all_textures() override { drawing_->release_all_textures(); }

private:
    SDL_Window* window_;
    std::unique_ptr<WindowDrawing> drawing_;
};

std::unique_ptr<WindowDrawing> open_webgl_drawing(SDL_Window* window) {
    // The game paints in two dimensions; WebGL need not keep a depth buffer for it.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (renderer == nullptr) {
        return nullptr;
    }
    return std::make_unique<WebglPageDrawing>(window, renderer_drawing(renderer));
}

}  // namespace

std::unique_ptr<WindowDrawing> open_page_drawing(SDL_Window* window) {
    if (webgl_runs_on_a_gpu()) {
        if (auto drawing = open_webgl_drawing(window)) {
            mark_page_drawing(1);
            return drawing;
        }
    }
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window, &width, &height);
    if (auto drawing = open_canvas_2d_drawing(width, height)) {
        mark_page_drawing(0);
        return drawing;
    }
    SDL_SetError("the browser allows the page neither WebGL nor a 2D canvas");
    say_the_page_cannot_draw();
    return nullptr;
}

}  // namespace tarvolin
