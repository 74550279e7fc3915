#pragma once
// CKeldScrollBarCtrl: a vertical scroll bar 16 pixels wide, with an arrow
// button at each end, a track and a thumb whose length shows the share of
// one page. A held arrow repeats on its owner dialog's timer, the thumb is
// dragged, a click on the track pages; every change is told to the owner
// dialog, whose dialog id is also the repeat timer's id.

#include <cstdint>
#include <memory>

#include "framework/phased_sprite.h"

class CKeldDlg;

class CKeldScrollBarCtrl : public CSprite {
public:
    static constexpr int kWidth = 16;
    static constexpr int kArrowSize = 16;
    static constexpr int kMinThumb = 32;
    // The thumb is never drawn above this offset.
    static constexpr int kThumbDrawTop = 18;
    // Bars shorter than this get no pictures.
    static constexpr int kMinPictureHeight = 33;
    static constexpr std::uint32_t kRepeatInterval = 256;
    // Ticks this soon after an arrow's press do not start the repeat.
    static constexpr std::uint32_t kRepeatDelay = 200;

    enum PressState { kIdle = 0, kJustPressed = 1, kRepeating = 2, kReleased = 3 };
    enum Part { kNone = 0, kUpArrow = 1, kDownArrow = 2, kThumb = 3, kTrack = 4 };
    enum Piece { kTrackTop, kTrackBottom, kUpPiece, kDownPiece, kThumbPiece, kPieceCount };

    CKeldScrollBarCtrl() = default;
    ~CKeldScrollBarCtrl() override;

    // Width 16, the height, thumb 32, the values; skin 1 takes the
    // alternate pictures. The pictures are built again.
    virtual void Setup(int height, int minimum, int maximum, int page, int position, int skin);
    // No clamping, no redraw; the old position becomes the previous one.
    virtual void SetPos(int value);
    virtual void SetMin(int value) { minimum_ = value; }
    // Both give the thumb max(32, page x (height - 32) / (page + maximum)).
    virtual void SetMax(int value);
    virtual void SetPage(int value);
    virtual int GetPage() const { return page_; }
    virtual int GetPos() const { return position_; }
    virtual int GetMin() const { return minimum_; }
    virtual int GetMax() const { return maximum_; }
    // Position - previous position.
    virtual int GetDelta() const { return position_ - previous_; }
    // Points relative to the bar.
    virtual void OnButtonDown(int x, int y);
    // 1 (a click) when released on an arrow or the thumb.
    virtual int OnButtonUp(int x, int y);
    // A new height; every picture is built again.
    void SetHeight(int height);

    // One tick of the owner's repeat timer.
    void OnRepeatTimer();
    // The left button moved to (x, y) (relative to the bar, whose own
    // rectangle is |rect|); 1 after it sent its owner a message.
    int OnDrag(int x, int y, const DibRect& rect);
    // What the dialog's button release does at once: no part pressed, no
    // press state, no press time, pictures back to normal.
    void ResetPress();

    void Draw(int x, int y, const DibRect& clip) override;
    // Inside 0..width and 0..height, both bounds included.
    bool HitTest(int x, int y) const override;

    void SetOwner(CKeldDlg* owner) { owner_ = owner; }
    CKeldDlg* GetOwner() const { return owner_; }
    int GetThumbLength() const { return thumbLength_; }
    // 16 + (height - thumb - 32) x position / maximum; 16 for a maximum 0
    // or a bar shorter than 33.
    int GetThumbTop() const;
    int GetPressState() const { return pressState_; }
    int GetPressedPart() const { return pressedPart_; }
    // Null for a piece not built or not one of the five.
    const CPhasedSprite* GetPiece(int piece) const {
        return piece >= 0 && piece < kPieceCount ? pieces_[piece].get() : nullptr;
    }

private:
    void BuildPictures();
    void BuildThumb();
    void SetThumbLength();
    void ShowNormal();
    void StartRepeatTimer();
    void StopRepeatTimer();
    // The owner's OnScrollChanged, when there is an owner.
    void TellOwner();

    std::int32_t pressState_ = kIdle;
    std::int32_t pressedPart_ = kNone;
    std::uint32_t pressTime_ = 0xFFFFFFFFu;
    std::int32_t thumbLength_ = kMinThumb;
    std::int32_t grabX_ = 0;
    std::int32_t grabY_ = 0;
    CKeldDlg* owner_ = nullptr;
    std::int32_t position_ = 0;
    std::int32_t minimum_ = 0;
    std::int32_t maximum_ = 0;
    std::int32_t previous_ = 0;
    std::int32_t page_ = 0;
    std::unique_ptr<CPhasedSprite> pieces_[kPieceCount];
    std::int32_t skin_ = 0;
};
