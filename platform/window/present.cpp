#include "platform/window/present.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/diagnostics.h"
#include "platform/window/sdl_window.h"
#include "platform/window/system_window.h"

namespace platform::sys {

namespace {

// A texel of the window's own 32-bit format for each level of each 5-bit
// channel, as SDL converts it; a pixel's texel is the three entries or'ed.
struct WidenTables {
    std::array<Uint32, 32> red{};
    std::array<Uint32, 32> green{};
    std::array<Uint32, 32> blue{};
};

struct Texture {
    SDL_Texture* texture = nullptr;
    // Set when the texture is in the window's format rather than 5-5-5:
    // uploads then widen the picture's rows into it through |widen|.
    bool native = false;
    WidenTables widen;
    int width = 0;
    int height = 0;
};

std::unordered_map<Hwnd, std::vector<IPresentOverlay*>>& Overlays() {
    static std::unordered_map<Hwnd, std::vector<IPresentOverlay*>> overlays;
    return overlays;
}

std::unordered_map<Hwnd, Texture>& Textures() {
    static std::unordered_map<Hwnd, Texture> textures;
    return textures;
}

bool IsWideFormat(Uint32 format) {
    return format != SDL_PIXELFORMAT_UNKNOWN && !SDL_ISPIXELFORMAT_FOURCC(format) &&
           SDL_BYTESPERPIXEL(format) == 4;
}

// A renderer that draws in software converts a texture into the window's
// format at every copy, which for a whole 5-5-5 picture costs more than a
// movie frame's time. Its texture takes the window's own 32-bit format
// instead, so only the rows uploaded are converted, once, as they are
// uploaded, and a show after no upload (a movie playing over a still
// picture) only copies. A renderer without 5-5-5 textures (OpenGL's) would
// keep a 5-5-5 copy and convert through SDL's general converter at each
// upload: its texture takes the first 32-bit format it lists, widened the
// same way. Renderers with 5-5-5 textures take the picture as it is.
Uint32 NativeFormat(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0) {
        return SDL_PIXELFORMAT_UNKNOWN;
    }
    if ((info.flags & SDL_RENDERER_SOFTWARE) != 0) {
        SDL_Window* window = SDL_RenderGetWindow(renderer);
        const Uint32 format =
            window != nullptr ? SDL_GetWindowPixelFormat(window) : Uint32{SDL_PIXELFORMAT_UNKNOWN};
        return IsWideFormat(format) ? format : Uint32{SDL_PIXELFORMAT_UNKNOWN};
    }
    for (Uint32 i = 0; i < info.num_texture_formats; ++i) {
        if (info.texture_formats[i] == SDL_PIXELFORMAT_RGB555) {
            return SDL_PIXELFORMAT_UNKNOWN;
        }
    }
    for (Uint32 i = 0; i < info.num_texture_formats; ++i) {
        if (IsWideFormat(info.texture_formats[i])) {
            return info.texture_formats[i];
        }
    }
    return SDL_PIXELFORMAT_UNKNOWN;
}

// The tables come from SDL's own conversion of every level, so the widened
// picture is the one SDL would have shown.
bool MakeWidenTables(Uint32 format, WidenTables* tables) {
    std::array<std::uint16_t, 96> levels{};
    for (std::uint16_t v = 0; v < 32; ++v) {
        levels[v] = static_cast<std::uint16_t>(v << 10);
        levels[32 + v] = static_cast<std::uint16_t>(v << 5);
        levels[64 + v] = v;
    }
    std::array<Uint32, 96> texels{};
    if (SDL_ConvertPixels(96, 1, SDL_PIXELFORMAT_RGB555, levels.data(), 96 * 2, format,
                          texels.data(), 96 * 4) != 0) {
        return false;
    }
    std::copy_n(texels.begin(), 32, tables->red.begin());
    std::copy_n(texels.begin() + 32, 32, tables->green.begin());
    std::copy_n(texels.begin() + 64, 32, tables->blue.begin());
    return true;
}

// One row of 5-5-5 pixels (two bytes each, in the machine's order) into
// the window's format.
void WidenRow(const std::uint8_t* from, Uint32* to, int count, const WidenTables& widen) {
    for (int x = 0; x < count; ++x) {
        std::uint16_t pixel = 0;
        std::memcpy(&pixel, from + static_cast<std::ptrdiff_t>(x) * 2, sizeof pixel);
        to[x] = widen.red[(pixel >> 10) & 0x1F] | widen.green[(pixel >> 5) & 0x1F] |
                widen.blue[pixel & 0x1F];
    }
}

// The window's texture of its current client size, made on first use;
// |*made| tells whether it is new (and so holds no picture yet).
Texture* TextureFor(Hwnd window, SDL_Renderer* renderer, int width, int height, bool* made) {
    *made = false;
    Texture& t = Textures()[window];
    if (t.texture != nullptr && (t.width != width || t.height != height)) {
        SDL_DestroyTexture(t.texture);
        t.texture = nullptr;
    }
    if (t.texture == nullptr) {
        const Uint32 native = NativeFormat(renderer);
        t.native = native != SDL_PIXELFORMAT_UNKNOWN && MakeWidenTables(native, &t.widen);
        t.texture = t.native ? SDL_CreateTexture(renderer, native, SDL_TEXTUREACCESS_STREAMING,
                                                 width, height)
                             : nullptr;
        if (t.texture == nullptr) {
            // The 5-5-5 texture every renderer takes.
            t.native = false;
            t.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB555,
                                          SDL_TEXTUREACCESS_STREAMING, width, height);
        }
        if (t.texture == nullptr) {
            platform::ReportError("window",
                                  std::string("streaming texture failed: ") + SDL_GetError());
            Textures().erase(window);
            return nullptr;
        }
        t.width = width;
        t.height = height;
        *made = true;
    }
    return &t;
}

}  // namespace

bool UploadPicture(Hwnd window, const PictureRows& picture, const Rect& area) {
    if (picture.depth != 16) {
        platform::ReportError(
            "window", "cannot show a picture of " + std::to_string(picture.depth) + " bits");
        return false;
    }
    SDL_Renderer* renderer = GetRenderer(window);
    Rect client;
    if (renderer == nullptr || !GetClientRect(window, &client)) {
        return false;
    }
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    bool made = false;
    Texture* texture = TextureFor(window, renderer, width, height, &made);
    if (texture == nullptr) {
        return false;
    }
    // A new texture's texels are undefined: it takes the whole picture, so
    // that a later present of a part shows no garbage around it.
    const Rect upload = made ? Rect{0, 0, picture.width, picture.height} : area;
    const int left = std::max(upload.left, 0);
    const int top = std::max(upload.top, 0);
    const int right = std::min({upload.right, picture.width, width});
    const int bottom = std::min({upload.bottom, picture.height, height});
    if (right > left && bottom > top && picture.origin != nullptr) {
        const SDL_Rect r{left, top, right - left, bottom - top};
        const std::size_t bytes = static_cast<std::size_t>(r.w) * 2;
        auto row = [&](int y) {
            return picture.origin + (top + y) * picture.step +
                   static_cast<std::ptrdiff_t>(left) * 2;
        };
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(texture->texture, &r, &pixels, &pitch) != 0) {
            platform::ReportError("window", std::string("texture lock failed: ") + SDL_GetError());
            return false;
        }
        // Straight from the picture's rows into the texture's.
        for (int y = 0; y < r.h; ++y) {
            auto* to = static_cast<std::uint8_t*>(pixels) + static_cast<std::ptrdiff_t>(y) * pitch;
            if (texture->native) {
                WidenRow(row(y), reinterpret_cast<Uint32*>(to), r.w, texture->widen);
            } else {
                std::memcpy(to, row(y), bytes);
            }
        }
        SDL_UnlockTexture(texture->texture);
    }
    return true;
}

bool ShowPicture(Hwnd window) {
    SDL_Renderer* renderer = GetRenderer(window);
    auto it = Textures().find(window);
    if (renderer == nullptr || it == Textures().end()) {
        return false;
    }
    // Clearing first blacks the bars that the logical size leaves when the
    // window's size differs from the picture's. A software renderer without
    // bars skips it: the copy covers every pixel, and the clear would only
    // cost a frame's worth of memory traffic.
    int logicalWidth = 0;
    int logicalHeight = 0;
    int outputWidth = 0;
    int outputHeight = 0;
    SDL_RenderGetLogicalSize(renderer, &logicalWidth, &logicalHeight);
    const bool bars = SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight) != 0 ||
                      logicalWidth != outputWidth || logicalHeight != outputHeight;
    if (!it->second.native || bars) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
    }
    if (SDL_RenderCopy(renderer, it->second.texture, nullptr, nullptr) != 0) {
        platform::ReportError("window", std::string("render copy failed: ") + SDL_GetError());
        return false;
    }
    if (auto overlays = Overlays().find(window); overlays != Overlays().end()) {
        // A copy: an overlay may go while it draws.
        const std::vector<IPresentOverlay*> list = overlays->second;
        for (IPresentOverlay* overlay : list) {
            overlay->DrawOverlay(renderer);
        }
    }
    SDL_RenderPresent(renderer);
    return true;
}

void AddPresentOverlay(Hwnd window, IPresentOverlay* overlay) {
    std::vector<IPresentOverlay*>& list = Overlays()[window];
    if (std::find(list.begin(), list.end(), overlay) == list.end()) {
        list.push_back(overlay);
    }
}

void RemovePresentOverlay(Hwnd window, IPresentOverlay* overlay) {
    auto it = Overlays().find(window);
    if (it == Overlays().end()) {
        return;
    }
    std::erase(it->second, overlay);
    if (it->second.empty()) {
        Overlays().erase(it);
    }
}

bool PresentPicture(Hwnd window, const PictureRows& picture, const Rect& area) {
    return UploadPicture(window, picture, area) && ShowPicture(window);
}

void DropPresentTexture(Hwnd window) {
    auto it = Textures().find(window);
    if (it != Textures().end()) {
        SDL_DestroyTexture(it->second.texture);
        Textures().erase(it);
    }
}

}  // namespace platform::sys
