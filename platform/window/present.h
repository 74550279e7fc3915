#pragma once
// Showing a 16-bit 5-5-5 picture in a real window: each window gets one
// streaming texture of its client size (5-5-5, or the window's own format
// on a renderer that draws in software); a present uploads the rows of the
// changed rectangles into it, copies the texture to the renderer (scaled to
// the window by the renderer's logical size) and presents.

#include <cstddef>
#include <cstdint>

#include "platform/window/messages.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace platform::sys {

// Something drawn over the picture each time a window shows it (a playing
// movie's frame), after the picture is copied and before the present.
class IPresentOverlay {
public:
    virtual ~IPresentOverlay() = default;
    virtual void DrawOverlay(SDL_Renderer* renderer) = 0;
};

// Overlays are drawn in the order they were added; each is added once.
void AddPresentOverlay(Hwnd window, IPresentOverlay* overlay);
void RemovePresentOverlay(Hwnd window, IPresentOverlay* overlay);

// A picture in memory: the address of pixel (0, 0) and the signed distance
// in bytes from one row to the row below (negative for bottom-up rows).
struct PictureRows {
    const std::uint8_t* origin = nullptr;
    std::ptrdiff_t step = 0;
    int width = 0;
    int height = 0;
    // Only 16-bit 5-5-5 pictures can be shown.
    int depth = 16;
};

// Uploads |area| of the picture (clipped to the picture and the client
// size) into the window's texture; a texture made new (first use, or a
// changed client size) takes the whole picture. False without a window, for
// a picture that is not 16-bit, or when SDL fails.
bool UploadPicture(Hwnd window, const PictureRows& picture, const Rect& area);
// Copies the window's texture to its renderer and presents.
bool ShowPicture(Hwnd window);
// Both.
bool PresentPicture(Hwnd window, const PictureRows& picture, const Rect& area);

// Frees the window's texture; the window layer calls it when the window
// goes.
void DropPresentTexture(Hwnd window);

}  // namespace platform::sys
