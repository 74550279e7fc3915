#pragma once
// CHeihouChip: a tactic's chip in the information windows, a picture of two
// columns (the window shows column 0 for a usable tactic, 1 for another)
// with the tactic's name over it.

#include <cstdint>

#include "framework/phased_sprite.h"
#include "ui/text/keld_text.h"

class CHeihouChip : public CPhasedSprite {
public:
    // The chip's picture is this plus the tactic's category.
    static constexpr std::int32_t kFirstPicture = 104;
    static constexpr int kNameMessage = 4931;
    // The name is centred in the chip's first columns.
    static constexpr int kNameWidth = 65;
    static constexpr int kNameTop = 4;

    // The picture of the tactic's category and its name in colour 7, font
    // 1, outlined in colour 0. False, and nothing shown, for a tactic
    // outside the table or one the world does not hold.
    bool Setup(int tactic);
    void SetTextColour(int colour) { name_.SetTextColor(colour); }
    // The picture and then the name.
    void Draw(int x, int y, const DibRect& clip) override;

    int GetTactic() const { return tactic_; }
    const CKeldText& GetName() const { return name_; }

private:
    CKeldText name_;
    int tactic_ = -1;
};
