/*
 * Fills an information dialog about one force: its values, its ruler's card, the state of the
 * coalition and buttons that open related lists. BuildPanel lays out the frames, rules and lines
 * and looks up the coalition's leader and target. ShowRecord then sets record_ from the current
 * record and fills the panel, calling ShowCoalition for the three coalition lines. ShowCoalition
 * reads what both have stored, so it depends on BuildPanel having run and on record_ not being
 * null.
 */
#include "ui/force_info_dlg.h"

#include <string>

#include "framework/visual_object.h"
#include "game/world/fixed_texts.h"
#include "game/world/force_data.h"
#include "game/world/name_text.h"
#include "game/world/scenario_info.h"
#include "game/world/typed_list.h"
#include "game/world/unit_list.h"

namespace {

constexpr std::uint32_t kForceInfoLayoutId = 311;
constexpr InfoKindDesc kForceInfoKind = {8256, 2, 4, 14};

// The title and labels are Big5 bytes, two to a character, written as escapes so that they do not
// depend on the encoding of the source file.
constexpr const char* kForceInfoTitle = "\xb6\xd5\xa4\x4f\xb1\xa1\xb3\xf8";  // 勢力情報
constexpr const char* kLeaderLabel = "\xc1\x70\xb7\xf9\xb7\xf9\xa5\x44";     // 聯盟盟主
constexpr const char* kTargetLabel = "\xc1\x70\xb7\xf9\xbc\xd0\xaa\xba";     // 聯盟標的
constexpr const char* kPeriodLabel = "\xc1\x70\xb7\xf9\xb4\xc1\xb6\xa1";     // 聯盟期間
// The coalition's counter counts tens of days.
constexpr int kPeriodScale = 10;

constexpr InfoCommandButton kForceInfoButtons[] = {
    {CForceInfoDlg::kForcesId, 453, InfoCommandList::kCorps, 8245, 8245},
    {CForceInfoDlg::kCitiesId, 497, InfoCommandList::kCities, 8246, 8247},
    {CForceInfoDlg::kBuildingsId, 541, InfoCommandList::kRegions, 8248, 8248},
    {CForceInfoDlg::kUnitsId, 585, InfoCommandList::kUnits, 8249, 8250},
    {CForceInfoDlg::kPersonsId, 629, InfoCommandList::kPersons, 8252, 8252},
};

// An entry's position is its line number. The constants kLeaderLine, kTargetLine and kPeriodLine
// index this table through Alignment, so inserting or moving an entry means renumbering them.
constexpr InfoLineDesc kForceInfoLines[CForceInfoDlg::kLineCount] = {
    {2, 366, 120, 4, 6, 6, 2},    {2, 366, 152, 4, 6, 14, 2},   {2, 366, 184, 4, 6, 12, 1},
    {2, 366, 216, 4, 6, 72, 2},   {2, 508, 120, 4, 8, 10, 2},   {2, 508, 152, 4, 8, 136, 1},
    {2, 508, 184, 4, 8, 137, 1},  {2, 508, 216, 4, 8, 177, 1},  {0, 96, 288, 8, 8, 23, 1},
    {0, 96, 320, 8, 8, 24, 1},    {0, 96, 352, 8, 8, 25, 1},    {0, 96, 384, 8, 8, 26, 1},
    {0, 304, 288, 8, 10, 159, 1}, {0, 304, 320, 8, 10, 161, 1}, {0, 304, 352, 8, 10, 163, 1},
    {0, 304, 384, 8, 10, 165, 1}, {0, 528, 288, 8, 8, 167, 1},  {0, 528, 320, 8, 8, 169, 1},
    {0, 528, 352, 8, 8, 171, 1},  {0, 528, 384, 8, 8, 173, 1},  {0, 96, 428, 8, 8, 130, 2},
    {0, 96, 460, 8, 8, -1, 2},    {0, 96, 492, 8, 8, -1, 2},    {0, 96, 524, 8, 8, -1, 1},
    {0, 304, 428, 8, 10, 131, 2}, {0, 304, 460, 8, 10, 132, 2}, {0, 304, 492, 8, 10, 134, 1},
};
constexpr int kForceInfoLineLayer = 4;

// Built on the first call and shared by later dialogs; the constructor needs the record ready
// before its base class is built.
const LayoutRecord& ForceInfoLayout() {
    static const InfoKindLayout layout(kForceInfoLayoutId, "CForceInfoDlg", kForceInfoButtons,
                                       true);
    return layout.Record();
}

// SetValueText takes an alignment with each text, so ShowCoalition passes the one the line was
// created with.
int Alignment(int line) {
    return kForceInfoLines[static_cast<std::size_t>(line)].alignment;
}

}  // namespace

CForceInfoDlg::CForceInfoDlg(const CGameData* record, const CKeldDataList* list)
    : CInfoCommandDlg(ForceInfoLayout(), list, record, kForceInfoKind, kForceInfoButtons, true) {}

CForceInfoDlg::~CForceInfoDlg() {
    // The objects show the title of this class: the window goes first.
    if (GetSafeHwnd() != 0) {
        DestroyWindow();
    }
}

void CForceInfoDlg::BuildPanel() {
    CInfoCommandDlg::BuildPanel();
    AddFramePanel({76, 100, 670, 260}, 0, 0);
    AddFramePanel({76, 268, 740, 568}, 0, 0);
    SetHeader(kForceInfoTitle, 8, 10, false, false);
    rulerTitle_ = CreateLineText(FixedTextOf(FixedTextId::kStatusRuler), 1, 96, 120, 4, 1,
                                 CKeldText::kCentre, kForceInfoLineLayer);
    AddHorizontalRule(96, 416, 192, 0);
    AddHorizontalRule(304, 416, 208, 0);
    AddHorizontalRule(528, 416, 192, 0);
    AddVerticalRule(294, 288, 120, 0);
    AddVerticalRule(294, 428, 120, 0);
    AddVerticalRule(518, 288, 120, 0);
    AddVerticalRule(518, 428, 120, 0);
    AllocateLines(kLineCount);
    CreateLines(kForceInfoLines, 0, kLineCount, kForceInfoLineLayer);
    SetLabelText(kLeaderLine, kLeaderLabel);
    SetLabelText(kTargetLine, kTargetLabel);
    SetLabelText(kPeriodLine, kPeriodLabel);
    // The last top force of each part wins.
    CForceList forces;
    // Both pointers stay null if no top force has the role, and ShowCoalition reads a null leader
    // as no coalition at all.
    forces.SelectFromTable(CForceList::IsTopForce, false);
    for (const CGameData* entry : forces) {
        const auto* force = RecordCast<CForceData>(entry);
        if (force == nullptr) {
            continue;
        }
        if (force->IsCoalitionLeader()) {
            coalitionLeader_ = force;
        }
        if (force->IsCoalitionTarget()) {
            coalitionTarget_ = force;
        }
    }
}

// Three cases: without a leader the lines show dashes, for a force that has no part in an existing
// coalition they are blank, and otherwise they show the leader, the target and the period.
void CForceInfoDlg::ShowCoalition() {
    if (coalitionLeader_ == nullptr) {
        std::string dashes;
        FillTextWithFullWidthDashes(dashes, 4);
        SetValueText(kLeaderLine, dashes, Alignment(kLeaderLine));
        SetValueText(kTargetLine, dashes, Alignment(kTargetLine));
        FillTextWithDashes(dashes, 2);
        SetValueText(kPeriodLine, dashes, Alignment(kPeriodLine));
        return;
    }
    if (record_->GetCoalitionRole() == 0) {
        for (const int line : {kLeaderLine, kTargetLine, kPeriodLine}) {
            SetValueText(line, "", Alignment(line));
        }
        return;
    }
    SetValueText(kLeaderLine, coalitionLeader_->RulerNameText(), Alignment(kLeaderLine));
    // Leader and target are found independently, so a coalition can have a leader but no target;
    // its line is then empty.
    SetValueText(kTargetLine,
                 coalitionTarget_ != nullptr ? coalitionTarget_->RulerNameText() : std::string(),
                 Alignment(kTargetLine));
    // A counter of 6 is shown as 60.
    SetValueText(kPeriodLine, std::to_string(GetScenarioInfo().coalitionCounter * kPeriodScale),
                 Alignment(kPeriodLine));
}

int CForceInfoDlg::ShowRecord() {
    record_ = RecordCast<CForceData>(GetCurrentRecord());
    // Returns before BeginUpdate, so the update pair stays balanced and the panel keeps its former
    // contents. An early return added further down would have to call EndUpdate first.
    if (record_ == nullptr) {
        return 0;
    }
    BeginUpdate();
    SetNamePlate(-1);
    RefreshValues();
    Card().SetPerson(record_->GetRuler());
    ShowCoalition();
    // A scratch list: CollectRulerUnits needs somewhere to put the units, but only the count it
    // returns is used.
    CKeldDataList ordered;
    EnableItem(kForcesId, true);
    EnableItem(kCitiesId, record_->CountRulerCities() > 0);
    EnableItem(kBuildingsId, true);
    EnableItem(kUnitsId, record_->CollectRulerUnits(ordered, CUnitList::HasMilitaryOrder) > 0);
    EnableItem(kPersonsId, true);
    InvalidateAll();
    EndUpdate();
    return 1;
}
