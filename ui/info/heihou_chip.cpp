/*
 * Draws a tactic's picture with its name on top, both prepared by Setup.
 */
#include "ui/info/heihou_chip.h"

#include <string>

#include "game/messages/message_engine.h"
#include "game/world/records/heihou_data.h"
#include "game/world/records/world_tables.h"

namespace {

constexpr int kCategoryCode = 3;

}  // namespace

bool CHeihouChip::Setup(int tactic) {
    // The range is tested before the lookup. On either failure below, tactic_ and the name keep
    // their former values.
    const CHeihouData* data =
        tactic >= 0 && tactic < kHeihouCount ? GetHeihouData(tactic) : nullptr;
    if (data == nullptr) {
        return false;
    }
    if (!SetImage(kFirstPicture + data->GetParam(kCategoryCode))) {
        return false;
    }
    SetRowCount(1);
    SetColumnCount(2);
    tactic_ = tactic;
    const std::string text = FormatMessageText(static_cast<std::uint32_t>(kNameMessage + tactic));
    // Counts half a font size for each byte. At a font size of 16, a 4-byte name is 32 wide and
    // gets a left margin of (65 - 32) / 2 = 16.
    const int textWidth = CKeldText::FontSize(1) / 2 * static_cast<int>(text.size());
    name_.LayoutTextPlain(text, GetWidth(), GetHeight(), 7, 1, CKeldText::kLeft);
    name_.SetMargins((kNameWidth - textWidth) / 2, kNameTop);
    name_.SetOutlineColor(0);
    return true;
}

void CHeihouChip::Draw(int x, int y, const DibRect& clip) {
    CPhasedSprite::Draw(x, y, clip);
    name_.Draw(x, y, clip);
}
