#include "Library/VeskMPEG/video_surface.h"

#include <SDL.h>

#include <string>

extern "C" {
#include <libavutil/frame.h>
#include <libswscale/swscale.h>
}

#include "Library/VeskMPEG/yuv_to_rgb_avx2.h"
#include "platform/diagnostics.h"
#include "platform/window/sdl_window.h"

namespace veskmpeg {

namespace {

// Whether the processor (and the system, which must save the wide
// registers) has AVX2; looked at once.
bool HasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2") != 0;
    return has;
}

// Frames the AVX2 conversion takes: planar 4:2:0 of the texture's size,
// stored top down with each row at least the picture's width. A frame
// stored bottom up (negative line sizes) or in any other layout goes to
// libswscale, which takes them all. The full-range format (YUVJ420P) is not
// the loop's: libswscale widens its levels. The frame's colour tags are
// libswscale's concern no more than the loop's: sws_scale is handed the
// planes alone and converts every YUV420P frame as limited-range BT.601.
// The conversion's arithmetic is the upload's cost; libswscale does sixteen
// pixels a step in 128-bit registers, the AVX2 loop thirty-two and each
// chroma sample's terms once for its two rows, in about half the time.
bool ConvertedByAvx2(const AVFrame& frame) {
    static_assert(Yuv420Avx2Fits(kVideoWidth, kVideoHeight));
    return frame.format == AV_PIX_FMT_YUV420P && frame.width == kVideoWidth &&
           frame.height == kVideoHeight && frame.linesize[0] >= kVideoWidth &&
           frame.linesize[1] >= kVideoWidth / 2 && frame.linesize[2] >= kVideoWidth / 2 &&
           HasAvx2();
}

}  // namespace

CVideoSurface::~CVideoSurface() {
    if (owner_ != 0) {
        platform::sys::RemovePresentOverlay(owner_, this);
    }
    // A renderer that went first freed its textures.
    if (texture_ != nullptr && platform::sys::GetRenderer(owner_) == textureRenderer_) {
        SDL_DestroyTexture(texture_);
    }
    sws_freeContext(scaler_);
}

void CVideoSurface::SetOwner(Hwnd owner, const Rect& place) {
    if (owner != owner_ && owner_ != 0) {
        platform::sys::RemovePresentOverlay(owner_, this);
    }
    owner_ = owner;
    place_ = place;
    visible_ = owner_ != 0;
    if (visible_) {
        platform::sys::AddPresentOverlay(owner_, this);
    }
}

void CVideoSurface::Hide() {
    if (!visible_) {
        return;
    }
    visible_ = false;
    platform::sys::RemovePresentOverlay(owner_, this);
    if (holdsFrame_) {
        platform::sys::ShowPicture(owner_);
    }
}

bool CVideoSurface::Upload(const AVFrame& frame) {
    SDL_Renderer* renderer = platform::sys::GetRenderer(owner_);
    if (renderer == nullptr) {
        return false;
    }
    // RGB32 is the packed 32-bit pixel with alpha on top in the machine's
    // own byte order: the texture's RGB888, its top byte unused. A frame of
    // the texture's size converts without scaling. The frames of a movie
    // share one size and format, so the converter is looked at only when
    // they change.
    const bool avx2 = ConvertedByAvx2(frame);
    if (!avx2 && (scaler_ == nullptr || frame.width != scaledWidth_ ||
                  frame.height != scaledHeight_ || frame.format != scaledFormat_)) {
        scaler_ = sws_getCachedContext(scaler_, frame.width, frame.height,
                                       static_cast<AVPixelFormat>(frame.format), kVideoWidth,
                                       kVideoHeight, AV_PIX_FMT_RGB32, SWS_FAST_BILINEAR, nullptr,
                                       nullptr, nullptr);
        scaledWidth_ = frame.width;
        scaledHeight_ = frame.height;
        scaledFormat_ = frame.format;
    }
    if (!avx2 && scaler_ == nullptr) {
        if (!scalerFailed_) {
            scalerFailed_ = true;
            platform::ReportError("movie", "no converter from " + std::to_string(frame.width) +
                                               " x " + std::to_string(frame.height));
        }
        return false;
    }
    if (texture_ == nullptr || textureRenderer_ != renderer) {
        texture_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                     kVideoWidth, kVideoHeight);
        textureRenderer_ = renderer;
        holdsFrame_ = false;
        if (texture_ == nullptr) {
            platform::ReportError("movie", std::string("video texture failed: ") + SDL_GetError());
            return false;
        }
    }
    void* texels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture_, nullptr, &texels, &pitch) != 0) {
        platform::ReportError("movie", std::string("video texture lock failed: ") + SDL_GetError());
        return false;
    }
    if (avx2) {
        ConvertYuv420Avx2(frame.data, frame.linesize, frame.width, frame.height,
                          static_cast<std::uint8_t*>(texels), pitch);
    } else {
        std::uint8_t* to[] = {static_cast<std::uint8_t*>(texels)};
        const int toStride[] = {pitch};
        sws_scale(scaler_, frame.data, frame.linesize, 0, frame.height, to, toStride);
    }
    SDL_UnlockTexture(texture_);
    holdsFrame_ = true;
    return true;
}

void CVideoSurface::Repaint() {
    if (visible_) {
        platform::sys::ShowPicture(owner_);
    }
}

void CVideoSurface::DrawOverlay(SDL_Renderer* renderer) {
    if (!visible_ || !holdsFrame_ || renderer != textureRenderer_) {
        return;
    }
    const SDL_Rect to{place_.left, place_.top, kVideoWidth, kVideoHeight};
    SDL_RenderCopy(renderer, texture_, nullptr, &to);
}

}  // namespace veskmpeg
