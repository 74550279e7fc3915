#include "platform/window/present.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/diagnostics.h"
#include "platform/window/sdl_window.h"
#include "platform/window/system_window.h"

namespace platform::sys {

namespace {

// Where a 5-5-5 pixel's channels go in a texel of the window's own 32-bit
// format.
struct NativeLayout {
    int red = 0;
    int green = 0;
    int blue = 0;
    Uint32 alpha = 0;
};

struct Texture {
    SDL_Texture* texture = nullptr;
    // Set when the texture is in the window's format rather than 5-5-5:
    // uploads then land in |staged| and widen into the texture at the next
    // show, over the area |pending| gathers (empty when w is 0).
    bool native = false;
    NativeLayout layout;
    std::vector<std::uint16_t> staged;
    SDL_Rect pending{};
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

// A renderer that draws in software converts a texture into the window's
// format at every copy, which for a whole 5-5-5 picture costs more than a
// movie frame's time. Its texture takes the window's own format instead
// (when that is 32 bits with 8-bit channels), so only the rows uploaded
// since the last show are converted, once, and a show after no upload (a
// movie playing over a still picture) only copies. Other renderers take
// the 5-5-5 texture as it is.
Uint32 NativeFormat(SDL_Renderer* renderer, NativeLayout* layout) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE) == 0) {
        return SDL_PIXELFORMAT_UNKNOWN;
    }
    SDL_Window* window = SDL_RenderGetWindow(renderer);
    if (window == nullptr) {
        return SDL_PIXELFORMAT_UNKNOWN;
    }
    const Uint32 format = SDL_GetWindowPixelFormat(window);
    if (format == SDL_PIXELFORMAT_UNKNOWN || SDL_ISPIXELFORMAT_FOURCC(format) ||
        SDL_BITSPERPIXEL(format) < 24 || SDL_BYTESPERPIXEL(format) != 4) {
        return SDL_PIXELFORMAT_UNKNOWN;
    }
    SDL_PixelFormat* details = SDL_AllocFormat(format);
    if (details == nullptr) {
        return SDL_PIXELFORMAT_UNKNOWN;
    }
    const bool bytes = details->Rmask >> details->Rshift == 0xFF &&
                       details->Gmask >> details->Gshift == 0xFF &&
                       details->Bmask >> details->Bshift == 0xFF;
    *layout = {details->Rshift, details->Gshift, details->Bshift, details->Amask};
    SDL_FreeFormat(details);
    return bytes ? format : Uint32{SDL_PIXELFORMAT_UNKNOWN};
}

// One row of 5-5-5 pixels into the window's format; a channel of 5 bits
// widens to 8 as SDL widens it (the top bits repeated below).
template <int kRed, int kGreen, int kBlue>
void WidenRowAt(const std::uint16_t* from, Uint32* to, int count, int red, int green, int blue,
                Uint32 alpha) {
    for (int x = 0; x < count; ++x) {
        const Uint32 pixel = from[x];
        const Uint32 r = (pixel >> 10) & 0x1F;
        const Uint32 g = (pixel >> 5) & 0x1F;
        const Uint32 b = pixel & 0x1F;
        to[x] = ((r << 3 | r >> 2) << (kRed < 0 ? red : kRed)) |
                ((g << 3 | g >> 2) << (kGreen < 0 ? green : kGreen)) |
                ((b << 3 | b >> 2) << (kBlue < 0 ? blue : kBlue)) | alpha;
    }
}

void WidenRow(const std::uint16_t* from, Uint32* to, int count, const NativeLayout& layout) {
    // The usual window formats get constant shifts, which the compiler
    // turns into vector code.
    if (layout.red == 16 && layout.green == 8 && layout.blue == 0) {
        WidenRowAt<16, 8, 0>(from, to, count, 0, 0, 0, layout.alpha);
    } else if (layout.red == 0 && layout.green == 8 && layout.blue == 16) {
        WidenRowAt<0, 8, 16>(from, to, count, 0, 0, 0, layout.alpha);
    } else {
        WidenRowAt<-1, -1, -1>(from, to, count, layout.red, layout.green, layout.blue,
                               layout.alpha);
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
        const Uint32 native = NativeFormat(renderer, &t.layout);
        t.native = native != SDL_PIXELFORMAT_UNKNOWN;
        t.texture = SDL_CreateTexture(renderer, t.native ? native : Uint32{SDL_PIXELFORMAT_RGB555},
                                      SDL_TEXTUREACCESS_STREAMING, width, height);
        if (t.texture == nullptr) {
            platform::ReportError("window",
                                  std::string("streaming texture failed: ") + SDL_GetError());
            Textures().erase(window);
            return nullptr;
        }
        t.width = width;
        t.height = height;
        t.staged.assign(t.native ? static_cast<std::size_t>(width) * height : 0, 0);
        t.pending = {};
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
        if (texture->native) {
            for (int y = 0; y < r.h; ++y) {
                std::memcpy(&texture->staged[static_cast<std::size_t>(top + y) * texture->width +
                                             static_cast<std::size_t>(left)],
                            row(y), bytes);
            }
            if (texture->pending.w == 0) {
                texture->pending = r;
            } else {
                SDL_UnionRect(&texture->pending, &r, &texture->pending);
            }
            return true;
        }
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(texture->texture, &r, &pixels, &pitch) != 0) {
            platform::ReportError("window", std::string("texture lock failed: ") + SDL_GetError());
            return false;
        }
        for (int y = 0; y < r.h; ++y) {
            std::memcpy(static_cast<std::uint8_t*>(pixels) + static_cast<std::ptrdiff_t>(y) * pitch,
                        row(y), bytes);
        }
        SDL_UnlockTexture(texture->texture);
    }
    return true;
}

namespace {

// Widens the staged rows uploaded since the last show into the texture.
bool WidenPending(Texture& t) {
    if (!t.native || t.pending.w == 0) {
        return true;
    }
    const SDL_Rect r = t.pending;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(t.texture, &r, &pixels, &pitch) != 0) {
        platform::ReportError("window", std::string("texture lock failed: ") + SDL_GetError());
        return false;
    }
    for (int y = 0; y < r.h; ++y) {
        WidenRow(
            &t.staged[static_cast<std::size_t>(r.y + y) * t.width + static_cast<std::size_t>(r.x)],
            reinterpret_cast<Uint32*>(static_cast<std::uint8_t*>(pixels) +
                                      static_cast<std::ptrdiff_t>(y) * pitch),
            r.w, t.layout);
    }
    SDL_UnlockTexture(t.texture);
    t.pending = {};
    return true;
}

}  // namespace

bool ShowPicture(Hwnd window) {
    SDL_Renderer* renderer = GetRenderer(window);
    auto it = Textures().find(window);
    if (renderer == nullptr || it == Textures().end() || !WidenPending(it->second)) {
        return false;
    }
    // Clearing first blacks the bars that the logical size leaves when the
    // window's size differs from the picture's; without bars the copy
    // covers every pixel, and the clear would only cost a frame's worth of
    // memory traffic.
    int logicalWidth = 0;
    int logicalHeight = 0;
    int outputWidth = 0;
    int outputHeight = 0;
    SDL_RenderGetLogicalSize(renderer, &logicalWidth, &logicalHeight);
    if (SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight) != 0 ||
        logicalWidth != outputWidth || logicalHeight != outputHeight) {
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
