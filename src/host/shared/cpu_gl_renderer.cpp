/*
 * Looks for the marks of known CPU rasterisers in a GL renderer name; a null name counts as none.
 */
#include "host/shared/cpu_gl_renderer.h"

#include <string_view>

namespace tarvolin {

bool is_cpu_gl_renderer(const char* gl_renderer_name) {
    if (gl_renderer_name == nullptr) {
        return false;
    }
    const std::string_view name(gl_renderer_name);
    // Matched anywhere in the name, case-sensitively, since drivers add details: "llvmpipe (LLVM
    // ...)" still counts.
    for (const std::string_view cpu :
         {"llvmpipe", "softpipe", "Software Rasterizer", "SWR", "SwiftShader"}) {
        if (name.find(cpu) != std::string_view::npos) {
            return true;
        }
    }
    return false;
}

}  // namespace tarvolin
