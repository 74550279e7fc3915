#pragma once
// The movie's picture on the host: each decoded frame (5-5-5 pixels of the
// video's own size) goes through libswscale into a 32-bit 640 x 480
// streaming texture, drawn over the owner window's picture by every present
// (a present overlay) at its place in the owner's client area.

#include <cstdint>
#include <memory>

#include "platform/window/messages.h"
#include "platform/window/present.h"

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
    // Null when frames of that size cannot be converted.
    static std::unique_ptr<CVideoSurface> Make(int width, int height);
    ~CVideoSurface() override;
    CVideoSurface(const CVideoSurface&) = delete;
    CVideoSurface& operator=(const CVideoSurface&) = delete;

    // Drawn over |owner|'s picture with its top left at |place| from now on.
    void SetOwner(Hwnd owner, const Rect& place);
    // Drawn no more; the owner's picture is shown alone again.
    void Hide();
    // Converts a frame (width x height pixels, rows top-down) into the
    // texture; false when the owner has no renderer or SDL fails.
    bool Upload(const std::uint16_t* pixels);
    // Presents the owner's picture with the video over it.
    void Repaint();

    void DrawOverlay(SDL_Renderer* renderer) override;

private:
    CVideoSurface() = default;

    int width_ = 0;
    int height_ = 0;
    SwsContext* scaler_ = nullptr;
    Hwnd owner_ = 0;
    Rect place_{};
    bool visible_ = false;
    SDL_Renderer* textureRenderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    bool holdsFrame_ = false;
};

}  // namespace veskmpeg
