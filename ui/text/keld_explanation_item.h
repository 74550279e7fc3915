#pragma once
// CKeldExplanationItem: the explanation line, a 1024 x 32 strip that
// dialogs place at the bottom of the screen and fill with the explanation
// of the item under the mouse. When dialogs are stacked only the newest
// line is drawn: a line's first text takes the next value of a counter
// shared by all lines, a line is drawn while its serial is at least the
// counter, and a line that took a serial gives it back when it goes.

#include <memory>
#include <string>
#include <string_view>

#include "framework/sprite.h"
#include "ui/text/keld_text.h"

class CKeldExplanationItem : public CKeldText {
public:
    static constexpr int kWidth = 1024;
    static constexpr int kHeight = 32;
    // The three pictures of the background strip.
    static constexpr int kLeftEnd = 165;
    static constexpr int kMiddle = 166;
    static constexpr int kRightEnd = 167;

    CKeldExplanationItem();
    ~CKeldExplanationItem() override;

    // A new explanation in colour 7 with shadow and outline 0; kept as the
    // stored text.
    void SetText(std::string_view text);
    // Shows a text in colour 7 (enabled) or 2 with outline 0; the stored
    // text stays.
    void SetTextColoured(std::string_view text, int enabled);
    void ShowStoredText() { SetTextColoured(storedText_, 1); }
    // The strip behind a text of |width| columns: the left end, the middle
    // repeated over the columns, the right end, centred at x 456. No strip
    // when the middle piece is missing or empty.
    virtual void BuildBackground(int width);
    void Draw(int x, int y, const DibRect& clip) override;

    void SetHideBackground(bool hide) { hideBackground_ = hide ? 1 : 0; }
    const CSprite* GetBackground() const { return background_.get(); }
    const std::string& GetStoredText() const { return storedText_; }
    int GetSerial() const { return serial_; }

    static int GetExplanationCounter();

private:
    // The first text of the line, by either operation, takes a serial.
    void TakeSerial();

    std::unique_ptr<CSprite> background_;
    std::string storedText_;
    std::int32_t serial_ = 0;
    std::int32_t hideBackground_ = 0;
};
