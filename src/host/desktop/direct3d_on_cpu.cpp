#include <SDL.h>

#include <string>
#include <string_view>

#include "host/desktop/choose_window_drawing.h"
#include "host/shared/cpu_gl_renderer.h"

#if defined(_WIN32)
#include <d3d9.h>
#include <windows.h>
#endif

namespace tarvolin {

#if defined(_WIN32)

namespace {

// Microsoft's own display adapters (the basic display driver's WARP rasteriser, a remote
// desktop's adapter) have no GPU behind them.
constexpr DWORD kMicrosoftVendorId = 0x1414;
constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER, without pulling in GL's headers

// Wine's own ntdll says so by exporting its version; Windows' has no such function.
bool under_wine() {
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

// The renderer a GL context of a hidden window of our own names, or "" when GL does not open.
// Whatever GL context the thread had (Wine's Direct3D may keep one) is current again afterwards.
std::string gl_renderer_name() {
    const HGLRC kept_context = wglGetCurrentContext();
    const HDC kept_device = wglGetCurrentDC();
    std::string name;
    if (SDL_Window* probe =
            SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN)) {
        if (SDL_GLContext context = SDL_GL_CreateContext(probe)) {
            using GetString = const unsigned char*(APIENTRY*)(unsigned);
            const auto get_string =
                reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
            const unsigned char* text = get_string != nullptr ? get_string(kGlRenderer) : nullptr;
            if (text != nullptr) {
                name = reinterpret_cast<const char*>(text);
            }
            SDL_GL_DeleteContext(context);
        }
        SDL_DestroyWindow(probe);
    }
    wglMakeCurrent(kept_device, kept_context);
    return name;
}

// What Direct3D 9 says of the adapter the renderer draws on; false when it will not say.
bool adapter_of(SDL_Renderer* renderer, D3DADAPTER_IDENTIFIER9& adapter) {
    IDirect3DDevice9* device = SDL_RenderGetD3D9Device(renderer);  // a reference of our own
    if (device == nullptr) {
        return false;
    }
    D3DDEVICE_CREATION_PARAMETERS created{};
    IDirect3D9* direct3d = nullptr;
    const bool known =
        device->GetCreationParameters(&created) == D3D_OK &&
        device->GetDirect3D(&direct3d) == D3D_OK &&
        direct3d->GetAdapterIdentifier(created.AdapterOrdinal, 0, &adapter) == D3D_OK;
    if (direct3d != nullptr) {
        direct3d->Release();
    }
    device->Release();
    return known;
}

}  // namespace

bool draws_with_cpu_direct3d(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || info.name == nullptr ||
        std::string_view(info.name) != "direct3d") {
        return false;
    }
    // Wine's Direct3D draws with the GL of the machine it runs on, but names a graphics card of
    // its own choosing (on Mesa's llvmpipe, an NVIDIA one); GL itself names what draws.
    if (under_wine()) {
        return is_cpu_gl_renderer(gl_renderer_name().c_str());
    }
    D3DADAPTER_IDENTIFIER9 adapter{};
    return adapter_of(renderer, adapter) && adapter.VendorId == kMicrosoftVendorId;
}

#else

bool draws_with_cpu_direct3d(SDL_Renderer*) {
    return false;  // Direct3D is Windows' alone
}

#endif

}  // namespace tarvolin
