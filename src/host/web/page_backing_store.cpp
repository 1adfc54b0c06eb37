/*
 * Carries the canvas's size between the page's JavaScript and C++, and reduces it to what the CPU
 * can paint.
 */
#include "host/web/page_backing_store.h"

#include <emscripten.h>

#include <cmath>

#include "host/shared/picture_fit.h"

// clang-format off
// What index.html's fitPicture() worked out last; the canvas's own size before it has.
EM_JS(void, read_wanted_backing_store, (int* width, int* height), {
    const canvas = Module['canvas'];
    const wanted = Module['wantedBacking'] || {width: canvas.width, height: canvas.height};
    HEAP32[width >> 2] = wanted.width;
    HEAP32[height >> 2] = wanted.height;
});

// Assigning either dimension clears a canvas and resets its context, even when the value is
// unchanged, hence the comparison first.
EM_JS(void, size_page_canvas, (int width, int height), {
    const canvas = Module['canvas'];
    if (canvas.width !== width || canvas.height !== height) {
        canvas.width = width;
        canvas.height = height;
    }
});
// clang-format on

namespace tarvolin {

BackingSize wanted_backing_store() {
    BackingSize size;
    // The script fills both fields through their addresses, as 32-bit integers, before it returns.
    read_wanted_backing_store(&size.width, &size.height);
    return size;
}

BackingSize cpu_backing_store(BackingSize wanted) {
    const PictureFit fit = fit_picture(wanted.width, wanted.height);
    if (fit.scale <= kCpuMostScale) {
        return wanted;
    }
    // One factor for both sides keeps the shape to within rounding: at a fit scale of 2, 2048x1280
    // is halved to 1024x640.
    const float shrink = kCpuMostScale / fit.scale;
    return {static_cast<int>(std::lround(static_cast<float>(wanted.width) * shrink)),
            static_cast<int>(std::lround(static_cast<float>(wanted.height) * shrink))};
}

void set_page_backing_store(BackingSize size) {
    size_page_canvas(size.width, size.height);
}

}  // namespace tarvolin
