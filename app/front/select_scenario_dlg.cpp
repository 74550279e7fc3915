/*
 * Reads the head blocks of up to 30 scenarios into a table of pages and lets the player pick one
 * by row. CreateItems loads the table once, then draws the current page's pictures, lays out its
 * buttons and places the visual objects; a page turn repeats only the drawing and layout.
 * LayoutScenarioButtons also sets the selected row, so it must run before anything that shows a
 * title, description or city owners. Pointer moves and focus changes both go through
 * SelectScenario, while a button command ends the run with the entry's own number. The page lives
 * in a file-level variable and so outlasts each dialog.
 */
#include "app/front/select_scenario_dlg.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <system_error>

#include "app/front/app_shared.h"
#include "app/front/front_end_layouts.h"
#include "app/front/front_end_looks.h"
#include "app/front/startup_button_looks.h"
#include "app/front/startup_text.h"
#include "framework/text_measure.h"
#include "framework/visual_object.h"
#include "game/messages/fixed_text_lookups.h"
#include "game/messages/message_engine.h"
#include "game/world/files/game_options.h"
#include "game/world/files/scenario_file.h"
#include "game/world/records/data_file_texts.h"
#include "game/world/records/fixed_texts.h"
#include "platform/service.h"
#include "platform/window/messages.h"

namespace {

constexpr std::uint8_t kTypeScenario = 3;
constexpr int kButtonStep = 42;
constexpr int kButtonTop = 180;
constexpr std::uint16_t kScenarioButtonWidths[CSelectScenarioDlg::kPageSize] = {
    488, 472, 472, 472, 472, 480, 496, 520, 544, 584};

// The items and the record are static because the base constructor is given the record's address.
// The lambda fills the items once, before the record is built from them: rows 0 to 9 get ids 1000
// to 1009 and tops 180, 222 and so on to 558, then the back button gets id 1010.
LayoutRecord& ScenarioLayout() {
    static LayoutItem items[CSelectScenarioDlg::kPageSize + 1] = {};
    static const bool made = [] {
        for (int i = 0; i < CSelectScenarioDlg::kPageSize; ++i) {
            items[i] = MakeLayoutItem(
                kButtonFlags, kTypeScenario, 0, CSelectScenarioDlg::kFirstButtonId + i, 0,
                kButtonTop + kButtonStep * i, kScenarioButtonWidths[i], kButtonHeight);
        }
        items[CSelectScenarioDlg::kPageSize] = MakeLayoutItem(
            kButtonFlags, kTypeCommand, 0, CSelectScenarioDlg::kBackId, 856, 672, 104, 56);
        return true;
    }();
    static_cast<void>(made);
    static LayoutRecord record =
        FullScreenLayout(CSelectScenarioDlg::kLayoutId, CKeldDlg::kStylePopup, items,
                         FrontEndCaptions(CSelectScenarioDlg::kLayoutId));
    return record;
}

// "FlagData" bit 1: an ending has been seen, and the extra scenarios are
// offered.
constexpr std::int32_t kExtraScenarioFlag = 0x2;
// The head block: the start day counter and the owners of the cities.
constexpr std::size_t kStartDayOffset = 24;
// One byte per city starts here, so city 0 is byte 32 and city 49 is byte 81.
constexpr std::size_t kOwnerOffset = 32;
constexpr int kDaysPerYear = 360;
constexpr int kDaysPerMonth = 30;
constexpr int kMonthsPerYear = 12;

constexpr int kTitleByteWidth = 12;
constexpr int kTitleHeight = 24;
constexpr int kDescriptionByteWidth = 8;
constexpr int kDescriptionLineHeight = 20;
constexpr int kScenarioCaptionColour = 22;
constexpr int kScenarioCaptionX = 100;
constexpr int kYearCaptionX = 52;
constexpr int kYearCaptionY = 10;

constexpr int kScenarioDescriptionX = 602;
constexpr int kScenarioDescriptionY = 478;
constexpr int kScenarioDescriptionLayer = 11;
constexpr int kScenarioMapX = 456;
constexpr int kScenarioMapY = 136;

struct ScenarioPicture {
    std::int32_t id;
    int x;
    int y;
    int layer;
};
constexpr ScenarioPicture kScenarioPictures[] = {
    {3639, 448, 48, 0}, {3722, 552, 432, 10}, {3723, 0, 120, 2}, {3725, 512, 96, 2}};

// The page row: its tab texts and frame, and where the tabs stand for two
// pages and for three.
constexpr int kTabTexts[CSelectScenarioDlg::kMaxPages] = {35, 36, 49};
constexpr int kTabSuffix = 48;
constexpr std::int32_t kTabFrame = 3724;
constexpr ChoicePoint kTwoTabs[] = {{36, 120}, {206, 120}};
constexpr ChoicePoint kThreeTabs[] = {{36, 120}, {168, 120}, {300, 120}};

// May name a page the next visit does not have, since the third page is optional; CreateItems
// lowers it once the page count is known.
int g_currentPage = 0;

bool ExtraScenariosOffered() {
    return (platform::Service<IGameOptions>::Get().Get(GameOption::kFlagData) &
            kExtraScenarioFlag) != 0;
}

// Why scenario n cannot be chosen: its file, named with its folder as the
// boxes of the other data files the game cannot read name theirs.
std::string UnreadableScenarioText(int n) {
    const std::filesystem::path file(ScenarioFileName(n));
    return ScenarioUnreadableText(file.parent_path(), file.filename().string());
}

}  // namespace

// The day counter is two bytes, low byte first, counted from the start of kFirstYear in years of
// 360 days. Bytes 0x90 and 0x01 make day 400, and 400 / 360 gives kFirstYear + 1. A head too short
// to hold both bytes gives kFirstYear.
int ScenarioEntry::StartYear() const {
    if (head.size() < kStartDayOffset + 2) {
        return kFirstYear;
    }
    const int days = head[kStartDayOffset] | head[kStartDayOffset + 1] << 8;
    return days / kDaysPerYear + kFirstYear;
}

// Counts whole 30-day months and drops the full years: day 400 is 13 months in, 13 % 12 is 1, and
// adding 1 gives month 2. A short head gives month 1, matching the fallback of StartYear.
int ScenarioEntry::StartMonth() const {
    if (head.size() < kStartDayOffset + 2) {
        return 1;
    }
    const int days = head[kStartDayOffset] | head[kStartDayOffset + 1] << 8;
    return days / kDaysPerMonth % kMonthsPerYear + 1;
}

int ScenarioEntry::Owner(int city) const {
    const std::size_t at = kOwnerOffset + static_cast<std::size_t>(city);
    // A negative city has already wrapped to a huge offset here, which is harmless because this
    // test rejects it before the head is read. Heads that end early give -1 for the cities they do
    // not reach.
    if (city < 0 || city >= CStartupCityMap::kCityCount || at >= head.size()) {
        return -1;
    }
    // Owner bytes of kCityCount or more are no valid index, so they become -1 as well; a byte of
    // 255 reads as no owner.
    return head[at] < CStartupCityMap::kCityCount ? head[at] : -1;
}

bool CSelectScenarioDlg::IsExtraScenario(int n) {
    return std::ranges::find(kExtraScenarios, n) != std::end(kExtraScenarios);
}

int CSelectScenarioDlg::GetCurrentPage() {
    return g_currentPage;
}

// Clamps to the most pages there can be, not to the pages now present, as those are known only
// after the entries are loaded.
void CSelectScenarioDlg::SetCurrentPage(int page) {
    g_currentPage = std::clamp(page, 0, kMaxPages - 1);
}

CSelectScenarioDlg::CSelectScenarioDlg() : CStartupDlg(&ScenarioLayout(), 1) {}

CSelectScenarioDlg::~CSelectScenarioDlg() {
    // The window goes while the pictures its objects show are still here.
    if (GetSafeHwnd() != 0) {
        DestroyWindow();
    }
}

// Pages lie one after another in a flat array, so page 1, row 3 is slot 13. at() throws only
// outside the whole array: row 10 of page 0 would quietly reach page 1, so the row must be checked
// beforehand, as IsListed does.
ScenarioEntry& CSelectScenarioDlg::Entry(int page, int index) {
    return entries_.at(static_cast<std::size_t>(page * kPageSize + index));
}

const ScenarioEntry& CSelectScenarioDlg::GetEntry(int page, int index) const {
    return entries_.at(static_cast<std::size_t>(page * kPageSize + index));
}

CKeldText2Btn& CSelectScenarioDlg::GetButton(int id) {
    return buttons_.at(static_cast<std::size_t>(id - kFirstButtonId));
}

// Checks the row range before the lookup, so callers may pass an index derived from any id. It
// looks at the current page only.
bool CSelectScenarioDlg::IsListed(int index) const {
    if (index < 0 || index >= kPageSize) {
        return false;
    }
    const ScenarioEntry& entry = GetEntry(g_currentPage, index);
    return entry.valid != 0 || entry.damaged != 0;
}

CSprite* CSelectScenarioDlg::GetTitlePicture(int index) const {
    if (!IsListed(index)) {
        return nullptr;
    }
    return const_cast<CSprite*>(&titles_[static_cast<std::size_t>(index)]);
}

CSprite* CSelectScenarioDlg::GetDescriptionPicture(int index) const {
    if (!IsListed(index)) {
        return nullptr;
    }
    return const_cast<CSprite*>(&descriptions_[static_cast<std::size_t>(index)]);
}

// Hands out the dialog's own button members, so the pictures live exactly as long as the dialog;
// ids it does not know go to the base class.
CDIB* CSelectScenarioDlg::GetItemImage(int id) {
    if (id >= kFirstButtonId && id < kFirstButtonId + kPageSize) {
        return &GetButton(id);
    }
    if (id == kBackId) {
        return &back_;
    }
    return CStartupDlg::GetItemImage(id);
}

// Packs the scenarios found towards the top of each page, so a row index is not a scenario number.
// With the extras locked and the other files readable, page 1 holds 10, 11, 13, 15 and 18 in rows
// 0 to 4. Code that needs the number must take it from the entry.
void CSelectScenarioDlg::LoadScenarioEntries() {
    for (ScenarioEntry& entry : entries_) {
        entry = ScenarioEntry{};
    }
    pageCount_ = 2;
    const bool extras = ExtraScenariosOffered();
    for (int page = 0; page < kMaxPages; ++page) {
        int next = 0;
        for (int n = page * kPageSize; n < (page + 1) * kPageSize; ++n) {
            if (!extras && IsExtraScenario(n)) {
                continue;
            }
            // The slot is only claimed by ++next further down. A scenario without a file leaves
            // next as it is, and the following number reuses the same slot.
            ScenarioEntry& entry = Entry(page, next);
            if (!ReadScenarioHead(&entry.head, n)) {
                entry.head.clear();
                // A file that is there but cannot be read is listed as
                // damaged, so the player does not take it for one never
                // installed.
                std::error_code error;
                // The error_code overload does not throw; when the check itself fails it returns
                // false, and the scenario is treated as absent.
                if (!std::filesystem::exists(ScenarioFileName(n), error)) {
                    continue;
                }
                entry.damaged = 1;
            } else {
                SetStringToMessage2N(entry.name, n);
                SetStringToMessage2N1(entry.description, n);
                entry.valid = 1;
            }
            entry.number = n;
            ++next;
            // One listed entry on the last page is enough to offer its tab, even a damaged one.
            // The first two pages count even when they are empty.
            if (page == 2) {
                pageCount_ = 3;
            }
        }
    }
}

// Redraws all ten title and description pictures for the current page. The sprites are reused from
// page to page, so rows without an entry must be drawn too, or the last page's picture would stay
// in them.
void CSelectScenarioDlg::BuildScenarioSprites() {
    for (int i = 0; i < kPageSize; ++i) {
        const std::size_t n = static_cast<std::size_t>(i);
        const ScenarioEntry& entry = GetEntry(g_currentPage, i);
        CKeldText title;
        CKeldText description;
        if (entry.valid == 0 && entry.damaged == 0) {
            // A picture of no size shows nothing.
            MakeTextPicture(titles_[n], title, 0, 0);
            MakeTextPicture(descriptions_[n], description, 0, 0);
            continue;
        }
        // A damaged scenario has no date or name to show: its title is its
        // row's word, and its description says why it cannot be chosen.
        const std::string titleText =
            entry.damaged != 0
                ? std::string(FixedTextOf(FixedTextId::kScenarioDamaged))
                : ScenarioDateLine(entry.StartYear(), entry.StartMonth(), entry.name);
        const std::string descriptionText =
            entry.damaged != 0 ? UnreadableScenarioText(entry.number) : entry.description;
        // Allows 12 pixels for each byte of the text, so a title of 20 bytes gets a picture 240
        // pixels wide.
        const int titleWidth = kTitleByteWidth * static_cast<int>(titleText.size());
        title.LayoutText(titleText, titleWidth, kTitleHeight, kTitleColour, 0, CKeldText::kCentre);
        title.SetOutlineColor(kTitleOutline);
        MakeTextPicture(titles_[n], title, titleWidth, kTitleHeight);

        // The picture is sized to its text: 8 pixels for each unit of measured width and 20 for
        // each line, so three lines make it 60 pixels high.
        const int width = kDescriptionByteWidth * GetTextWidthChars(descriptionText, true);
        const int height = kDescriptionLineHeight * CountTextLines(descriptionText);
        description.SetLineSpacing(kDescriptionLineSpacing);
        description.LayoutTextPlain(descriptionText, width, height, kDescriptionColour, 1,
                                    CKeldText::kCentre);
        MakeTextPicture(descriptions_[n], description, width, height);
    }
}

// Sets every button of the page afresh, as the same ten serve all pages: damaged rows are shown
// but disabled, empty ones hidden, valid ones enabled. It then selects the first valid row, which
// the callers rely on when they show the title, description and owners.
void CSelectScenarioDlg::LayoutScenarioButtons() {
    const bool extras = ExtraScenariosOffered();
    int first = -1;
    for (int i = 0; i < kPageSize; ++i) {
        const int id = kFirstButtonId + i;
        const ScenarioEntry& entry = GetEntry(g_currentPage, i);
        CKeldText2Btn& button = GetButton(id);
        if (entry.damaged != 0) {
            ShowItem(id);
            button.SetText(FixedTextOf(FixedTextId::kScenarioDamaged), kScenarioCaptionColour, 0,
                           kButtonFill);
            button.SetCaptionPosition(kScenarioCaptionX, CKeldTextBtn::kCentredCaption);
            // Clears the year a valid scenario may have left on this button on another page.
            button.SetSecondText(kYearCaptionX, kYearCaptionY, "", kScenarioCaptionColour, 1);
            EnableItem(id, false);
            continue;
        }
        if (entry.valid == 0 || (!extras && IsExtraScenario(entry.number))) {
            HideItem(id);
            button.SetText("", kScenarioCaptionColour, 0, kButtonFill);
            button.SetSecondText(kYearCaptionX, kYearCaptionY, "", kScenarioCaptionColour, 1);
            EnableItem(id, false);
            continue;
        }
        ShowItem(id);
        button.SetText(entry.name, kScenarioCaptionColour, 0, kButtonFill);
        button.SetCaptionPosition(kScenarioCaptionX, CKeldTextBtn::kCentredCaption);
        char year[32];
        std::snprintf(year, sizeof year, "%d%s", entry.StartYear(), kYear);
        button.SetSecondText(kYearCaptionX, kYearCaptionY, year, kScenarioCaptionColour, 1);
        EnableItem(id, true);
        if (CVisualObject* object = GetItemVisual(id)) {
            object->Invalidate();
        }
        if (first < 0) {
            first = i;
        }
    }
    // With no valid row the selection is still 0, so it can index the picture arrays at any time.
    // Row 0 may then be damaged or empty, and SelectedOwners allows for that.
    selected_ = first < 0 ? 0 : first;
}

// Gives -1 for every city unless the selected entry is valid, so a damaged or empty row clears the
// map instead of leaving the previous owners on it.
std::array<std::int32_t, CStartupCityMap::kCityCount> CSelectScenarioDlg::SelectedOwners() const {
    std::array<std::int32_t, CStartupCityMap::kCityCount> owners{};
    const ScenarioEntry& entry = GetEntry(g_currentPage, selected_);
    for (int city = 0; city < CStartupCityMap::kCityCount; ++city) {
        owners[static_cast<std::size_t>(city)] = entry.valid != 0 ? entry.Owner(city) : -1;
    }
    return owners;
}

// The order matters: the entries give the page count, the page count limits the page, and the page
// decides the pictures and buttons. Only after that is selected_ set for the objects added below.
int CSelectScenarioDlg::CreateItems() {
    SetTitleText(FormatMessageText(static_cast<std::uint32_t>(kTitleMessage)));
    SetDefaultExplanation(kExplanationMessage);
    CStartupDlg::CreateItems();

    LoadScenarioEntries();
    // A page kept from an earlier visit that no longer exists.
    g_currentPage = std::min(g_currentPage, pageCount_ - 1);
    BuildScenarioSprites();
    LayoutScenarioButtons();

    for (std::size_t i = 0; i < std::size(kScenarioPictures); ++i) {
        pictures_[i].SetImage(kScenarioPictures[i].id);
        pictures_[i].SetDrawFlags(kStartupButtonDrawFlags);
    }
    AddVisualObject(&pictures_[0], kScenarioPictures[0].x, kScenarioPictures[0].y,
                    kScenarioPictures[0].layer, 0);
    const auto owners = SelectedOwners();
    ownerMap_.Setup(this, owners.data(), kScenarioMapX, kScenarioMapY, 0,
                    platform::Service<IGameOptions>::Get().TestEndingMark(0) ? 1 : 0);
    AddVisualObject(&pictures_[1], kScenarioPictures[1].x, kScenarioPictures[1].y,
                    kScenarioPictures[1].layer, 0);
    // The object is kept so that ShowSelected can later give it another row's sprite instead of
    // adding a new object.
    descriptionObject_ =
        AddVisualObject(&descriptions_[static_cast<std::size_t>(selected_)], kScenarioDescriptionX,
                        kScenarioDescriptionY, kScenarioDescriptionLayer, 0);
    AddVisualObject(&pictures_[2], kScenarioPictures[2].x, kScenarioPictures[2].y,
                    kScenarioPictures[2].layer, 0);

    // These hold pointers into tabTexts and suffix, which must therefore outlive the Build call.
    // All three tabs are filled in, though Build reads only the first pageCount_ of them.
    const char* mainTexts[kMaxPages];
    const char* suffixes[kMaxPages];
    std::string tabTexts[kMaxPages];
    const std::string suffix(StartupText(kTabSuffix));
    for (int i = 0; i < kMaxPages; ++i) {
        tabTexts[i] = StartupText(kTabTexts[i]);
        mainTexts[i] = tabTexts[i].c_str();
        suffixes[i] = suffix.c_str();
    }
    pageRow_.Build(GetVisualObjectList(), mainTexts,
                   pageCount_ == kMaxPages ? kThreeTabs : kTwoTabs, kTabFrame, g_currentPage,
                   pageCount_, suffixes);

    AddVisualObject(&pictures_[3], kScenarioPictures[3].x, kScenarioPictures[3].y,
                    kScenarioPictures[3].layer, 0);
    titleObject_ = AddVisualObject(&titles_[static_cast<std::size_t>(selected_)], kTitleX, kTitleY,
                                   kTitleLayer, 0);
    DressStartupBackButton(back_);
    SetExtraFigure(1);
    return 1;
}

// Gives the two kept objects the selected row's pictures and refreshes the map. It must also run
// after a page turn that leaves the row index unchanged, because the entry behind that index is
// then another one.
void CSelectScenarioDlg::ShowSelected() {
    const std::size_t n = static_cast<std::size_t>(selected_);
    for (auto [object, sprite] : {std::pair<CVisualObject*, CDIB*>{titleObject_, &titles_[n]},
                                  {descriptionObject_, &descriptions_[n]}}) {
        if (object != nullptr) {
            // The old picture's place and the new one's.
            object->Invalidate();
            object->SetSprite(sprite);
            object->Invalidate();
        }
    }
    const auto owners = SelectedOwners();
    ownerMap_.Update(owners.data());
}

void CSelectScenarioDlg::SelectScenario(int id) {
    const int index = id - kFirstButtonId;
    // A damaged row takes no press, but pointing at it shows why.
    if (!IsListed(index) || IsItemShown(id) == 0 || index == selected_) {
        return;
    }
    BeginUpdate();
    selected_ = index;
    ShowSelected();
    EndUpdate();
}

void CSelectScenarioDlg::FocusItemEnter() {
    // The base class goes first, and the focused id is read only after it has done its part.
    CStartupDlg::FocusItemEnter();
    SelectScenario(GetFocusItemId());
}

platform::LRESULT CSelectScenarioDlg::OnMessage(std::uint32_t message, platform::WPARAM wParam,
                                                platform::LPARAM lParam) {
    // Without a window there is nothing to hit-test, so the message goes straight to the base
    // class.
    if (GetSafeHwnd() == 0) {
        return CStartupDlg::OnMessage(message, wParam, lParam);
    }
    // The page row is tested in view coordinates, so the view's corner is added: a pointer at x 40
    // in a view whose left is 100 tests x 140.
    const int x = platform::LParamX(lParam) + GetViewRect().left;
    const int y = platform::LParamY(lParam) + GetViewRect().top;
    if (message == platform::WM_MOUSEMOVE) {
        // Passing true also recolours the tab under the pointer. Off the tabs the result is -1,
        // which brings back the general explanation.
        const int tab = pageRow_.HitTest(x, y, true);
        SetExplanation(tab >= 0 && tab < kMaxPages ? kTabExplanations[tab] : kExplanationMessage,
                       1);
        const platform::LRESULT result = CStartupDlg::OnMessage(message, wParam, lParam);
        SelectScenario(ItemIdAt(lParam));
        return result;
    }
    // Click is true only when another tab was chosen; a release on the current tab or elsewhere
    // falls through to the base class.
    if (message == platform::WM_LBUTTONUP && pageRow_.Click(x, y)) {
        BeginUpdate();
        // The page is set first because the calls below read it. The layout then picks the row
        // that gets the focus, and ShowSelected is called directly because SelectScenario would
        // ignore a row that is already selected.
        g_currentPage = pageRow_.GetSelected();
        BuildScenarioSprites();
        LayoutScenarioButtons();
        SetFocusItem(kFirstButtonId + selected_);
        ShowSelected();
        EndUpdate();
        return 0;
    }
    return CStartupDlg::OnMessage(message, wParam, lParam);
}

void CSelectScenarioDlg::OnClose() {
    SetResult(kBackResult);
    CKeldDlg::OnOK();
}

platform::LRESULT CSelectScenarioDlg::OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) {
    const int id = static_cast<int>(platform::LowWord(wParam));
    if (id >= kFirstButtonId && id < kFirstButtonId + kPageSize) {
        // The button id only gives a row; the result is the entry's number. With the extras locked
        // and every other file readable, row 2 of page 1 returns 13, not 12. A damaged or empty
        // row is consumed without ending the run.
        const ScenarioEntry& entry = GetEntry(g_currentPage, id - kFirstButtonId);
        if (entry.valid != 0) {
            SetResult(entry.number);
            CKeldDlg::OnOK();
        }
        return 1;
    }
    if (id == kBackId) {
        OnClose();
        return 1;
    }
    return CStartupDlg::OnCommand(wParam, lParam);
}

int RunScenarioChooser() {
    CSelectScenarioDlg dialog;
    dialog.DoModal();
    // However the chooser ended, the view behind loses its extra figure.
    dialog.SetExtraFigure(0);
    return dialog.GetResult();
}
