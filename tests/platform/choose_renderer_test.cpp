#include <gtest/gtest.h>

#include "host/shared/cpu_gl_renderer.h"

namespace tarvolin {
namespace {

// The GLs that rasterise on the CPU are told apart by the renderer name GL reports; a GPU driver
// built with LLVM must not be mistaken for one.
TEST(ChooseRenderer, TellsCpuGlFromGpuDriversByName) {
    struct Case {
        const char* name;
        bool on_cpu;
    };
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Mesa X11 Software Rasterizer", true},
        // Chromium's WebGL without a GPU, as its debug renderer info names it.
        {"ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero) (0x0000C0DE)), SwiftShader "
         "driver)",
         true},
        {"ANGLE (NVIDIA, NVIDIA GeForce GTX 1060 6GB Direct3D11 vs_5_0 ps_5_0, D3D11)", false},
        {"AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
        {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(is_cpu_gl_renderer(c.name), c.on_cpu) << c.name;
    }
    EXPECT_FALSE(is_cpu_gl_renderer(nullptr));
}

}  // namespace
}  // namespace tarvolin
