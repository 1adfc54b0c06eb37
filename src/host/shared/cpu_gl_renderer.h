#pragma once

namespace tarvolin {

// Whether the name GL gives for its renderer is one of the rasterisers that run on the CPU (in a
// browser: the renderer behind WebGL, such as Chromium's SwiftShader). Both the desktop and the
// page choose pixman over such a GL, which would spend more of the CPU for the same frames.
bool is_cpu_gl_renderer(const char* gl_renderer_name);

}  // namespace tarvolin
