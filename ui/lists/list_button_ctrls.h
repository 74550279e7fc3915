#pragma once
// The buttons across the top of a list: CListButtonCtrl, a text button that
// knows its index and its owner's window of items; CListColumnCtrl, a column
// header with its sort arrow; CListPageCtrl, a page tab that looks pressed
// while its page is the current one.

#include <cstdint>
#include <memory>
#include <string_view>

#include "framework/phased_sprite.h"
#include "ui/text/keld_text_btn.h"

class CViewRange;

class CListButtonCtrl : public CKeldTextBtn {
public:
    int GetIndex() const { return index_; }
    void SetIndex(int index) { index_ = index; }
    int GetValue() const { return value_; }
    void SetValue(int value) { value_ = value; }
    const CViewRange* GetRange() const { return range_; }
    void SetRange(const CViewRange* range) { range_ = range; }

private:
    std::int32_t index_ = -1;
    std::int32_t value_ = -1;
    const CViewRange* range_ = nullptr;
};

class CListColumnCtrl : public CListButtonCtrl {
public:
    enum Arrow { kNoArrow = 0, kAscending = 1, kDescending = 2 };
    static constexpr int kHeight = 24;
    static constexpr int kArrowSide = 8;
    // A header this wide or narrower has no background, only its arrows.
    static constexpr int kNarrowest = 16;

    void Set(std::string_view text, int width, int index, bool alternate, int arrow);
    void Draw(int x, int y, const DibRect& clip) override;

    int GetArrow() const { return arrow_; }
    void SetArrow(int arrow) { arrow_ = arrow; }
    bool IsAlternate() const { return alternate_ != 0; }
    const CPhasedSprite* GetBackground() const { return background_.get(); }

private:
    void Rebuild();

    std::int32_t arrow_ = kNoArrow;
    std::unique_ptr<CPhasedSprite> background_;
    std::unique_ptr<CSprite> ascending_;
    std::unique_ptr<CSprite> descending_;
    std::int32_t alternate_ = 0;
};

class CListPageCtrl : public CListButtonCtrl {
public:
    static constexpr int kWidth = 58;
    static constexpr int kHeight = 26;
    static constexpr int kPhases = 6;
    static constexpr std::uint32_t kPhaseTable = 0x55442310;

    // The tab's owner range is the dialog's page window (SetRange).
    void Set(std::string_view text, int index, bool alternate);
    void Draw(int x, int y, const DibRect& clip) override;

    // Whether the tab's page is the current one of its owner range.
    bool IsCurrent() const;
    // The picture column drawn: that of state index 2 while current.
    int GetDrawnPhase() const;
    bool IsAlternate() const { return alternate_ != 0; }
    const CPhasedSprite* GetBackground() const { return background_.get(); }

private:
    std::unique_ptr<CPhasedSprite> background_;
    std::int32_t alternate_ = 0;
};
