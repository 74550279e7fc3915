/*
 * Runs a picture button with four looks side by side in one picture. Create supplies the picture
 * and the size, and until it succeeds Draw shows nothing. Press, Release and Track choose the look
 * from a pointer position relative to the button, and Draw picks the matching column. The shared
 * pressed button is set by callers, not by these methods.
 */
#include "ui/keld_sys_btn.h"

#include "framework/dib_rect.h"

#include "ui/ui_shared.h"

namespace {

CKeldSysBtn* g_pressedSysBtn = nullptr;
constexpr int kLooks = 4;

}  // namespace

CKeldSysBtn* GetPressedSysBtn() {
    return g_pressedSysBtn;
}

void SetPressedSysBtn(CKeldSysBtn* button) {
    g_pressedSysBtn = button;
}

CKeldSysBtn::CKeldSysBtn() {
    g_pressedSysBtn = nullptr;
}

// Clears the shared pointer whichever button it names, so it can't outlast a destroyed one.
CKeldSysBtn::~CKeldSysBtn() {
    g_pressedSysBtn = nullptr;
}

bool CKeldSysBtn::Create(std::int32_t pictureId) {
    auto picture = std::make_unique<CPhasedSprite>();
    // On failure an earlier picture and its size stay in use.
    if (!picture->SetImage(pictureId)) {
        return false;
    }
    picture->SetRowCount(1);
    picture->SetColumnCount(kLooks);
    picture->SetDrawFlags(kPaletteKeyedFlags);
    picture_ = std::move(picture);
    width_ = static_cast<std::int16_t>(picture_->GetWidth());
    height_ = static_cast<std::int16_t>(picture_->GetHeight());
    return true;
}

bool CKeldSysBtn::Inside(int x, int y) const {
    return x >= 0 && x <= GetWidth() && y >= 0 && y <= GetHeight();
}

void CKeldSysBtn::Draw(int x, int y, const DibRect& clip) {
    const DibRect box{x, y, x + GetWidth(), y + GetHeight()};
    if (picture_ == nullptr || !RectsMeet(box, clip)) {
        return;
    }
    picture_->SetColumnPhase(enabled_ != 0 ? look_ : kDisabled);
    picture_->Draw(x, y, clip);
}

bool CKeldSysBtn::HitTest(int x, int y) const {
    return enabled_ != 0 && Inside(x, y);
}

int CKeldSysBtn::Press(int x, int y) {
    if (enabled_ == 0) {
        return 0;
    }
    look_ = Inside(x, y) ? kPressed : kNormal;
    return 1;
}

int CKeldSysBtn::Release(int x, int y) {
    if (enabled_ == 0) {
        return 0;
    }
    look_ = kNormal;
    // Returns 1 only for a release inside the button.
    return Inside(x, y) ? 1 : 0;
}

void CKeldSysBtn::Track(int x, int y, bool pressed) {
    if (enabled_ == 0) {
        return;
    }
    look_ = Inside(x, y) ? (pressed ? kPressed : kHover) : kNormal;
}
