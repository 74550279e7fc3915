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

struct Texture {
    SDL_Texture* texture = nullptr;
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

// The window's texture of its current client size, made on first use;
// |*made| tells whether it is new (and so holds no picture yet).
SDL_Texture* TextureFor(Hwnd window, SDL_Renderer* renderer, int width, int height, bool* made) {
    *made = false;
    Texture& t = Textures()[window];
    if (t.texture != nullptr && (t.width != width || t.height != height)) {
        SDL_DestroyTexture(t.texture);
        t.texture = nullptr;
    }
    if (t.texture == nullptr) {
        t.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB555, SDL_TEXTUREACCESS_STREAMING,
                                      width, height);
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
    return t.texture;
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
    SDL_Texture* texture = TextureFor(window, renderer, width, height, &made);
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
        SDL_Rect r{left, top, right - left, bottom - top};
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(texture, &r, &pixels, &pitch) != 0) {
            platform::ReportError("window", std::string("texture lock failed: ") + SDL_GetError());
            return false;
        }
        const std::size_t bytes = static_cast<std::size_t>(r.w) * 2;
        for (int y = 0; y < r.h; ++y) {
            const std::uint8_t* from =
                picture.origin + (top + y) * picture.step + static_cast<std::ptrdiff_t>(left) * 2;
            std::memcpy(static_cast<std::uint8_t*>(pixels) + static_cast<std::ptrdiff_t>(y) * pitch,
                        from, bytes);
        }
        SDL_UnlockTexture(texture);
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
    // window's shape differs from the picture's.
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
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
