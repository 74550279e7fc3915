#pragma once
// CIkkiMessageDlg: a duelist's line in the duel scene, a small framed text
// by the speaker's side, up to three lines a page, that moves on by itself
// after three seconds or on a click. The duel goes on moving behind it:
// each of its frames also runs a frame of the duel.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/sprite.h"
#include "ui/dialogs/narration_dlg.h"
#include "ui/text/keld_text.h"

class CKeldDlg;

class CIkkiMessageDlg : public CNarrationDlg {
public:
    static constexpr std::uint32_t kLayoutId = 301;
    static constexpr int kWaitMs = 3000;
    static constexpr int kFramePeriodMs = 16;
    static constexpr int kMinWidth = 28;
    static constexpr int kPageLines = 3;
    static constexpr std::int32_t kFirstFrameSlot = 30008;

    // |duel| (may be null) gets a frame after each of the window's own.
    CIkkiMessageDlg(std::string_view text, int side, CKeldDlg* duel);
    ~CIkkiMessageDlg() override;

    int CreateItems() override;
    void OnFrame() override;
    // Counts the pages up; 1 once the count reaches the page count.
    int NextPage() override;

    int GetSide() const { return side_; }
    // The widest line in bytes, at least 28.
    int GetTextWidth() const { return width_; }
    int GetLineCount() const { return static_cast<int>(lines_.size()); }
    int GetSpeechPageCount() const { return pages_; }
    int GetSpeechPage() const { return page_; }
    int GetX() const { return x_; }
    int GetY() const { return y_; }
    const CKeldText& GetLineText(int i) const { return texts_[static_cast<std::size_t>(i)]; }

private:
    void ShowLines();

    int side_;
    CKeldDlg* duel_;
    std::vector<std::string> lines_;
    int width_ = kMinWidth;
    int pages_ = 1;
    int page_ = 0;
    int x_ = 0;
    int y_ = 0;
    CSprite left_;
    CSprite middle_;
    CSprite right_;
    std::array<CKeldText, kPageLines> texts_;
};
