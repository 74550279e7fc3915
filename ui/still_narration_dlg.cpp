/*
 * Shows a framed still picture and runs a narration dialog with it. CreateItems loads the picture,
 * builds a frame around it from plate parts and places both so that the narration window has room;
 * OnFrame then runs the narration modally and closes this dialog when it returns. The picture's
 * framed height is handed on to the narration, so the picture must be set up before the first
 * frame. Without a picture the narration still runs.
 */
#include "ui/still_narration_dlg.h"

#include "game/world/media_manager_service.h"
#include "ui/bank_pictures.h"
#include "ui/face_cache.h"
#include "ui/narration_dlg.h"
#include "ui/plate_parts.h"
#include "ui/still_pictures.h"

namespace {

LayoutRecord g_stillNarrationRecord = {550,
                                       "",
                                       CKeldDlg::kStylePopup,
                                       0,
                                       0,
                                       0,
                                       nullptr,
                                       0,
                                       0,
                                       CKeldDlg::kScreenWidth,
                                       CKeldDlg::kScreenHeight,
                                       nullptr};

constexpr std::int32_t kStillFrameTopLeft = 426;
constexpr std::int32_t kStillFrameTopEdge = 427;
constexpr std::int32_t kStillFrameTopRight = 428;
constexpr std::int32_t kStillFrameLeftEdge = 429;
constexpr std::int32_t kStillFrameRightEdge = 430;
constexpr std::int32_t kStillFrameBottomLeft = 431;
constexpr std::int32_t kStillFrameBottomEdge = 432;
constexpr std::int32_t kStillFrameBottomRight = 433;
// The corners' share of an edge, and where the side edges start.
constexpr int kCornerSpan = 177;
constexpr int kSideStart = 88;

void CopyWhole(CMemDIB& dib, const PlatePart& part, int x, int y) {
    if (part) {
        CopyPlatePart(dib, part, 0, 0, part.Width(), part.Height(), x, y);
    }
}

// An odd number of tiles, centred.
void TileAcross(CMemDIB& dib, std::int32_t picture, int width, bool bottom, int height) {
    // The tiles cover the width less the corners' share, rounded up, and "| 1" makes an even count
    // odd so that one tile sits in the middle. For tiles of 64 and a width of 640, (64 + 640 -
    // 177) / 64 is 8, made 9; they take 576 pixels and start at x = 32.
    const PlatePart part = FindPlatePart(picture);
    const int t = part.Width();
    if (!part || t <= 0) {
        return;
    }
    const int n = ((t + width - kCornerSpan) / t) | 1;
    const int y = bottom ? height - part.Height() : 0;
    for (int i = 0, x = (width - n * t) / 2; i < n; ++i, x += t) {
        CopyWhole(dib, part, x, y);
    }
}

void TileDown(CMemDIB& dib, std::int32_t picture, int height, bool right, int width) {
    const PlatePart part = FindPlatePart(picture);
    const int u = part.Height();
    if (!part || u <= 0) {
        return;
    }
    // The same rounding up, but without forcing an odd count: tiles of 64 and a height of 480 give
    // 367 / 64 = 5, running from y = 88 to 408.
    const int n = (u + height - kCornerSpan) / u;
    const int x = right ? width - part.Width() : 0;
    for (int i = 0, y = kSideStart; i < n; ++i, y += u) {
        CopyWhole(dib, part, x, y);
    }
}

// Null stands for no picture: an unknown kind, or an event number whose slot is not above 0. The
// two face kinds share a loader, which is given the kind as well.
std::unique_ptr<CDIB> StillPicture(int number, int kind) {
    switch (kind) {
        case CStillNarrationDlg::kFaceA:
        case CStillNarrationDlg::kFaceB:
            return CreateLargeFaceDIB(number, kind);
        case CStillNarrationDlg::kEventStill: {
            const int slot = GetEventStillSlot(number);
            return slot > 0 ? CreateBankSprite(slot) : nullptr;
        }
        case CStillNarrationDlg::kItemStill:
            return CreateItemInfoStillSprite(number);
        default:
            return nullptr;
    }
}

}  // namespace

std::unique_ptr<CSprite> CreateStillFrame(int width, int height) {
    CMemDIB* dib = NewPlateBitmap(width, height);
    if (dib == nullptr) {
        return nullptr;
    }
    // The edges go down first, because their outer tiles can reach under the corners, which are
    // copied over them afterwards.
    TileAcross(*dib, kStillFrameTopEdge, width, false, height);
    TileAcross(*dib, kStillFrameBottomEdge, width, true, height);
    TileDown(*dib, kStillFrameLeftEdge, height, false, width);
    TileDown(*dib, kStillFrameRightEdge, height, true, width);
    const PlatePart topRight = FindPlatePart(kStillFrameTopRight);
    const PlatePart bottomLeft = FindPlatePart(kStillFrameBottomLeft);
    const PlatePart bottomRight = FindPlatePart(kStillFrameBottomRight);
    CopyWhole(*dib, FindPlatePart(kStillFrameTopLeft), 0, 0);
    CopyWhole(*dib, topRight, width - topRight.Width(), 0);
    CopyWhole(*dib, bottomLeft, 0, height - bottomLeft.Height());
    CopyWhole(*dib, bottomRight, width - bottomRight.Width(), height - bottomRight.Height());
    // The bitmap takes its palette from this one corner; if the part is not found, the palette
    // stays as NewPlateBitmap left it.
    if (bottomRight) {
        TakePlatePalette(*dib, bottomRight);
    }
    return MakePlateSprite(dib);
}

CStillNarrationDlg::CStillNarrationDlg(int picture, int kind, std::string_view text, int sound,
                                       int music)
    : CKeldDlg(&g_stillNarrationRecord, 0),
      pictureNumber_(picture),
      kind_(kind),
      text_(text),
      sound_(sound),
      music_(music) {}

CStillNarrationDlg::~CStillNarrationDlg() {
    // The window goes while the sprites its objects show are still here.
    if (GetSafeHwnd() != 0) {
        DestroyWindow();
    }
}

int CStillNarrationDlg::CreateItems() {
    CKeldDlg::CreateItems();
    ShowPicture();
    // Set after ShowPicture, since OnFrame needs the pictureHeight_ worked out there.
    SetFramePeriod(kFramePeriodMs);
    return 1;
}

void CStillNarrationDlg::ShowPicture() {
    picture_ = StillPicture(pictureNumber_, kind_);
    if (picture_ == nullptr) {
        return;
    }
    const int w = picture_->GetWidth();
    const int h = picture_->GetHeight();
    pictureHeight_ = h + 2 * kBorder;
    frame_ = CreateStillFrame(w + 2 * kBorder, h + 2 * kBorder);
    const int c = NarrationWindowHeight(text_);
    // Picture and narration window are centred as one block: w = 640 gives x = 160, and h = 300
    // with c = 100 gives y = (704 - 400) / 2 = 152. This is the frame's corner; the picture goes
    // kBorder further in.
    const int x = (960 - w) / 2;
    const int y = (704 - h - c) / 2;
    if (frame_ != nullptr) {
        AddVisualObject(frame_.get(), x, y, 1, 0);
    }
    AddVisualObject(picture_.get(), x + kBorder, y + kBorder, 0, 0);
}

void CStillNarrationDlg::OnFrame() {
    CNarrationDlg narration(text_, sound_, 1, pictureHeight_);
    // A number outside 0 to kBgmCount - 1 means that no music is set on the narration.
    if (music_ >= 0 && music_ < kBgmCount) {
        narration.SetBgm(music_);
    }
    // Blocks until the narration ends; the calls after it then close this dialog.
    narration.DoModal();
    CKeldDlg::OnClose();
    CKeldDlg::OnFrame();
}
