/*
 * Splits a speech into lines, shows them a page at a time in a frame built of a left, a repeated
 * middle and a right piece, and keeps the duel moving behind it. The constructor fixes lines,
 * width, page count and origin. CreateItems then places the objects once, and later pages only
 * refill the same text objects through ShowLines.
 */
#include "scenes/duel/ikki_message_dlg.h"

#include <algorithm>

#include "framework/text_measure.h"

namespace {

LayoutRecord g_ikkiMessageLayout =
    FullScreenLayoutRecord(CIkkiMessageDlg::kLayoutId, "CIkkiMessageDlg");

constexpr int kOriginX[2] = {223, 283};
constexpr int kOriginY[2] = {470, 166};
// Side 1's window moves right as its text is narrower than this.
constexpr int kSideOneReach = 336;
constexpr int kLineTop = 20;
constexpr int kLineStep = 28;
constexpr int kFrameLayer = 0;
constexpr int kLineLayer = 1;
constexpr int kLineFont = 0;
constexpr int kLineColor = 7;

// An empty text still gives one empty line, so the result is never empty; a newline at the end
// adds an empty last line ("a\nb\n" gives three).
std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('\n', start);
        lines.emplace_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) {
            return lines;
        }
        start = end + 1;
    }
}

}  // namespace

CIkkiMessageDlg::CIkkiMessageDlg(std::string_view text, int side, CKeldDlg* duel)
    : CNarrationDlg(&g_ikkiMessageLayout, text, -1),
      side_(side == 1 ? 1 : 0),
      duel_(duel),
      lines_(SplitLines(text)),
      width_(std::max(GetTextWidthChars(text, true), kMinWidth)) {
    // Every line counts: a line or two is one page, not none, so that the
    // window closes.
    pages_ = std::max(1, (GetLineCount() + kPageLines - 1) / kPageLines);
    x_ = kOriginX[side_];
    y_ = kOriginY[side_];
    if (side_ == 1 && width_ > kMinWidth) {
        x_ += kSideOneReach - width_;
    }
}

CIkkiMessageDlg::~CIkkiMessageDlg() {
    // The window goes while the pieces its objects show are still here.
    if (GetSafeHwnd() != 0) {
        DestroyWindow();
    }
}

int CIkkiMessageDlg::CreateItems() {
    CKeldDlg::CreateItems();
    // Each side has three pieces in a row: side 0 takes slots 30008 to 30010, side 1 takes 30011
    // to 30013.
    const std::int32_t first = kFirstFrameSlot + 3 * side_;
    // A missing piece leaves a gap; the lines still show.
    static_cast<void>(left_.SetImage(first));
    static_cast<void>(middle_.SetImage(first + 1));
    static_cast<void>(right_.SetImage(first + 2));
    int x = x_;
    AddVisualObject(&left_, x, y_, kFrameLayer, 0);
    x += left_.GetWidth();
    const int textX = x;
    // One middle piece is laid for every two bytes of width, so a width of 28 takes 14.
    for (int i = 0; i < width_ / 2; ++i) {
        AddVisualObject(&middle_, x, y_, kFrameLayer, 0);
        x += middle_.GetWidth();
    }
    AddVisualObject(&right_, x, y_, kFrameLayer, 0);
    ShowLines();
    for (int i = 0; i < kPageLines; ++i) {
        AddVisualObject(&texts_[static_cast<std::size_t>(i)], textX, y_ + kLineTop + kLineStep * i,
                        kLineLayer, 0);
    }
    SetFramePeriod(kFramePeriodMs);
    return 1;
}

void CIkkiMessageDlg::ShowLines() {
    SetWait(kWaitMs);
    for (int i = 0; i < kPageLines; ++i) {
        const std::size_t line = static_cast<std::size_t>(page_ * kPageLines + i);
        texts_[static_cast<std::size_t>(i)].LayoutTextPlain(
            line < lines_.size() ? std::string_view(lines_[line]) : std::string_view(),
            width_ * kGlyphWidth, kLineHeight, kLineColor, kLineFont, CKeldText::kLeft);
    }
}

int CIkkiMessageDlg::NextPage() {
    ++page_;
    if (page_ == pages_) {
        return 1;
    }
    BeginUpdate();
    ShowLines();
    InvalidateAll();
    EndUpdate();
    return 0;
}

void CIkkiMessageDlg::OnFrame() {
    CNarrationDlg::OnFrame();
    if (duel_ != nullptr) {
        duel_->OnFrame();
    }
}
