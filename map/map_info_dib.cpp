#include "map/map_info_dib.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "framework/draw_flags.h"

namespace {

// The plates' texts are in the 16-pixel font, whose half-width glyphs are
// 8 pixels wide.
constexpr int kPlateFont = 1;
// The barrier's name is in the large font.
constexpr int kBarrierNameFont = 0;

// "%7d" of a count.
std::string CountText(int count) {
    char text[16];
    std::snprintf(text, sizeof text, CMapInfoDIB::kCountFormat, count);
    return text;
}

// Lays |text| out from the left of a box as wide as its half-width cells
// in |font|, so that nothing wraps and what follows the text can stand
// after its last byte.
void LayoutLine(CKeldText& text, std::string_view line, int colour, int font) {
    const int size = CKeldText::FontSize(font);
    text.LayoutTextPlain(line, static_cast<int>(line.size()) * size / 2, size, colour, font,
                         CKeldText::kLeft);
}

// Shows |picture| on |icon|, or hides it for -1.
void ShowIcon(CDIB& icon, std::int32_t picture) {
    const bool shown = picture != -1 && icon.SetImage(picture);
    icon.SetDrawFlags(shown ? 0u : kDrawHidden);
}

std::int32_t ShownIcon(const CDIB& icon) {
    return (icon.GetDrawFlags() & kDrawHidden) != 0 ? -1 : icon.GetPictureId();
}

}  // namespace

// ---- CMapInfoDIB -------------------------------------------------------------

void CMapInfoDIB::UpdateGauges(int) {}

int CMapInfoDIB::Build(const CKeldMapData*) {
    return 0;
}

void CMapInfoDIB::SetHighlight(bool) {}

bool CMapInfoDIB::MakePlate(int width, int height) {
    return SetColorRect(width, height, kPlateColour) != 0;
}

int CMapInfoDIB::TextColour(const CKeldText& text) {
    return text.GetDefaultColor() == kHighlightColour ? kHighlightColour : kTextColour;
}

// ---- CMapBuildingInfoDIB -----------------------------------------------------

void CMapBuildingInfoDIB::UpdateGauges(int step) {
    durability_.AddPulse(step);
    morale_.AddPulse(step);
}

void CMapBuildingInfoDIB::SetHighlight(bool on) {
    const int colour = on ? kHighlightColour : kTextColour;
    count_.SetTextColor(colour);
    name_.SetTextColor(colour);
}

void CMapBuildingInfoDIB::Draw(int x, int y, const DibRect& clip) {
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

// ---- CMapBarrierInfoDIB ------------------------------------------------------

void CMapBarrierInfoDIB::UpdateGauges(int step) {
    durability_.AddPulse(step);
}

void CMapBarrierInfoDIB::SetHighlight(bool on) {
    name_.SetTextColor(on ? kHighlightColour : kTextColour);
}

void CMapBarrierInfoDIB::Draw(int x, int y, const DibRect& clip) {
    durability_.Draw(x, y, clip);
    name_.Draw(x, y + 17, clip);
}

// ---- CMapUnitInfoDIB ---------------------------------------------------------

void CMapUnitInfoDIB::UpdateGauges(int step) {
    morale_.AddPulse(step);
}

void CMapUnitInfoDIB::SetHighlight(bool on) {
    const int colour = on ? kHighlightColour : kTextColour;
    count_.SetTextColor(colour);
    name_.SetTextColor(colour);
}

void CMapUnitInfoDIB::Draw(int x, int y, const DibRect& clip) {
    count_.Draw(x + 16, y + 4, clip);
    morale_.Draw(x, y + 20, clip);
    name_.Draw(x, y + 31, clip);
    status_.Draw(x + 2, y, clip);
    order_.Draw(x + nameLength_ * 8, y + 31, clip);
}

std::int32_t CMapUnitInfoDIB::GetStatusIcon() const {
    return ShownIcon(status_);
}

std::int32_t CMapUnitInfoDIB::GetOrderIcon() const {
    return ShownIcon(order_);
}

int CMapBuildingInfoDIB::Build(const CKeldMapData*) {
    return 0;
}

int CMapBarrierInfoDIB::Build(const CKeldMapData*) {
    return 0;
}

int CMapUnitInfoDIB::Build(const CKeldMapData*) {
    return 0;
}
