/*
 * Runs the modal editor for one officer: it loads a person's registered record, or sets defaults
 * for a new one, shows it and lets the player change it. Edits are written into the one record
 * that EditedOfficer() returns, which outlives the dialog, so the player can leave to choose a
 * face and come back without losing them. The constructor prepares the record, CreateItems fills
 * the window from it, and OnCommand sends each click to a method that updates the record first and
 * the display after. The dialog itself keeps values worked out from the record and the person
 * table: the parent, the birth year of the eldest child, the tactic points left and the scenario
 * start years. Callers learn how the dialog ended from its result code.
 */
#include "app/front/make_new_bushou_dlg.h"

#include <cstdio>
#include <vector>

#include "app/front/front_end_layouts.h"
#include "app/front/front_end_looks.h"
#include "app/front/new_officer_rules.h"
#include "app/front/startup_text.h"
#include "framework/visual_object_list.h"
#include "game/messages/message_engine.h"
#include "game/storage/byte_cursor.h"
#include "game/world/files/media_manager_service.h"
#include "game/world/files/scenario_file.h"
#include "game/world/lists/person_list.h"
#include "game/world/records/heihou_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/scenario_info.h"
#include "game/world/records/touroku_person_data.h"
#include "game/world/records/world_tables.h"
#include "platform/service.h"
#include "ui/dialogs/calc_dlg.h"
#include "ui/dialogs/message_api.h"
#include "ui/dialogs/retsuden_dlg.h"
#include "ui/lists/list_kinds.h"
#include "ui/lists/list_picks.h"
#include "ui/pictures/face_cache.h"
#include "ui/pictures/radar_picture.h"
#include "ui/text/wrap_text.h"

namespace {

using Dlg = CMakeNewBushouDlg;

constexpr std::uint32_t kDrawFlags = 64;
constexpr int kTextColour = 7;
constexpr int kTextOutline = 0;
constexpr std::int32_t kTitleMessage = 8437;
constexpr std::int32_t kDefaultMessage = 8030;
constexpr std::int32_t kEmptyNameMessage = 8048;
constexpr std::int32_t kParentPrompt = 8034;
constexpr std::int32_t kPartnerPrompt = 8038;
constexpr std::int32_t kLeaveQuestion = 7415;
constexpr std::int32_t kTooEarlyMessage = 7421;
constexpr std::int32_t kTooLateMessage = 7422;
constexpr int kRefusalSound = 165;
constexpr int kUnlimitedSound = 146;
constexpr int kParentGap = 14;
constexpr int kChildGap = 13;
// The index is the row on screen; the value is the number handed to ReadScenarioHead. The same
// index is used for startYears_ and titles_.
constexpr int kScenarioNumbers[Dlg::kScenarioCount] = {0, 3, 6, 8, 9};
// Both ends belong to the range; persons numbered 650 to 699 are offered neither as parent nor as
// partner.
constexpr int kFirstPresetFamily = 650;
constexpr int kLastPresetFamily = 699;
// The age of 90 still shows as a number; the text takes over from 91.
constexpr int kAgeDead = 90;
constexpr std::int32_t kSliderPicture = 3716;
constexpr std::uint8_t kPersonPageCodes[] = {9, 165, 91, 27, 28, 29, 30, 162, 96};

// Code page 950 bytes; each line shows the text it holds.
constexpr char kOfficer[] = "\xaaZ\xb1N";          // 武將
constexpr char kLeadership[] = "\xb2\xce\xb2v";    // 統率
constexpr char kWar[] = "\xaaZ\xa4O";              // 武力
constexpr char kIntelligence[] = "\xb4\xbc\xa4O";  // 智力
// Split in two because a hex escape takes in every hex digit that follows: "\xacF" would be read
// as one escape, not as a byte and an F.
constexpr char kPolitics[] =
    "\xac"
    "F\xaav";                                        // 政治
constexpr char kFamily[] = "\xa9m";                  // 姓
constexpr char kGiven[] = "\xa6W";                   // 名
constexpr char kStyle[] = "\xa6r";                   // 字
constexpr char kSex[] = "\xa9\xca\xa7O";             // 性別
constexpr char kBirth[] = "\xa5\xcd\xa6~";           // 生年
constexpr char kParents[] = "\xa4\xf7\xa5\xc0";      // 父母
constexpr char kTacticsLabel[] = "\xa7L\xaak";       // 兵法
constexpr char kParentsPage[] = "\xc2\xf9\xbf\xcb";  // 雙親
// The order must match the row order of kRowStarts, kTacticPictures and kTacticOutlines. In the
// first entry the letter B is written as \x42, since a plain B straight after \xa8 would be read
// as part of that escape.
constexpr const char* kCategories[kTacticCategoryCount] = {
    "\xa8\x42\xa7L",     // 步兵
    "\xc3M\xa7L",        // 騎兵
    "\xa4}\xc3M",        // 弓騎
    "\xa9\xb8\xa7L",     // 弩兵
    "\xa4\xf4\xadx",     // 水軍
    "\xa7\xf0\xab\xb0",  // 攻城
    "\xb4\xbc\xb2\xa4",  // 智略
    "\xbf\xd1\xb2\xa4",  // 謀略
    "\xb5\xa6\xb2\xa4",  // 策略
};
// The index here is the one GetBaseAbility and SetBaseAbility take, and also the offset of the
// ability's button from kFirstAbilityButton.
constexpr const char* kAbilityNames[4] = {kLeadership, kWar, kIntelligence, kPolitics};
constexpr int kAbilityColours[4] = {6, 2, 4, 25};
constexpr int kAbilityY[4] = {113, 158, 202, 246};

// The first tactic of each row and the row after the last.
constexpr int kRowStarts[kTacticCategoryCount + 1] = {0, 3, 6, 9, 12, 15, 19, 23, 27, 31};

// Finds the row by walking up until the next row's start lies beyond the tactic. Tactic 18 passes
// the starts 3, 6, 9, 12 and 15, stops at 19 and gives row 5. The tactic must be below 31, as the
// end value of the table is what stops the walk in the last row.
int RowOf(int tactic) {
    int row = 0;
    while (tactic >= kRowStarts[row + 1]) {
        ++row;
    }
    return row;
}

struct NewOfficerPicture {
    std::int32_t id;
    int x, y, layer;
    std::uint32_t flags;
};
// ShowPictures puts entry i into pictures_[i], so pictures_ needs at least as many elements as
// there are rows here.
constexpr NewOfficerPicture kNewOfficerPictures[] = {
    {3707, 653, 95, 0, 64},      {3711, 767, 104, 0, 64}, {3712, 666, 594, 0, 64},
    {3709, 32, 548, 0, 64},      {3709, 341, 548, 0, 64}, {3706, 8, 88, 0, 64},
    {3710, 429, 96, 0, 64},      {3708, 56, 280, 0, 64},  {3713, 65, 98, 0, 0},
    {3714, 227, 163, 2, 0x6602}, {3715, 65, 398, 0, 64},  {3717, 221, 395, 0, 64},
    {3717, 662, 128, 0, 64},
};

// Colour sets of the buttons by state index 0..7.
using Colours = int[8];
// kLooks pairs these sets: kA, kC, kF and kI colour the captions, the others their outlines.
constexpr Colours kA = {7, 7, 7, 7, 15, 0, 15, 0};
constexpr Colours kB = {9, 9, 0, 0, 0, 2, 0, 2};
constexpr Colours kC = {13, 7, 13, 7, 15, 0, 15, 0};
constexpr Colours kD = {0, 16, 20, 16, 0, 7, 0, 7};
constexpr Colours kE = {0, 17, 21, 17, 0, 7, 0, 7};
constexpr Colours kF = {13, 7, 13, 7, 15, 0, 15, 0};
constexpr Colours kG = {19, 19, 19, 19, 0, 7, 0, 7};
constexpr Colours kH = {21, 21, 0, 7, 0, 7, 0, 7};
constexpr Colours kI = {13, 7, 7, 7, 15, 0, 15, 0};
constexpr Colours kJ = {0, 20, 20, 20, 0, 7, 0, 7};
constexpr Colours kK = {0, 21, 21, 21, 0, 7, 0, 7};

// SetupButtons tests only the explanation field: when it is negative, neither of the two
// explanation ids is set on the button.
struct ButtonLook {
    int id;
    std::int32_t picture;
    int marginX, marginY;  // -1: the caption stays centred
    const int* text;
    const int* outline;
    std::int32_t explanation;
    std::int32_t disabledExplanation;
};
// The id less kFirstAbilityButton is the index into buttons_, so a new row needs an element there
// as well. The last number differs from the one before it only where a disabled button has its own
// help text, as in rows 1019 and 1023.
constexpr ButtonLook kLooks[] = {
    {1000, 3685, 7, 14, kA, kB, 8295, 8295},        {1001, 3686, 7, 14, kA, kB, 8296, 8296},
    {1002, 3687, 7, 14, kA, kB, 8297, 8297},        {1003, 3688, 7, 14, kA, kB, 8298, 8298},
    {1004, 3684, 7, 14, kA, kB, 8031, 8031},        {1005, 3672, 15, 14, kC, kD, 8275, 8275},
    {1006, 3680, 13, 14, kC, kE, 8275, 8275},       {1007, 3693, 7, 14, kF, kG, 8039, 8039},
    {1008, 3692, 5, 14, kF, kG, 8040, 8040},        {1009, 3692, 5, 14, kF, kG, 8041, 8041},
    {1010, 3692, 5, 14, kF, kG, 8042, 8042},        {1011, 3694, 5, 14, kF, kG, 8043, 8043},
    {1012, 3693, 7, 14, kF, kG, 8044, 8044},        {1013, 3692, 5, 14, kF, kG, 8045, 8045},
    {1014, 3692, 5, 14, kF, kG, 8046, 8046},        {1015, 3694, 5, 14, kF, kG, 8047, 8047},
    {1016, 3667, -1, -1, nullptr, nullptr, -1, -1}, {1017, 3668, -1, -1, nullptr, nullptr, -1, -1},
    {1018, 3676, 7, 14, kA, kB, 8033, 8033},        {1019, 3704, 7, 14, kA, kH, 8037, 8291},
    {1020, 3676, 7, 14, kA, kB, 8036, 8036},        {1021, 3704, 7, 14, kA, kH, 8293, 8293},
    {1022, 3676, 7, 14, kA, kB, 8294, 8294},        {1023, 3625, -1, -1, kI, kJ, 8049, 8317},
    {1024, 3626, -1, -1, kI, kK, 8050, 8050},
};

// Pictures of the tactic rows: first, middle, last.
constexpr std::int32_t kTacticPictures[kTacticCategoryCount][3] = {
    {3678, 3677, 3679}, {3690, 3689, 3691}, {3690, 3689, 3691},
    {3674, 3673, 3675}, {3702, 3701, 3703}, {3696, 3695, 3697},
    {3670, 3669, 3671}, {3682, 3681, 3683}, {3699, 3698, 3700}};
constexpr int kTacticOutlines[kTacticCategoryCount] = {23, 21, 21, 19, 9, 19, 23, 11, 20};
constexpr std::uint32_t kTacticPhases = 0x55443210;
constexpr std::uint32_t kTacticFill = 0x80101010u;

// Gives a reference, not a copy, so what one method writes is what the next one reads.
CTourokuPersonData& Officer() {
    return EditedOfficer();
}

// The format must take exactly one int. snprintf cuts the text to the buffer instead of running
// over it; "%3d" with 65 gives " 65".
std::string FormatNumber(const char* format, int value) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string YearLabel(int year) {
    return FormatNumber("%3d", year) + kYear + std::string(StartupText(50));
}

// Reads through the pointer without a check, so callers test IsValidData first.
bool IsPresetFamily(const CPersonData* person) {
    const int n = person->GetPersonNumber();
    return n >= kFirstPresetFamily && n <= kLastPresetFamily;
}

}  // namespace

CMakeNewBushouDlg::CMakeNewBushouDlg(int personNumber, int mode)
    : CStartupDlg(&NewOfficerLayout(), 1), mode_(mode) {
    CTourokuPersonData& officer = Officer();
    // On the way back from the face choice the shared record already holds the player's edits.
    // Loading the registered record again would overwrite them, and the unlimited flag would be
    // worked out anew.
    if (mode != kBackFromFaces) {
        const CPersonData* person = GetPersonData(personNumber);
        CTourokuPersonData* record = person != nullptr ? person->GetRegisteredRecord() : nullptr;
        if (record != nullptr) {
            officer.CopyFrom(*record);
            officer.SetIndex(record->GetIndex());
        }
        // One category with 900 or more experience is enough to lift the limits. The flag is
        // written in either case, so a value left by an officer edited earlier does not carry
        // over.
        int unlimited = 0;
        for (int c = 0; c < kTacticCategoryCount; ++c) {
            unlimited |= officer.GetCategoryExp(c) >= 900 ? 1 : 0;
        }
        SetEditorUnlimitedFlag(unlimited);
    }
    if (mode == kNewOfficer) {
        SetNewOfficerDefaults(officer);
    }
    // Searches the person table for valid persons whose parent is this officer and lowers
    // childBound_ to the earliest birth year found. Children born in 190 and 185 give 185. Without
    // children it keeps its starting value. StepBirthYear uses it as the upper limit.
    parent_ = officer.GetParent();
    for (int n = 0; n < kPersonCount; ++n) {
        const CPersonData* person = GetPersonData(n);
        if (IsValidData(person) && person->GetParentNumber() == personNumber &&
            person->GetBirthYear() < childBound_) {
            childBound_ = person->GetBirthYear();
        }
    }
    // Counted after the record has been loaded or set to defaults, because the tactic buttons
    // built in CreateItems are enabled by this number.
    points_ = RemainingTacticPoints(officer);
}

CMakeNewBushouDlg::~CMakeNewBushouDlg() {
    // The window goes while the controls its objects show are still here.
    if (GetSafeHwnd() != 0) {
        DestroyWindow();
    }
}

// Maps a control id to the member that draws it: the index is the distance from the first id of
// its range. The arrays must cover their whole id range, as the index is not checked again; ids
// outside these ranges go to the base class.
CDIB* CMakeNewBushouDlg::GetItemImage(int id) {
    if (id >= kFirstAbilityButton && id <= kBack) {
        return &buttons_[static_cast<std::size_t>(id - kFirstAbilityButton)];
    }
    if (id >= kFirstTactic && id <= kLastTactic) {
        return &tactics_[static_cast<std::size_t>(id - kFirstTactic)];
    }
    if (id >= kFirstEdit && id < kFirstEdit + 3) {
        return &edits_[static_cast<std::size_t>(id - kFirstEdit)];
    }
    if (id >= kFirstText && id <= kBiographyText) {
        return &texts_[static_cast<std::size_t>(id - kFirstText)];
    }
    if (id == kBirthSlider) {
        return &slider_;
    }
    return CStartupDlg::GetItemImage(id);
}

// ---- Initialisation ---------------------------------------------------------------------

int CMakeNewBushouDlg::CreateItems() {
    SetTitleText(FormatMessageText(kTitleMessage));
    SetDefaultExplanation(kDefaultMessage);
    CStartupDlg::CreateItems();
    // Must come before ShowLabels and ShowBirthYear: the first prints the start years and titles
    // read here, the second works out ages from the years.
    ReadScenarioStarts();
    ShowPictures();
    ShowLabels();
    CTourokuPersonData& officer = Officer();
    ShowNames();
    const char* names[3] = {officer.FamilyName(), officer.GivenName(), officer.CourtesyName()};
    for (int i = 0; i < 3; ++i) {
        CKeldEditCtrl& edit = edits_[static_cast<std::size_t>(i)];
        edit.SetInputLimits(4, 4, 1);
        edit.SetUseIme(true);
        edit.SetText(names[i]);
    }
    for (int k = 0; k < 4; ++k) {
        ShowAbility(k);
    }
    ShowBirthYear();
    ShowPoints();
    ShowBiography();
    // Uses the same two limits that OnCommand checks for the step buttons, so neither way of input
    // can leave the range.
    slider_.Create(GetItemVisual(kBirthSlider), kSliderPicture, kFirstOfficerBirthYear,
                   kLastOfficerBirthYear, officer.GetBirthYear(), false, nullptr);
    ShowFace();
    ShowRadar();
    // These two calls do more than draw the cards: they also write the parent, the bond group and
    // the partner back into the record. SetupButtons comes after them and enables the two clear
    // buttons from the result.
    ApplyParent(parent_);
    ApplyPartner(officer.GetRelatedPersonRecord());
    SetupButtons();
    for (int t = 0; t < kEditorTacticCount; ++t) {
        SetupTacticButton(t);
    }
    UpdateRegisterButton();
    return 1;
}

void CMakeNewBushouDlg::ReadScenarioStarts() {
    for (int k = 0; k < kScenarioCount; ++k) {
        // A scenario whose head cannot be read counts from day 0.
        ScenarioHeadFields head;
        // Set before reading, so the head carries its number even if the file cannot be read.
        head.number = kScenarioNumbers[k];
        std::vector<uint8_t> bytes;
        if (ReadScenarioHead(&bytes, kScenarioNumbers[k])) {
            CByteCursor cursor(bytes.data(), bytes.size());
            (void)ReadScenarioHeadFields(cursor, head);
        }
        // Counts 360 days to a year from year 130, and the division drops the days of a started
        // year. Day 21600 gives 60 + 130 = 190, and so does day 21959.
        startYears_[static_cast<std::size_t>(k)] = head.startDay / 360 + 130;
        titles_[static_cast<std::size_t>(k)] = MessageText(head.TitleMessage());
    }
}

void CMakeNewBushouDlg::ShowPictures() {
    std::size_t i = 0;
    for (const NewOfficerPicture& p : kNewOfficerPictures) {
        CSprite& sprite = pictures_[i++];
        // The window is given the address of a member sprite, so pictures_ has to live as long as
        // the window shows it.
        sprite.SetImage(p.id);
        sprite.SetDrawFlags(p.flags);
        AddVisualObject(&sprite, p.x, p.y, p.layer, 0);
    }
}

void CMakeNewBushouDlg::ShowLabels() {
    struct Label {
        std::string text;
        int x, y, colour, outline, font;
    };
    // The labels are gathered in one list first, so a single loop can place them in labels_. The
    // count is 9 here, 4 abilities, 9 headings, 9 categories and 5 scenarios, 36 in total, which
    // labels_ must be able to hold.
    std::vector<Label> labels = {
        {kOfficer, 20, 110, 18, 23, 1},  {kLeadership, 243, 140, 6, 0, 0},
        {kWar, 180, 191, 2, 0, 0},       {kIntelligence, 243, 242, 4, 0, 0},
        {kPolitics, 308, 191, 25, 0, 0}, {std::string(StartupText(14)), 20, 296, 18, 23, 1},
        {kFamily, 64, 296, 7, 0, 1},     {kGiven, 152, 296, 7, 0, 1},
        {kStyle, 240, 296, 7, 0, 1},
    };
    for (int k = 0; k < 4; ++k) {
        labels.push_back({kAbilityNames[k], 394, kAbilityY[k], kAbilityColours[k], 0, 1});
    }
    const std::pair<std::string, std::pair<int, int>> headings[] = {
        {std::string(StartupText(8)), {392, 296}},
        {kSex, {488, 296}},
        {std::string(StartupText(15)), {20, 360}},
        {std::string(StartupText(16)), {304, 360}},
        {kBirth, {20, 404}},
        {kParents, {20, 527}},
        {std::string(StartupText(9)), {304, 527}},
        {kTacticsLabel, {674, 113}},
        {std::string(StartupText(17)), {674, 576}},
    };
    for (const auto& heading : headings) {
        labels.push_back({heading.first, heading.second.first, heading.second.second, 18, 23, 1});
    }
    for (int c = 0; c < kTacticCategoryCount; ++c) {
        labels.push_back({kCategories[c], 735, 120 + 50 * c, 7, 0, 1});
    }
    for (int k = 0; k < kScenarioCount; ++k) {
        const std::size_t s = static_cast<std::size_t>(k);
        labels.push_back({FormatNumber("%d", startYears_[s]) + kYear + "  " + titles_[s], 307,
                          404 + 20 * k, 7, 0, 1});
    }
    std::size_t i = 0;
    for (const Label& label : labels) {
        CKeldText& text = labels_[i++];
        text.InitText(label.text, label.colour, 0, 0, label.font);
        text.SetOutlineColor(label.outline);
        AddVisualObject(&text, label.x, label.y, 4, 0);
    }
}

// ---- Texts ---------------------------------------------------------------------------

void CMakeNewBushouDlg::Invalidate(int id) {
    // An id without a visual object is passed over, so callers need no check of their own. The
    // update brackets nest: RecomputeTactics calls this inside its own pair.
    if (CVisualObject* object = GetItemVisual(id)) {
        BeginUpdate();
        object->Invalidate();
        EndUpdate();
    }
}

// The ids from 1100 on are full name, year label, four abilities (1102 to 1105), birth year, five
// ages (1107 to 1111), then the parent's and the partner's year. The id must lie in the text
// range, as the index is not checked.
void CMakeNewBushouDlg::SetText(int id, const std::string& text) {
    const std::size_t i = static_cast<std::size_t>(id - kFirstText);
    shownTexts_[i] = text;
    CKeldText& control = texts_[i];
    control.SetText(text, CKeldText::kLeft);
    control.SetTextColor(kTextColour);
    control.SetOutlineColor(kTextOutline);
    Invalidate(id);
}

void CMakeNewBushouDlg::ShowNames() {
    SetText(1100, Officer().FullNameText());
}

void CMakeNewBushouDlg::ShowAbility(int k) {
    SetText(1102 + k, FormatNumber("%3d", Officer().GetBaseAbility(k)));
}

void CMakeNewBushouDlg::ShowBirthYear() {
    const int birth = Officer().GetBirthYear();
    SetText(1106, FormatNumber("%3d", birth));
    SetText(1101, YearLabel(birth));
    for (int k = 0; k < kScenarioCount; ++k) {
        // The year of birth counts as age 1. With a start in 190, someone born in 170 is 21 and
        // someone born in 190 is 1; a birth in 191 gives 0 and shows "--", and one in 100 gives 91
        // and shows the text instead of a number.
        const int age = startYears_[static_cast<std::size_t>(k)] - birth + 1;
        std::string text = age > kAgeDead ? std::string(StartupText(23))
                           : age > 0      ? FormatNumber("%2d", age) + std::string(StartupText(46))
                                          : std::string("--");
        SetText(1107 + k, text);
    }
}

void CMakeNewBushouDlg::ShowPoints() {
    // Only the display stops at 99, to stay within two digits; points_ keeps its real value for
    // the checks against the tactic costs. 150 points show as "99P".
    SetText(kPointsText, FormatNumber("%2dP", points_ >= 100 ? 99 : points_));
}

void CMakeNewBushouDlg::ShowBiography() {
    // Wraps a copy, so the line breaks added for the display never reach the record. A text of one
    // byte or none is left as it is. SetText is not used because this field needs its own
    // alignment, margins and line spacing.
    std::string text = Officer().Biography();
    if (text.size() > 1) {
        WrapTextInPlace(&text, 36, true, false);
    }
    const std::size_t i = static_cast<std::size_t>(kBiographyText - kFirstText);
    shownTexts_[i] = text;
    CKeldText& control = texts_[i];
    control.SetText(text, CKeldText::kTop);
    control.SetTextColor(kTextColour);
    control.SetMargins(0, 0);
    control.SetLineSpacing(4);
    Invalidate(kBiographyText);
}

void CMakeNewBushouDlg::ShowFace() {
    face_ = CreateLargeFaceSmallCrop(Officer().GetFace(), 0);
    if (face_ == nullptr) {
        return;
    }
    // The first call adds the visual object; a later one gives the same object the new picture, so
    // the window does not gather several faces.
    if (faceObject_ == nullptr) {
        faceObject_ = AddVisualObject(face_.get(), 75, 144, 4, 0);
    } else {
        faceObject_->SetSprite(face_.get());
        faceObject_->Invalidate();
    }
}

void CMakeNewBushouDlg::ShowRadar() {
    const CTourokuPersonData& officer = Officer();
    std::unique_ptr<CMemDIB> picture =
        BuildRadarPicture(StatToRadarLength(officer.GetBaseAbility(1), 2),
                          StatToRadarLength(officer.GetBaseAbility(0), 2),
                          StatToRadarLength(officer.GetBaseAbility(3), 2),
                          StatToRadarLength(officer.GetBaseAbility(2), 2), 2);
    if (picture == nullptr) {
        return;
    }
    // release() keeps the unique_ptr from deleting the picture when this method ends, because
    // radar_ goes on showing it. From here on the picture is held by its reference count.
    CMemDIB* dib = picture.release();
    dib->AddRef();
    radar_.SetMemDIB(dib);
    if (radarObject_ == nullptr) {
        radarObject_ = AddVisualObject(&radar_, 227, 163, 1, 0);
    } else {
        radarObject_->Invalidate();
    }
}

// The one place that changes parent_ once the dialog is set up, so that the member, the record and
// the card agree. A child joins the parent's bond group: a parent numbered 12 in group 5 gives
// parent 12 and group 5. Without a parent the officer's own number becomes the group and -1 the
// parent. The clear button is left to the caller.
void CMakeNewBushouDlg::ApplyParent(CPersonData* parent) {
    CTourokuPersonData& officer = Officer();
    parent_ = parent;
    if (parent != nullptr) {
        SetText(1112, YearLabel(parent->GetBirthYear()));
        officer.SetBondGroup(parent->GetBondGroup());
        officer.SetParentNumber(parent->GetPersonNumber());
    } else {
        SetText(1112, "");
        officer.SetBondGroup(officer.GetPersonNumber());
        officer.SetParentNumber(-1);
    }
    // The card is created and added on the first call only; later calls, also those without a
    // parent, reuse it.
    if (parentCardObject_ == nullptr) {
        parentCard_.Create();
        parentCardObject_ = AddVisualObject(&parentCard_, 81, 520, 1, 0);
    }
    parentCard_.SetPerson(parent);
    parentCardObject_->Invalidate();
}

// Unlike the parent, the partner is not kept in a member: other methods ask the record for it. -1
// stands for no partner, and the clear button is again left to the caller.
void CMakeNewBushouDlg::ApplyPartner(CPersonData* partner) {
    CTourokuPersonData& officer = Officer();
    SetText(1113, partner != nullptr ? YearLabel(partner->GetBirthYear()) : std::string());
    officer.SetRelatedPerson(partner != nullptr ? partner->GetPersonNumber() : -1);
    if (partnerCardObject_ == nullptr) {
        partnerCard_.Create();
        partnerCardObject_ = AddVisualObject(&partnerCard_, 390, 520, 1, 0);
    }
    partnerCard_.SetPerson(partner);
    partnerCardObject_->Invalidate();
}

// ---- Buttons ---------------------------------------------------------------------------

void CMakeNewBushouDlg::SetupButtons() {
    for (const ButtonLook& look : kLooks) {
        CKeldTextBtn& button = buttons_[static_cast<std::size_t>(look.id - kFirstAbilityButton)];
        button.SetImage(look.picture);
        button.SetDrawFlags(kDrawFlags);
        if (look.marginX >= 0) {
            button.SetCaptionPosition(look.marginX, look.marginY);
        }
        button.CopyTextColours(look.text);
        button.CopyOutlineColours(look.outline);
        if (look.explanation >= 0) {
            button.SetExplanationId(look.explanation, 1);
            button.SetExplanationId(look.disabledExplanation, 0);
        }
    }
    const CTourokuPersonData& officer = Officer();
    // Relies on kFemale being the id right after kMale. In the same way the type code and the
    // personality are offsets from the first button of their group, 0 to 4 and 0 to 3, as
    // OnCommand stores them.
    CheckItem(kMale + (officer.IsFemale() ? 1 : 0));
    CheckItem(kFirstTypeButton + officer.GetTypeCode());
    CheckItem(kFirstPersonalityButton + officer.GetPersonality());
    EnableItem(kClearParent, parent_ != nullptr);
    EnableItem(kClearPartner, officer.GetRelatedPersonRecord() != nullptr);
}

// The place in the row picks the picture, left end, middle or right end. Row 5 holds tactics 15 to
// 18: 15 gets picture 3696, 16 and 17 get 3695, and 18 gets 3697 because 19 starts the next row.
void CMakeNewBushouDlg::SetupTacticButton(int tactic) {
    const int row = RowOf(tactic);
    const bool first = tactic == kRowStarts[row];
    const bool last = tactic + 1 == kRowStarts[row + 1];
    CKeldText2Btn& button = tactics_[static_cast<std::size_t>(tactic)];
    button.SetImage(kTacticPictures[row][first ? 0 : last ? 2 : 1]);
    button.SetPhaseTable(6, kTacticPhases);
    const CHeihouData* record = GetHeihouData(tactic);
    const std::string name = record != nullptr ? record->Name() : std::string();
    button.SetText(name, kTextColour, 1, kTacticFill);
    // A name of two bytes is a single character in code page 950 and is moved 8 to the right to
    // sit in the middle. At the start of a row that makes 15 instead of 7.
    button.SetCaptionPosition((first ? 7 : 5) + (name.size() == 2 ? 8 : 0), 6);
    button.SetSecondText(first ? 15 : 13, 24, FormatNumber("%2d", TacticPointCost(tactic)),
                         kTextColour, 1);
    button.SetDrawFlags(kDrawFlags);
    static constexpr int kText[8] = {7, 7, 7, 7, 15, 0, 15, 0};
    button.CopyTextColours(kText);
    const int o = kTacticOutlines[row];
    const int outline[8] = {o, o, 0, o, 0, 7, 0, 7};
    button.CopyOutlineColours(outline);
    UpdateTacticButton(tactic);
}

// A known tactic stays enabled whatever points are left, since otherwise it could not be given up
// again. An unknown one is enabled only if the points cover its cost: with 3 points left, one that
// costs 4 is disabled.
void CMakeNewBushouDlg::UpdateTacticButton(int tactic) {
    const int id = kFirstTactic + tactic;
    if (Officer().KnowsTactic(tactic)) {
        EnableItem(id, true);
        CheckItem(id);
    } else {
        UncheckItem(id);
        EnableItem(id, points_ >= TacticPointCost(tactic));
    }
}

// The buttons lead here and the record follows: the checked state of every tactic button is copied
// into the record, and the points are counted from that. The buttons must therefore have been set
// from the record before, or known tactics would be lost. They are then all refreshed, because one
// change in the points can enable or disable any of the others.
void CMakeNewBushouDlg::RecomputeTactics() {
    CTourokuPersonData& officer = Officer();
    for (int t = 0; t < kEditorTacticCount; ++t) {
        officer.SetTacticKnown(t, IsItemChecked(kFirstTactic + t) != 0);
    }
    points_ = RemainingTacticPoints(officer);
    BeginUpdate();
    for (int t = 0; t < kEditorTacticCount; ++t) {
        UpdateTacticButton(t);
        Invalidate(kFirstTactic + t);
    }
    ShowPoints();
    EndUpdate();
}

void CMakeNewBushouDlg::UpdateRegisterButton() {
    EnableItem(kRegister, CanRegisterNames(Officer()));
}

// ---- Hover help ---------------------------------------------------------------------------

void CMakeNewBushouDlg::ShowHoverExplanation(int id) {
    // For the two step buttons the help line simply keeps what it showed last.
    if (id == kBirthEarlier || id == kBirthLater) {
        return;
    }
    if (id >= kFirstAbilityButton && id <= kBack) {
        const CTourokuPersonData& officer = Officer();
        const bool enabled = IsItemEnabled(id) != 0;
        // A missing family or given name gets its own message. If the button is disabled while
        // both are filled in, the loop below shows the table's text for the disabled state.
        if (id == kRegister && !enabled &&
            (officer.FamilyName()[0] == '\0' || officer.GivenName()[0] == '\0')) {
            SetExplanation(kEmptyNameMessage, 0);
            return;
        }
        for (const ButtonLook& look : kLooks) {
            if (look.id == id) {
                SetExplanation(enabled ? look.explanation : look.disabledExplanation,
                               enabled ? 1 : 0);
            }
        }
        return;
    }
    if (id >= kFirstTactic && id <= kLastTactic) {
        const CHeihouData* tactic = GetHeihouData(id - kFirstTactic);
        const int enabled = IsItemEnabled(id) != 0 ? 1 : 0;
        // This runs on every mouse move, so the line is redrawn only when the tactic or its
        // enabled state has changed. The key must be formed in the same way here and in
        // SetExplanationState below.
        if (IsExplanationShown(id - 1281, enabled)) {
            return;
        }
        GetExplanation().SetTextColoured(tactic != nullptr ? tactic->Description() : "", enabled);
        // The line's state, so that the same tactic again shows nothing new.
        SetExplanationState(id - 1281, enabled);
        if (GetExplanationObject() != nullptr) {
            BeginUpdate();
            GetExplanationObject()->Invalidate();
            EndUpdate();
        }
        return;
    }
    SetExplanation(kDefaultMessage, 1);
}

void CMakeNewBushouDlg::FocusItemEnter() {
    CStartupDlg::FocusItemEnter();
    // Gives an item reached by focus the same help as one under the mouse.
    ShowHoverExplanation(GetFocusItemId());
}

void CMakeNewBushouDlg::FocusItemLeave() {
    // Taken before the base class handles the change, so the test below still sees the field being
    // left.
    const int id = GetFocusItemId();
    CStartupDlg::FocusItemLeave();
    // Typed names reach the record only when the focus leaves one of the three fields; until then
    // the record holds the old ones.
    if (id >= kFirstEdit && id < kFirstEdit + 3) {
        CommitNames();
    }
}

void CMakeNewBushouDlg::CommitNames() {
    CTourokuPersonData& officer = Officer();
    bool changed = false;
    const auto commit = [&](const CKeldEditCtrl& edit, const char* name, auto set) {
        // Text that equals the record is not written, and if none of the three differs, nothing is
        // redrawn.
        if (edit.GetText() != name) {
            set(edit.GetText().c_str());
            changed = true;
        }
    };
    commit(edits_[0], officer.FamilyName(),
           [&](const char* text) { officer.SetFamilyNameText(text); });
    commit(edits_[1], officer.GivenName(),
           [&](const char* text) { officer.SetGivenNameText(text); });
    commit(edits_[2], officer.CourtesyName(),
           [&](const char* text) { officer.SetCourtesyNameText(text); });
    if (changed) {
        ShowNames();
        // Whether the officer can be registered depends on the names, so the button is checked
        // again after they change.
        UpdateRegisterButton();
    }
}

platform::LRESULT CMakeNewBushouDlg::OnMessage(std::uint32_t message, platform::WPARAM wParam,
                                               platform::LPARAM lParam) {
    const platform::LRESULT result = CStartupDlg::OnMessage(message, wParam, lParam);
    // The base class goes first; the window is tested after that, so one that is already gone gets
    // no help text.
    if (message == platform::WM_MOUSEMOVE && GetSafeHwnd() != 0) {
        BeginUpdate();
        ShowHoverExplanation(ItemIdAt(lParam));
        EndUpdate();
    }
    return result;
}

// ---- Commands --------------------------------------------------------------------------

void CMakeNewBushouDlg::OnClose() {
    // If the player says no, the dialog stays open and its result is untouched. The back button
    // also comes through here, while the face button calls the base class directly and so skips
    // the question.
    if (AskYesNo(FormatMessageText(kLeaveQuestion))) {
        SetResult(kLeft);
        CKeldDlg::OnClose();
    }
}

void CMakeNewBushouDlg::EnterAbility(int k) {
    CTourokuPersonData& officer = Officer();
    const int value = officer.GetBaseAbility(k);
    CalcPreviewRow row;
    row.label = kAbilityNames[k];
    row.number = value;
    row.function = [](int v) { return v; };
    // The unlimited flag raises the upper limit from 99 to 100.
    CCalcDlg entry(1, GetEditorUnlimitedFlag() != 0 ? 100 : 99, value, 1, false, kAbilityNames[k],
                   &row);
    // Leaving the entry without confirming, or confirming the old value, changes nothing.
    if (entry.DoModal() == 1 && entry.GetValue() != value) {
        officer.SetBaseAbility(k, entry.GetValue());
        ShowRadar();
        ShowAbility(k);
    }
}

// Keeps at least 14 years between the officer and both parent and children. With a parent born in
// 160 the earliest year is 174. With the eldest child born in 185 the limit is 185 - 13 = 172,
// which is itself refused, so 171 is the latest. If both rules are broken, the message about the
// child is the one shown.
void CMakeNewBushouDlg::StepBirthYear(int year, bool fromSlider) {
    CTourokuPersonData& officer = Officer();
    BeginUpdate();
    std::int32_t refusal = 0;
    // A step earlier never comes closer to the eldest child.
    const bool later = fromSlider || year > officer.GetBirthYear();
    if (later && year >= childBound_ - kChildGap) {
        refusal = kTooLateMessage;
    } else if (parent_ != nullptr && year < parent_->GetBirthYear() + kParentGap) {
        refusal = kTooEarlyMessage;
    }
    if (refusal != 0) {
        ShowNarration(FormatMessageText(static_cast<std::uint32_t>(refusal)), kRefusalSound,
                      kKeepMusic);
        // The slider may already stand on the refused year, so it is put back to the year in the
        // record.
        slider_.SetValue(officer.GetBirthYear());
    } else {
        officer.SetBirthYear(year);
        // A step button leaves the slider behind, so it has to be moved here; when the slider
        // itself was the source it is already in place.
        if (!fromSlider) {
            slider_.SetValue(year);
        }
        ShowBirthYear();
    }
    Invalidate(kBirthSlider);
    EndUpdate();
}

// Offers only persons who pass the age rule of StepBirthYear, so a pick cannot put the current
// year out of range: for an officer born in 190 the parent must be born in 176 or before. The
// officer is left out too. Cancelling, or picking the present parent again, changes nothing.
void CMakeNewBushouDlg::PickParent() {
    CTourokuPersonData& officer = Officer();
    const int birth = officer.GetBirthYear();
    CPersonList list;
    for (int n = 0; n < kPersonCount; ++n) {
        CPersonData* person = GetPersonData(n);
        if (IsValidData(person) && !IsPresetFamily(person) &&
            person->GetBirthYear() + kParentGap <= birth && n != officer.GetPersonNumber()) {
            list.AddTail(person);
        }
    }
    list.SortByParam(9, 1);
    static constexpr ListColumnPage kPage{kPersonPageCodes, kParentsPage};
    CPersonData* picked = nullptr;
    if (::PickPerson(picked, list, kParentPrompt, &kPage, 0, nullptr) == 1 && picked != nullptr &&
        picked != parent_) {
        ApplyParent(picked);
        EnableItem(kClearParent, true);
    }
}

// Works like PickParent but without an age rule: any valid person outside the preset range except
// the officer can be chosen.
void CMakeNewBushouDlg::PickPartner() {
    CTourokuPersonData& officer = Officer();
    CPersonList list;
    for (int n = 0; n < kPersonCount; ++n) {
        CPersonData* person = GetPersonData(n);
        if (IsValidData(person) && !IsPresetFamily(person) && n != officer.GetPersonNumber()) {
            list.AddTail(person);
        }
    }
    list.SortByParam(9, 1);
    // The page holds a bare pointer to this name, so the string must live at least as long as the
    // static page. Both are built on the first call, since the text comes from a function and is
    // not a constant.
    static const std::string kPageName(StartupText(9));
    static const ListColumnPage kPage{kPersonPageCodes, kPageName.c_str()};
    CPersonData* picked = nullptr;
    if (::PickPerson(picked, list, kPartnerPrompt, &kPage, 0, nullptr) == 1 && picked != nullptr &&
        picked != officer.GetRelatedPersonRecord()) {
        ApplyPartner(picked);
        EnableItem(kClearPartner, true);
    }
}

void CMakeNewBushouDlg::WriteBiography() {
    CTourokuPersonData& officer = Officer();
    CRetsudenDlg entry(std::string(StartupText(52)).c_str(), officer.Biography());
    entry.DoModal();
    // Text from a cancelled entry is dropped and the record keeps its old biography.
    if (entry.IsConfirmed()) {
        // Cut to the field on a character's boundary.
        officer.ReadBiography(entry.GetText().c_str());
        ShowBiography();
    }
}

// Returns 1 for a command handled here and leaves the rest to the base class. Ranges of ids are
// tested first, single ids in the switch.
platform::LRESULT CMakeNewBushouDlg::OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) {
    const int id = static_cast<int>(platform::LowWord(wParam));
    CTourokuPersonData& officer = Officer();
    // Until the limits are lifted, presses of the last tactic are counted, and any other command
    // sets the count back to 0, so they must follow one another. The flag is set before
    // RecomputeTactics, so the points are counted with it in place. Once it is set, the last
    // tactic takes the ordinary tactic branch further down.
    if (GetEditorUnlimitedFlag() == 0) {
        if (id == kLastTactic) {
            if (++presses_ >= kUnlimitedPresses) {
                platform::Service<IMediaManager>::Get().PlaySoundOnChannel(0, kUnlimitedSound, 0);
                SetEditorUnlimitedFlag(1);
            }
            RecomputeTactics();
            return 1;
        }
        presses_ = 0;
    }
    if (id >= kFirstAbilityButton && id < kFirstAbilityButton + 4) {
        EnterAbility(id - kFirstAbilityButton);
        return 1;
    }
    if (id >= kFirstTypeButton && id < kFirstTypeButton + 5) {
        officer.SetTypeCode(id - kFirstTypeButton);
        // The roll comes after the new type is stored and is repeated on each such command, even
        // for the type already chosen.
        RollHiddenValues(officer);
        return 1;
    }
    if (id >= kFirstPersonalityButton && id < kFirstPersonalityButton + 4) {
        officer.SetPersonality(id - kFirstPersonalityButton);
        return 1;
    }
    if (id >= kFirstTactic && id <= kLastTactic) {
        // The buttons already show the new choice at this point, and RecomputeTactics reads it
        // from them.
        RecomputeTactics();
        return 1;
    }
    switch (id) {
        case kFaceButton:
            // Closes without the question, as nothing is lost: the edits stay in the shared
            // record, and reopening with kBackFromFaces picks them up.
            SetResult(kChooseFace);
            CKeldDlg::OnClose();
            return 1;
        case kMale:
        case kFemale:
            officer.SetFemale(id == kFemale);
            return 1;
        case kBirthEarlier:
            // At the first possible year the press does nothing and shows no message; the later
            // button does the same at the last year.
            if (officer.GetBirthYear() - 1 >= kFirstOfficerBirthYear) {
                StepBirthYear(officer.GetBirthYear() - 1, false);
            }
            return 1;
        case kBirthLater:
            if (officer.GetBirthYear() + 1 <= kLastOfficerBirthYear) {
                StepBirthYear(officer.GetBirthYear() + 1, false);
            }
            return 1;
        case kBirthSlider:
            // A slider message without a new year is ignored, which spares the checks and the
            // redraw.
            if (slider_.GetValue() != officer.GetBirthYear()) {
                StepBirthYear(slider_.GetValue(), true);
            }
            return 1;
        case kPickParent:
            PickParent();
            return 1;
        case kClearParent:
            ApplyParent(nullptr);
            EnableItem(kClearParent, false);
            return 1;
        case kPickPartner:
            PickPartner();
            return 1;
        case kClearPartner:
            ApplyPartner(nullptr);
            EnableItem(kClearPartner, false);
            return 1;
        case kWriteBiography:
            WriteBiography();
            return 1;
        case kRegister:
            // The officer is registered and the result set before the window closes, because
            // RunNewOfficerEditor reads the result as soon as DoModal returns.
            RegisterOfficer();
            SetResult(kRegistered);
            CKeldDlg::OnOK();
            return 1;
        case kBack:
            OnClose();
            return 1;
        default:
            return CStartupDlg::OnCommand(wParam, lParam);
    }
}

// Returns the dialog's own result instead of DoModal's value, since that is what tells leaving,
// registering and going to the face choice apart.
int RunNewOfficerEditor(int personNumber, int mode) {
    CMakeNewBushouDlg dialog(personNumber, mode);
    dialog.DoModal();
    return dialog.GetResult();
}

// Writes to the shared record without any dialog open. Reopening the editor with kBackFromFaces
// keeps this face, while another mode may load the registered record over it.
void SetEditedOfficerFace(int face) {
    EditedOfficer().SetFace(face);
}

int IsEditedOfficerMale() {
    return EditedOfficer().IsFemale() ? 0 : 1;
}
