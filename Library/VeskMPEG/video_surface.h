#pragma once
// The movie's picture on the host: the frame shown, as the decoder made it,
// is converted in one pass into a 32-bit 640 x 480 streaming texture (by
// the AVX2 loop where the frame is 4:2:0 of that size and the processor has
// AVX2, else by libswscale), drawn over the owner window's picture by every
// present (a present overlay) at its place in the owner's client area.

#include <cstdint>
#include <memory>

#include "platform/window/messages.h"
#include "platform/window/present.h"

struct AVFrame;
struct SDL_Renderer;
struct SDL_Texture;
struct SwsContext;

namespace veskmpeg {

using platform::Hwnd;
using platform::Rect;

inline constexpr int kVideoWidth = 640;
inline constexpr int kVideoHeight = 480;

class CVideoSurface final : public platform::sys::IPresentOverlay {
public:
    CVideoSurface() = default;
    ~CVideoSurface() override;
    CVideoSurface(const CVideoSurface&) = delete;
    CVideoSurface& operator=(const CVideoSurface&) = delete;

    // Drawn over |owner|'s picture with its top left at |place| from now on.
    void SetOwner(Hwnd owner, const Rect& place);
    // Drawn no more; the owner's picture is shown alone again.
    void Hide();
    // Converts a decoded frame (any size and pixel format libswscale reads)
    // into the texture, the same colours either way; false when the owner
    // has no renderer, the frame cannot be converted or SDL fails.
    bool Upload(const AVFrame& frame);
    // Presents the owner's picture with the video over it.
    void Repaint();

    void DrawOverlay(SDL_Renderer* renderer) override;

private:
    // Made for the frames' size and format, made again when they change.
    SwsContext* scaler_ = nullptr;
    int scaledWidth_ = 0;
    int scaledHeight_ = 0;
    int scaledFormat_ = -1;
    bool scalerFailed_ = false;
    Hwnd owner_ = 0;
    Rect place_{};
    bool visible_ = false;
    SDL_Renderer* textureRenderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    bool holdsFrame_ = false;
};

}  // namespace veskmpeg
