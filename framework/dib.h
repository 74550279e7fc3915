#pragma once
// CDIB: the drawable that visual objects show. It shows one of three
// contents, chosen at draw time in this order: a picture of the picture bank
// (possibly one cell of a sprite sheet), a memory DIB that it holds by
// reference, or a plain colour rectangle. It draws into the screen back
// buffer and answers hit tests.
//
// Drawables are shared by reference count: one may be shown by many visual
// objects. A count of 0 means the drawable is owned elsewhere and a release
// never deletes it; a counted one must live on the heap.

#include <cstdint>

#include "framework/draw_flags.h"
#include "framework/mem_dib.h"
#include "framework/picture_bank.h"

class CDIB {
public:
    // The answer of the frame operations of drawables without frames.
    static constexpr int kNoFrame = 0x7FFF;
    static constexpr std::uint32_t kNoColor = 0xFFFFFFFFu;

    CDIB() = default;
    virtual ~CDIB();
    CDIB(const CDIB&) = delete;
    CDIB& operator=(const CDIB&) = delete;

    // Called after every change of content or size.
    virtual void OnImageChanged() {}
    // Opaque draw at (x, y) of the back buffer, inside |clip|.
    virtual void Draw(int x, int y, const DibRect& clip);
    virtual int GetWidth() const { return width_; }
    virtual int GetHeight() const { return height_; }
    // (0, 0, width, height).
    virtual void GetRect(DibRect* rect) const;
    virtual int ScrollBy(int dx, int dy);
    virtual int GetFrame() const { return kNoFrame; }
    virtual int SetFrame(int frame);
    // The shown cell of the bank picture; false without a picture, when the
    // bank no longer has it, or for an empty cell.
    virtual bool GetImageRect(DibRect* rect) const;
    virtual int GetFrameCount() const { return 0; }
    // Inside (0, 0)-(width, height), both bounds included; never when hidden.
    virtual bool HitTest(int x, int y) const;

    // Shows a bank picture or sheet cell; false when the bank has none.
    bool SetImage(std::int32_t pictureId);
    // As SetImage but keeps the fill colour; id -1 changes nothing. The bank
    // buffer or null.
    PixelBuffer* AttachImage(std::int32_t pictureId);
    // Shows a memory DIB, taking over one reference the caller holds.
    int SetMemDIB(CMemDIB* dib);
    // Becomes a colour rectangle. A picture or DIB already set keeps
    // precedence at draw time.
    int SetColorRect(int width, int height, std::uint32_t color);
    // One holder more; the new count.
    int AddRef() { return ++refCount_; }
    // Drops one reference: the new count, deleting the drawable when it
    // reaches 0 from 1; -1 and no change at count 0.
    int Release();
    // The colour-rectangle draw in the mode of the draw-flag word.
    void FillColorRect(int x, int y, int width, int height);

    std::uint32_t GetDrawFlags() const { return drawFlags_; }
    void SetDrawFlags(std::uint32_t flags) { drawFlags_ = flags; }
    std::int32_t GetPictureId() const { return pictureId_; }
    std::uint32_t GetFillColor() const { return fillColor_; }
    void SetFillColor(std::uint32_t color) { fillColor_ = color; }
    CMemDIB* GetMemDIB() const { return memDib_; }
    int GetRefCount() const { return refCount_; }

protected:
    bool IsHidden() const { return (drawFlags_ & kDrawHidden) != 0; }
    // The bank picture while the bank still holds it under the picture id;
    // null once it was purged, unregistered or replaced. Inline: every draw
    // of a picture asks it.
    PixelBuffer* LiveBankBuffer() const {
        if (bankBuffer_ == nullptr || GetImageBuffer(pictureId_) != bankBuffer_) {
            return nullptr;
        }
        return bankBuffer_;
    }
    // Draws the content with |width| x |height| at (x, y), the source origin
    // moved by (sourceDx, sourceDy). keyed: transparent draw and no colour
    // rectangle.
    void DrawContent(int x, int y, int width, int height, int sourceDx, int sourceDy,
                     const DibRect& clip, bool keyed, std::int32_t key);

    std::int16_t width_ = 0;
    std::int16_t height_ = 0;
    std::uint32_t fillColor_ = kNoColor;
    std::int32_t pictureId_ = -1;
    std::int32_t refCount_ = 0;
    std::uint32_t drawFlags_ = 0;
    CMemDIB* memDib_ = nullptr;
    PixelBuffer* bankBuffer_ = nullptr;
    DibRect source_{0, 0, 0, 0};
};
