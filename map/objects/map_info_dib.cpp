/*
 * Builds and draws the plates for buildings, barriers and units. Each Build checks the record's
 * type, makes the plate's rectangle, then lays out the texts and sets gauges and icons; Draw only
 * places what the last Build left, at fixed offsets from the plate's corner. UpdateGauges moves
 * the pulses between builds. The highlight has no field of its own: it lives in the texts' colour,
 * which SetHighlight writes and the next Build reads back.
 */
#include "map/objects/map_info_dib.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "framework/draw_flags.h"
#include "game/world/records/game_state.h"
#include "game/world/records/unit_data.h"
#include "map/objects/keld_map_data.h"

namespace {

// The plates' texts are in the 16-pixel font, whose half-width glyphs are
// 8 pixels wide.
constexpr int kPlateFont = 1;
// The barrier's name is in the large font.
constexpr int kBarrierNameFont = 0;

// "%7d" of a count.
std::string CountText(int count) {
    // Seven is a minimum width, not a limit: the longest int takes 11 characters, which still fits
    // with its terminator.
    char text[16];
    std::snprintf(text, sizeof text, CMapInfoDIB::kCountFormat, count);
    return text;
}

// Lays |text| out from the left of a box as wide as its half-width cells
// in |font|, so that nothing wraps and what follows the text can stand
// after its last byte.
void LayoutLine(CKeldText& text, std::string_view line, int colour, int font) {
    // Each byte counts as one half-width cell: the seven characters of a padded count in the
    // 16-pixel font make a box of 7 * 16 / 2 = 56 pixels.
    const int size = CKeldText::FontSize(font);
    text.LayoutTextPlain(line, static_cast<int>(line.size()) * size / 2, size, colour, font,
                         CKeldText::kLeft);
}

// Shows |picture| on |icon|, or hides it for -1.
void ShowIcon(CDIB& icon, std::int32_t picture) {
    // A picture that fails to load hides the icon just as -1 does. The flag is written both ways,
    // so a rebuilt plate neither keeps an old mark nor leaves a new one hidden.
    const bool shown = picture != -1 && icon.SetImage(picture);
    icon.SetDrawFlags(shown ? 0u : kDrawHidden);
}

// The flag is tested before the picture, because hiding an icon with -1 leaves its earlier picture
// id in place.
std::int32_t ShownIcon(const CDIB& icon) {
    return (icon.GetDrawFlags() & kDrawHidden) != 0 ? -1 : icon.GetPictureId();
}

}  // namespace

// ---- CMapInfoDIB -------------------------------------------------------------

void CMapInfoDIB::UpdateGauges(int) {}

// The base plate accepts no record; each derived plate supplies its own Build.
int CMapInfoDIB::Build(const CKeldMapData*) {
    return 0;
}

void CMapInfoDIB::SetHighlight(bool) {}

bool CMapInfoDIB::MakePlate(int width, int height) {
    return SetColorRect(width, height, kPlateColour) != 0;
}

// Any colour other than the highlight counts as plain, so a text that was never coloured starts
// out plain.
int CMapInfoDIB::TextColour(const CKeldText& text) {
    return text.GetDefaultColor() == kHighlightColour ? kHighlightColour : kTextColour;
}

// ---- CMapBuildingInfoDIB -----------------------------------------------------

void CMapBuildingInfoDIB::UpdateGauges(int step) {
    durability_.AddPulse(step);
    morale_.AddPulse(step);
}

// Both texts must change together: Build reads the colour from the count alone and gives it to the
// name as well.
void CMapBuildingInfoDIB::SetHighlight(bool on) {
    const int colour = on ? kHighlightColour : kTextColour;
    count_.SetTextColor(colour);
    name_.SetTextColor(colour);
}

void CMapBuildingInfoDIB::Draw(int x, int y, const DibRect& clip) {
    if (IsHidden()) {
        return;
    }
    // The count's 56-pixel box ends at 72, inside the narrowest plate of 76. The name's 16-pixel
    // line starts at 39 and ends at the plate's height of 55.
    count_.Draw(x + 16, y, clip);
    name_.Draw(x, y + 39, clip);
    durability_.Draw(x, y + 16, clip);
    morale_.Draw(x, y + 29, clip);
    status_.Draw(x + 75, y + 17, clip);
    emperor_.Draw(x + 96, y + 17, clip);
}

std::int32_t CMapBuildingInfoDIB::GetStatusIcon() const {
    return ShownIcon(status_);
}

std::int32_t CMapBuildingInfoDIB::GetEmperorIcon() const {
    return ShownIcon(emperor_);
}

int CMapBuildingInfoDIB::Build(const CKeldMapData* record) {
    // The cast gives null both for a null record and for one of another type, so a single test
    // covers the two.
    const auto* building = dynamic_cast<const CKeldMapBuildingData*>(record);
    if (building == nullptr) {
        return 0;
    }
    // The marks are the live building's: a building that is gone shows
    // none.
    const std::int32_t status = building->GetRecordFirstMark() != 0     ? kFlaggedCityPicture
                                : building->GetRecordSpecialCity() >= 0 ? kSpecialCityPicture
                                                                        : -1;
    const bool emperor = building->GetRecordIsKeyPersonCity() != 0;
    // The emperor's mark is tested first because its icon stands furthest right, at 96. A city
    // with both marks thus gets the 116 width, which also covers the status icon at 75.
    const int width = emperor ? kEmperorWidth : status != -1 ? kMarkedWidth : kPlainWidth;
    // Made before any part is touched, so on failure the texts, gauges and icons keep what an
    // earlier Build gave them.
    if (!MakePlate(width, kPlateHeight)) {
        return 0;
    }
    const int colour = TextColour(count_);
    const int soldiers = building->GetSoldiers();
    // Both gauges start from this key times 11 and so pulse in step with each other. Only the low
    // three bits set the phase: building 3 starts at 33 & 7 = 1, building 4 at 44 & 7 = 4.
    const int key = building->GetDisplayKey();
    LayoutLine(count_, CountText(soldiers), colour, kPlateFont);
    LayoutLine(name_, building->GetNameText(), colour, kPlateFont);
    durability_.Set(building->GetDurability(), building->GetMaxDurability(),
                    CMapInfoBarDIB::kDurability, key);
    // Without soldiers the morale counts as 0, whatever the record holds: the fill is (0 + 100 -
    // 68) / 100 = 0 pixels. A morale of 50 gives (3400 + 32) / 100 = 34 of 68.
    morale_.Set(soldiers > 0 ? building->GetMorale() : 0, kMoraleMaximum, CMapInfoBarDIB::kMorale,
                key);
    ShowIcon(status_, status);
    ShowIcon(emperor_, emperor ? kEmperorPicture : -1);
    return 1;
}

// ---- CMapBarrierInfoDIB ------------------------------------------------------

void CMapBarrierInfoDIB::UpdateGauges(int step) {
    durability_.AddPulse(step);
}

int CMapBarrierInfoDIB::Build(const CKeldMapData* record) {
    const auto* building = dynamic_cast<const CKeldMapBuildingData*>(record);
    // The cast is tested first, so a record of the wrong type leaves the plate's old rectangle
    // alone.
    if (building == nullptr || !MakePlate(kPlateWidth, kPlateHeight)) {
        return 0;
    }
    // The name is this plate's only text, so the highlight is read from it and not from a count.
    LayoutLine(name_, building->GetNameText(), TextColour(name_), kBarrierNameFont);
    durability_.Set(building->GetDurability(), building->GetMaxDurability(),
                    CMapInfoBarDIB::kDurability, building->GetDisplayKey());
    return 1;
}

void CMapBarrierInfoDIB::SetHighlight(bool on) {
    name_.SetTextColor(on ? kHighlightColour : kTextColour);
}

void CMapBarrierInfoDIB::Draw(int x, int y, const DibRect& clip) {
    if (IsHidden()) {
        return;
    }
    durability_.Draw(x, y, clip);
    name_.Draw(x, y + 17, clip);
}

// ---- CMapUnitInfoDIB ---------------------------------------------------------

void CMapUnitInfoDIB::UpdateGauges(int step) {
    morale_.AddPulse(step);
}

int CMapUnitInfoDIB::Build(const CKeldMapData* record) {
    const auto* unit = dynamic_cast<const CKeldMapUnitData*>(record);
    if (unit == nullptr || !MakePlate(kPlateWidth, kPlateHeight)) {
        return 0;
    }
    const int colour = TextColour(count_);
    const int soldiers = unit->GetSoldiers();
    const std::string name = unit->GetNameText();
    // Kept in bytes for Draw, which places the order mark after the name; it must be set again
    // whenever the name is laid out.
    nameLength_ = static_cast<std::int32_t>(name.size());
    LayoutLine(count_, CountText(soldiers), colour, kPlateFont);
    LayoutLine(name_, name, colour, kPlateFont);
    morale_.Set(soldiers > 0 ? unit->GetMorale() : 0, kMoraleMaximum, CMapInfoBarDIB::kMorale,
                unit->GetDisplayKey());
    const int markers = unit->GetMarkerBits();
    // One icon serves both markers, and the construction bit wins when a unit has both.
    ShowIcon(status_, (markers & kMarkerConstructionUnit) != 0 ? kFlag20Picture
                      : (markers & kMarkerTransportUnit) != 0  ? kFlag21Picture
                                                               : -1);
    // The order mark only means something while a player plays.
    const auto* live = dynamic_cast<const CUnitData*>(unit->GetGameRecord());
    // The null test on the live unit has to stay ahead of GetFlags, since the cast gives null when
    // the record has no unit behind it.
    const bool ordered = GetGameState().GetPlayerForce() != nullptr && live != nullptr &&
                         (live->GetFlags() & kOrderMarkFlag) != 0;
    ShowIcon(order_, ordered ? kOrderPicture : -1);
    return 1;
}

void CMapUnitInfoDIB::SetHighlight(bool on) {
    const int colour = on ? kHighlightColour : kTextColour;
    count_.SetTextColor(colour);
    name_.SetTextColor(colour);
}

void CMapUnitInfoDIB::Draw(int x, int y, const DibRect& clip) {
    if (IsHidden()) {
        return;
    }
    // The parts stack without gaps around the gauge: the count's 16-pixel line runs from 4 to 20,
    // where the gauge starts, and the name's from 31 to the plate's height of 47.
    count_.Draw(x + 16, y + 4, clip);
    morale_.Draw(x, y + 20, clip);
    name_.Draw(x, y + 31, clip);
    status_.Draw(x + 2, y, clip);
    // The 8 is half of the 16-pixel font that Build lays the name out in, so the two must change
    // together. A name of 6 bytes puts the mark at x + 48.
    order_.Draw(x + nameLength_ * 8, y + 31, clip);
}

std::int32_t CMapUnitInfoDIB::GetStatusIcon() const {
    return ShownIcon(status_);
}

std::int32_t CMapUnitInfoDIB::GetOrderIcon() const {
    return ShownIcon(order_);
}
