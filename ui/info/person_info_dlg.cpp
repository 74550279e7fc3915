/*
 * Builds an officer's window whose two pages share one list of visuals, and fills it from the
 * current record. BuildPanel creates the visuals of both pages and marks them with a group number;
 * SelectPage then shows one group and hides the other by flipping the sign of their layers.
 * ShowRecord rewrites texts, chart, chips and face in place, so it relies on the lines and chips
 * that BuildPanel made. The items button stores its id in pressed_ and goes out through OnOK,
 * while the two page buttons call SelectPage.
 */
#include "ui/info/person_info_dlg.h"

#include <cstdio>
#include <iterator>
#include <string>
#include <utility>

#include "framework/visual_object.h"
#include "game/world/records/person_data.h"
#include "ui/info/heihou_chip.h"
#include "ui/pictures/face_cache.h"
#include "ui/text/ui_shared.h"
#include "ui/text/wrap_text.h"

namespace {

const char* const kPersonInfoTitle = "\xaa\x5a\xb1\x4e\xb1\xa1\xb3\xf8";  // 武將情報
constexpr int kPersonInfoNameChars = 16;
constexpr int kPersonInfoExtraChars = 10;

LayoutItem g_personInfoItems[] = {
    MakeLayoutItem(kItemButton, CInfoDlg::kTypeCommandButton, 0, CPersonInfoDlg::kItemsId, 888, 533,
                   120, 40),
    MakeLayoutItem(kItemButton, CInfoDlg::kTypeTabButton, kGroupRadio, CPersonInfoDlg::kStatusId,
                   888, 585, 120, 40),
    MakeLayoutItem(kItemButton, CInfoDlg::kTypeTabButton, kGroupRadio, CPersonInfoDlg::kTacticsId,
                   888, 629, 120, 40),
};
// One caption per entry of g_personInfoItems, in the same order; a button added or moved there
// needs the same change here.
const char* const g_personInfoTexts[] = {
    "\xc4\x5f\xaa\xab",  // 寶物
    "\xaa\xac\xba\x41",  // 狀態
    "\xa7\x4c\xaa\x6b",  // 兵法
};
const LayoutRecord g_personInfoLayout = {
    310, "CPersonInfoDlg", 0, 0, 0, std::size(g_personInfoItems), g_personInfoItems, 0, 0, 1024,
    768, g_personInfoTexts};

const InfoKindDesc kPersonInfoKind = {8261, 3, 4, 18};

constexpr int kItemsDisabledExplanation = 8254;
constexpr int kItemsEnabledExplanation = 8255;
constexpr int kStatusExplanation = 8263;
constexpr int kTacticsExplanation = 8264;

// Must differ from kGroupStatus and kGroupTactics: SelectPage touches those two groups alone, so
// visuals of group 0 stay on both pages.
constexpr std::uint32_t kGroupAlways = 0;
constexpr int kPersonInfoLineLayer = 2;
constexpr int kFaceLayer = 3;

// The abilities (group A), the status values (group B) and the troop
// rows of the tactics page (group C, their labels set per record).
constexpr InfoLineDesc kAbilityLines[] = {
    {2, 660, 120, 4, 6, 27, 1},
    {2, 660, 152, 4, 6, 28, 1},
    {2, 660, 184, 4, 6, 29, 1},
    {2, 660, 216, 4, 6, 30, 1},
};
constexpr InfoLineDesc kStatusLines[] = {
    {0, 96, 404, 4, 10, 16, 2},   {0, 96, 436, 4, 10, 18, 2},   {0, 96, 468, 4, 10, 13, 2},
    {0, 96, 500, 4, 10, 14, 2},   {0, 96, 532, 4, 10, 11, 1},   {0, 96, 564, 4, 10, 22, 2},
    {0, 288, 404, 4, 8, 83, 2},   {0, 288, 436, 4, 8, 84, 1},   {0, 288, 468, 4, 8, 85, 1},
    {0, 288, 500, 4, 8, 81, 1},   {0, 464, 404, 4, 8, 26, 2},   {0, 464, 436, 4, 8, 96, 2},
    {0, 464, 468, 4, 8, 90, 2},   {0, 464, 500, 4, 8, 10, 1},   {0, 464, 532, 4, 8, 88, 2},
    {0, 640, 404, 8, 10, 117, 2}, {0, 640, 436, 8, 10, 119, 2}, {0, 640, 468, 8, 10, 118, 2},
    {0, 640, 500, 8, 10, 166, 1}, {0, 640, 532, 8, 10, 167, 2}, {0, 640, 564, 8, 10, 115, 2},
};
constexpr int kTroopRows = 9;
// The chips stand right of the troop rows' base x.
constexpr int kTroopX = 176;
constexpr int kPersonInfoChipX = kTroopX + 122;
constexpr int kTroopY = 412;
constexpr int kTroopStep = 32;
constexpr int kChipStep = 72;
constexpr auto kTroopLines = [] {
    std::array<InfoLineDesc, kTroopRows> lines{};
    for (int k = 0; k < kTroopRows; ++k) {
        // Each row lies 32 pixels below the last and its sixth field grows by 2: k = 0 gives y 412
        // and 98, k = 8 gives y 668 and 114.
        lines[static_cast<std::size_t>(k)] = {3,          kTroopX, kTroopY + kTroopStep * k, 4, 3,
                                              98 + 2 * k, 1};
    }
    return lines;
}();
constexpr int kFirstStatusLine = 4;
constexpr int kFirstTroopLine = 25;
const char* const kTroopNames[kTroopRows] = {
    "\xa8\x42\xa7\x4c",  // 步兵
    "\xc3\x4d\xa7\x4c",  // 騎兵
    "\xa4\x7d\xc3\x4d",  // 弓騎
    "\xa9\xb8\xa7\x4c",  // 弩兵
    "\xa4\xf4\xad\x78",  // 水軍
    "\xa7\xf0\xab\xb0",  // 攻城
    "\xb4\xbc\xb2\xa4",  // 智略
    "\xbf\xd1\xb2\xa4",  // 謀略
    "\xb5\xa6\xb2\xa4",  // 策略
};
// The first and the last tactic of each troop row.
constexpr int kTacticRows[kTroopRows][2] = {{0, 2},   {3, 5},   {6, 8},   {9, 11}, {12, 14},
                                            {15, 18}, {19, 22}, {23, 26}, {27, 30}};

// The ability names around the chart.
struct AbilityLabel {
    const char* text;
    int x;
    int y;
    int colour;
};
// The names surround the point 496, 228: two lie 104 pixels left and right of it, two 96 pixels
// above and below.
constexpr AbilityLabel kAbilityNames[] = {
    {"\xb2\xce\xb2\x76", 496, 132, 6},   // 統率
    {"\xaa\x5a\xa4\x4f", 392, 228, 2},   // 武力
    {"\xb4\xbc\xa4\x4f", 496, 324, 4},   // 智力
    {"\xac\x46\xaa\x76", 600, 228, 25},  // 政治
};
const char* const kBiographyLabel = "\xa6\x43\xb6\xc7";  // 列傳
const char* const kTacticsLabel = "\xa7\x4c\xaa\x6b";    // 兵法
// The biography broken into lines of its box's width and cut after the
// last line the box holds: nothing of it is drawn past the box, so the box
// is all that a change of record has to redraw (a line drawn past it would
// stay on the screen under the next person's).
std::string FittedBiography(std::string text) {
    using Dlg = CPersonInfoDlg;
    const int glyph = CKeldText::FontSize(Dlg::kBiographyFont);
    // A byte counts as half a glyph wide, so a two-byte character takes a whole one; at font size
    // 16 that is 8 pixels per byte.
    const int lineBytes =
        (Dlg::kBiographyWidth - CKeldText::FontMargin(Dlg::kBiographyFont)) / (glyph / 2);
    // The division drops a partly fitting line: height 80 at font size 16 gives 5 lines.
    const int lines = Dlg::kBiographyHeight / glyph;
    WrapTextInPlace(&text, lineBytes, true, false);
    std::size_t from = 0;
    // Moves to the start of the last line that fits, which for 5 lines means passing 4 feeds. If
    // the feeds run out first, the text is short enough and returns whole.
    for (int line = 1; line < lines; ++line) {
        const std::size_t feed = text.find('\n', from);
        if (feed == std::string::npos) {
            return text;
        }
        from = feed + 1;
    }
    // The feed that ends the last fitting line is where the text is cut; without one there is
    // nothing after that line.
    std::size_t cut = text.find('\n', from);
    if (cut != std::string::npos) {
        // A carriage return before the feed belongs to the same line end and goes with it.
        if (cut > 0 && text[cut - 1] == '\r') {
            --cut;
        }
        text.erase(cut);
    }
    return text;
}

constexpr int kUsableColour = 7;
constexpr int kUnusableColour = 15;
constexpr int kButtonColours[] = {13, 7, 13, 7, 15, 0, 15, 0};

}  // namespace

CPersonInfoDlg::CPersonInfoDlg(const CGameData* record, const CKeldDataList* list)
    : CInfoDlg(g_personInfoLayout, list, record, kPersonInfoKind) {}

CPersonInfoDlg::~CPersonInfoDlg() {
    // The objects show this window's own members: the window goes first.
    if (GetSafeHwnd() != 0) {
        // Members are destroyed after this body and before the base class, so leaving this to the
        // base destructor would let visuals outlive radar_ and biography_, which they point to.
        DestroyWindow();
    }
}

CDIB* CPersonInfoDlg::GetItemImage(int id) {
    switch (id) {
        case kItemsId:
            return &itemsButton_;
        case kStatusId:
            return &statusButton_;
        case kTacticsId:
            return &tacticsButton_;
        default:
            return CInfoDlg::GetItemImage(id);
    }
}

// The items button alone has two texts, since ShowRecord disables it for a person without items;
// the page buttons ignore the enabled flag.
int CPersonInfoDlg::GetExplanationId(int item, bool enabled) {
    switch (item) {
        case kItemsId:
            return enabled ? kItemsEnabledExplanation : kItemsDisabledExplanation;
        case kStatusId:
            return kStatusExplanation;
        case kTacticsId:
            return kTacticsExplanation;
        default:
            return CInfoDlg::GetExplanationId(item, enabled);
    }
}

void CPersonInfoDlg::SetLinesGroup(int first, int count, std::uint32_t group) {
    for (int line = first; line < first + count; ++line) {
        for (const CKeldText* text : {GetLabel(line), GetValue(line)}) {
            // The group is kept on the visual object, not on the text, so the lines must already
            // have been created; a missing label, value or object is skipped.
            if (CVisualObject* object = text != nullptr ? FindObjectOf(text) : nullptr) {
                object->userFlags_ = group;
            }
        }
    }
}

// Both pages are laid out here over the same lower area, and the group given to each visual
// decides which page it belongs to. The chart and biography are members added by address, not
// objects made for the list.
void CPersonInfoDlg::BuildPanel() {
    CInfoDlg::BuildPanel();
    SetHeader(kPersonInfoTitle, kPersonInfoNameChars, kPersonInfoExtraChars, false, false);
    AddPicture(88, 76, 100, 1, kGroupAlways);
    AddFramePanel({360, 100, 806, 376}, 0, kGroupAlways);
    AddFramePanel({76, 384, 868, 608}, 1, kGroupStatus);
    AddFramePanel({76, 616, 500, 728}, 1, kGroupStatus);
    AddBlendedPicture(99, 168, 636, 1, kGroupStatus);
    AddFramePanel({76, 384, 612, 720}, 1, kGroupTactics);
    AddBlendedPicture(93, 168, 404, 1, kGroupTactics);
    AddPicture(89, 380, 120, 1, kGroupAlways);
    AddVisualObject(&radar_, 431, 156, 1, kGroupAlways);
    for (const AbilityLabel& name : kAbilityNames) {
        if (CVisualObject* object = AddText(name.text, name.x, name.y, 4, name.colour, 1,
                                            CKeldText::kCentre, kGroupAlways)) {
            static_cast<CKeldText*>(object->GetSprite())->SetOutlineColor(0);
        }
    }
    AddBlendedPicture(94, 431, 156, 1, kGroupAlways);

    // Room for all 34 lines comes first, then each table fills its own range, and only then can
    // SetLinesGroup find the visuals to mark.
    AllocateLines(kLineCount);
    CreateLines(kAbilityLines, 0, static_cast<int>(std::size(kAbilityLines)), kPersonInfoLineLayer);
    CreateLines(kStatusLines, kFirstStatusLine, static_cast<int>(std::size(kStatusLines)),
                kPersonInfoLineLayer);
    SetLinesGroup(kFirstStatusLine, static_cast<int>(std::size(kStatusLines)), kGroupStatus);
    CreateLines(kTroopLines.data(), kFirstTroopLine, kTroopRows, kPersonInfoLineLayer);
    SetLinesGroup(kFirstTroopLine, kTroopRows, kGroupTactics);

    AddVerticalRule(278, 404, 184, kGroupStatus);
    AddVerticalRule(454, 404, 184, kGroupStatus);
    AddVerticalRule(630, 404, 184, kGroupStatus);
    AddLineText(kBiographyLabel, 0, 96, 636, 4, CKeldText::kCentre, kPersonInfoLineLayer,
                kGroupStatus);
    // Laid out empty to fix box, colour and font; ShowRecord later supplies just the text and
    // alignment.
    biography_.LayoutText("", kBiographyWidth, kBiographyHeight, 7, kBiographyFont,
                          CKeldText::kLeft);
    AddVisualObject(&biography_, 180, 640, kTextLayer, kGroupStatus);
    AddLineText(kTacticsLabel, 0, 96, 404, 4, CKeldText::kCentre, kPersonInfoLineLayer,
                kGroupTactics);

    for (int r = 0; r < kTroopRows; ++r) {
        const int first = kTacticRows[r][0];
        // Both ends of a row are included, and x counts from the row's first tactic: tactic 17 in
        // row 5 (15 to 18) stands at x 298 + 72 * 2 = 442, y 412 + 32 * 5 = 572.
        for (int t = first; t <= kTacticRows[r][1]; ++t) {
            chips_[static_cast<std::size_t>(t)] =
                AddHeihouChip(t, kPersonInfoChipX + kChipStep * (t - first),
                              kTroopY + kTroopStep * r, kTextLayer, kGroupTactics);
        }
    }
}

int CPersonInfoDlg::CreateItems() {
    CInfoDlg::CreateItems();
    itemsButton_.CopyTextColours(kButtonColours);
    statusButton_.CopyTextColours(kButtonColours);
    // BuildPanel gives the visuals of both pages their layers without choosing between them, so
    // the page has to be applied here as well as on a click.
    SelectPage(page_);
    return 1;
}

// Every value other than kTacticsPage selects the status page.
void CPersonInfoDlg::SelectPage(int page) {
    page_ = page == kTacticsPage ? kTacticsPage : kStatusPage;
    const std::uint32_t shown = page_ == kTacticsPage ? kGroupTactics : kGroupStatus;
    BeginUpdate();
    // Collected first because SetLayer reorders the list, which must not happen while it is being
    // walked.
    std::vector<CVisualObject*> paged;
    for (CVisualObject* object : GetVisualObjectList()->GetObjects()) {
        if (object->userFlags_ == kGroupStatus || object->userFlags_ == kGroupTactics) {
            paged.push_back(object);
        }
    }
    // A hidden object's layer is negated; the list sorts by layer anew.
    for (CVisualObject* object : paged) {
        const bool show = object->userFlags_ == shown;
        // True only when the sign disagrees with the wanted state, so choosing the current page
        // again flips nothing. The sign can hide an object only if its layer is not 0.
        if ((object->layer_ < 0) == show) {
            object->Invalidate();
            object->SetLayer(-object->layer_);
            object->Invalidate();
        }
    }
    // Relies on the ids following the Page values: page 0 checks 1001 and page 1 checks 1002.
    CheckItem(kStatusId + page_);
    EndUpdate();
}

// Null also for indices 31 to 40, which are in range but stand in no row of kTacticRows.
CVisualObject* CPersonInfoDlg::GetChip(int tactic) const {
    return tactic >= 0 && tactic < kTacticCount ? chips_[static_cast<std::size_t>(tactic)]
                                                : nullptr;
}

void CPersonInfoDlg::ShowAbilities(const CPersonData& person) {
    for (int k = 0; k < 4; ++k) {
        const int base = person.GetBaseAbility(k);
        const int current = person.GetAbility(k);
        char text[32];
        // All three forms are six characters wide for a base up to 999 and a change up to 99, so
        // the centred numbers line up: base 80 and current 85 give " 80+ 5", current 72 gives "
        // 80- 8".
        if (current == base) {
            std::snprintf(text, sizeof text, "%3d   ", base);
        } else if (current > base) {
            std::snprintf(text, sizeof text, "%3d+%2d", base, current - base);
        } else {
            std::snprintf(text, sizeof text, "%3d-%2d", base, base - current);
        }
        SetValueText(k, text, CKeldText::kCentre);
    }
}

void CPersonInfoDlg::ShowChips(const CPersonData& person) {
    for (int t = 0; t < kTacticCount; ++t) {
        CVisualObject* object = chips_[static_cast<std::size_t>(t)];
        if (object == nullptr) {
            continue;
        }
        // The cast holds because chips_ is filled from AddHeihouChip alone.
        auto* chip = static_cast<CHeihouChip*>(object->GetSprite());
        const bool usable = person.CanUseTacticIndex(t);
        chip->SetColumnPhase(usable ? 0 : 1);
        chip->SetTextColour(usable ? kUsableColour : kUnusableColour);
        // The object is given the chip's new frame too, since the phase was changed on the chip
        // and not through the object.
        object->SetFrame(chip->GetFrame());
        object->Invalidate();
    }
}

void CPersonInfoDlg::ShowLargeFace(const CPersonData& person) {
    std::unique_ptr<CFaceDIB> face = CreatePersonLargeFaceDIB(&person, kFaceSet);
    if (largeFace_ == nullptr) {
        // The first face gets an object of its own; later faces only replace the sprite inside it.
        largeFace_ = AddOwned(face.release(), 94, 118, kFaceLayer, kGroupAlways);
        return;
    }
    if (face == nullptr) {
        // No picture: the last person's face must not stay.
        GetVisualObjectList()->RemoveObjects({largeFace_}, true);
        // Cleared so that the next person with a picture gets a new object instead of using the
        // removed one.
        largeFace_ = nullptr;
        return;
    }
    if (CDIB* old = largeFace_->DetachSprite()) {
        old->Release();
    }
    // The reference is taken while face still owns the picture; release() then hands over the
    // pointer without deleting it.
    face->AddRef();
    largeFace_->SetSprite(face.release());
}

// A record that is not a person returns 0 before anything changes, so shown_ and the display stay
// as they were and BeginUpdate is never left without its EndUpdate.
int CPersonInfoDlg::ShowRecord() {
    const CGameData* record = GetCurrentRecord();
    if (!IsRecordOf<CPersonData>(record)) {
        return 0;
    }
    const auto& person = static_cast<const CPersonData&>(*record);
    shown_ = record;
    BeginUpdate();
    SetNamePlateText(person.FullNameWithCourtesy());
    radar_.SetPerson(person, 1);
    // The chart was changed in place through the member, so its visual has to be found and
    // invalidated by hand; the biography below needs the same.
    if (CVisualObject* object = FindObjectOf(&radar_)) {
        object->Invalidate();
    }
    RefreshValues();
    ShowAbilities(person);
    biography_.SetText(FittedBiography(person.BiographyText()), CKeldText::kLeft);
    if (CVisualObject* object = FindObjectOf(&biography_)) {
        object->Invalidate();
    }
    for (int k = 0; k < kTroopRows; ++k) {
        SetLabelText(kFirstTroopLine + k, kTroopNames[k]);
    }
    ShowChips(person);
    ShowLargeFace(person);
    EnableItem(kItemsId, !person.Items().empty());
    EndUpdate();
    return 1;
}

platform::LRESULT CPersonInfoDlg::OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) {
    switch (static_cast<int>(wParam)) {
        case kItemsId:
            // Set before OnOK so that GetPressedId already gives the button's id when the window
            // ends; it is 0 until then.
            pressed_ = kItemsId;
            CKeldDlg::OnOK();
            return 1;
        case kStatusId:
            SelectPage(kStatusPage);
            return 1;
        case kTacticsId:
            SelectPage(kTacticsPage);
            return 1;
        default:
            return CInfoDlg::OnCommand(wParam, lParam);
    }
}
