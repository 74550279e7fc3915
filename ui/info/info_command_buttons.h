#pragma once
// The command buttons of the information windows of regions, cities, corps
// and forces: a column of 120 x 40 buttons at x 888 that end the window
// with their id, each with the explanation it gives while disabled and
// while enabled. InfoKindLayout is such a window's layout record: its
// buttons and, where the window shows one, the person card.

#include <cstdint>
#include <span>
#include <vector>

#include "ui/text/layout_record.h"

// The list a command button asks for; its caption names it.
enum class InfoCommandList { kCorps, kCities, kRegions, kUnits, kPersons };

// The caption of the button that asks for the list.
const char* InfoCommandCaption(InfoCommandList list);

struct InfoCommandButton {
    std::int32_t id = 0;
    int y = 0;
    InfoCommandList list = InfoCommandList::kPersons;
    std::int32_t disabledExplanation = -1;
    std::int32_t enabledExplanation = -1;
};

// The explanation of the button |item| of the table in that state; -1 when
// the item is none of them.
int InfoCommandExplanation(std::span<const InfoCommandButton> buttons, int item, bool enabled);
bool IsInfoCommand(std::span<const InfoCommandButton> buttons, int item);

class InfoKindLayout {
public:
    static constexpr int kButtonX = 888;
    static constexpr int kButtonWidth = 120;
    static constexpr int kButtonHeight = 40;
    // The person card of the corps and force windows.
    static constexpr std::int32_t kCardId = 2200;
    static constexpr int kCardType = 21;
    static constexpr int kCardX = 150;
    static constexpr int kCardY = 120;

    InfoKindLayout(std::uint32_t id, const char* name, std::span<const InfoCommandButton> buttons,
                   bool card);
    InfoKindLayout(const InfoKindLayout&) = delete;
    InfoKindLayout& operator=(const InfoKindLayout&) = delete;

    const LayoutRecord& Record() const { return record_; }

private:
    std::vector<LayoutItem> items_;
    std::vector<const char*> texts_;
    LayoutRecord record_;
};
