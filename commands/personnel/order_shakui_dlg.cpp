/*
 * Lets the player rearrange noble ranks among a list of officers, singly or in bulk, and leaves
 * the outcome in the officers' link words. While the dialog runs, an officer's link word holds his
 * tentative rank and his noble-rank word the present one; changed_ gathers the officers for whom
 * the two differ. The commands write link words, then Prune drops officers who are back at their
 * present rank, and Refresh redraws the page, counts and buttons from both words. Where precedence
 * must follow the tentative ranks, they are put into the noble-rank words within the scope of a
 * SavedRankList. OnOK narrows result_ to the officers whose rank changes.
 */
#include "commands/personnel/order_shakui_dlg.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>

#include "commands/bases/commands_shared.h"
#include "commands/bases/formatted_numbers.h"
#include "commands/bases/officer_cycle.h"
#include "game/flow/execution/personnel_commands.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/shakui_data.h"
#include "game/world/records/world_tables.h"
#include "ui/lists/keld_list_dlg.h"
#include "ui/lists/list_kinds.h"
#include "ui/lists/list_picks.h"

namespace {

// The rank index that stands for none.
constexpr int kNoRankIndex = kShakuiCount - 1;

// A layout kind the order-dialog base names no constant for.
constexpr int kTypeBasePlate = 32;

constexpr int kRankLayoutKey = 216;
constexpr int kRankLeft = 208;
constexpr int kRankTop = 204;
constexpr int kRankWidth = 608;
constexpr int kRankHeight = 360;

// Explanations and prompts.
constexpr int kAppointExplanation = 8074;
constexpr int kFillExplanation = 8306;
constexpr int kPromoteExplanation = 8307;
constexpr int kDismissExplanation = 8308;
constexpr int kNoVacantRankExplanation = 8305;
constexpr int kNobodyExplanation = 8274;
constexpr int kRankExecuteExplanation = 8104;
constexpr int kNothingChangedExplanation = 7951;
constexpr int kRankChooseOfficerPrompt = 7937;
constexpr int kChooseRankPrompt = 8167;

// Results of the officer list in its row-pick mode.
constexpr int kListDecided = 1;
constexpr int kListCancelled = 2;
constexpr int kListQuit = -1;

// The table: name, rank, troop limit, four abilities.
constexpr int kRankColumnCount = 7;
// Six edges separate seven columns; the last column runs from 440 to the table's right side at
// 504, which makes it 64 wide like the other ability columns.
constexpr int kRankColumnEdges[] = {80, 184, 248, 312, 376, 440};
constexpr int kRankColumn = 1;
constexpr int kTroopColumn = 2;
// The ability columns are addressed as this plus the ability's number, so 3 + 4 abilities must
// equal kRankColumnCount.
constexpr int kFirstAbilityColumn = 3;
constexpr int kMarkOffset = 3;

// Person parameters: precedence (77 - rank index, 78 for a ruler) and the
// four abilities, leadership, war, intelligence, politics.
constexpr int kRankAbilityCount = CShakuiData::kAbilityCount;
// Rank parameter: the stipend.
constexpr int kStipendParam = 5;
// A rank that commands this many troops or more is a high rank.
constexpr int kHighRankTroops = 15000;
// Under the top official rank the four best ranks go first.
constexpr int kFirstRanksUnderTopOfficial = 4;

// Indexed by column, so the order must match the column constants above. The escapes keep the
// bytes the same whatever encoding the source is read in.
constexpr const char* kRankHeaders[kRankColumnCount] = {
    "\xaa\x5a\xb1\x4e",  // 武將
    "\xc0\xef\xa6\xec",  // 爵位
    "\xab\xfc\xb4\xa7",  // 指揮
    "\xb2\xce\xb2\x76",  // 統率
    "\xaa\x5a\xa4\x4f",  // 武力
    "\xb4\xbc\xa4\x4f",  // 智力
    "\xac\x46\xaa\x76",  // 政治
};
constexpr const char* kPromotionCaption = "\xa5\x6b\xb6\x69";  // 右進
constexpr const char* kDemotionCaption = "\xa5\xaa\xbe\x45";   // 左遷
constexpr const char* kNoRankText = "\xb5\x4c";                // 無
constexpr const char* kButtonTexts[] = {
    "\xad\xd3\xa7\x4f\xa5\xf4\xa9\x52",  // 個別任命
    "\xaa\xc5\xaf\xca\xa5\xf4\xa9\x52",  // 空缺任命
    "\xa5\x6b\xb6\x69\xa5\xf4\xa9\x52",  // 右進任命
    "\xa5\xfe\xa8\xf8\xa5\xf4",          // 全卸任
};
// Two spaces, drawn where a row has no promotion or demotion mark.
constexpr const char* kBlankMark = "  ";

// The order matters: g_rankTexts gives the captions by position. Positions count from the dialog's
// corner; the table starts at 104 and is 504 wide, which fills kRankWidth of 608 exactly.
LayoutItem g_rankItems[] = {
    MakeLayoutItem(kItemButton, COrderDlg::kTypePartsButton, 0, COrderShakuiDlg::kAppointButtonId,
                   0, 0, 104, 40),
    MakeLayoutItem(kItemButton, COrderDlg::kTypePartsButton, 0, COrderShakuiDlg::kFillButtonId, 0,
                   40, 104, 40),
    MakeLayoutItem(kItemButton, COrderDlg::kTypePartsButton, 0, COrderShakuiDlg::kPromoteButtonId,
                   0, 80, 104, 40),
    MakeLayoutItem(kItemButton, COrderDlg::kTypePartsButton, 0, COrderShakuiDlg::kDismissButtonId,
                   0, 120, 104, 40),
    MakeLayoutItem(0, CKeldDlg::kTypeParamTable, 0, COrderShakuiDlg::kTableId, 104, 0, 504, 248),
    MakeLayoutItem(kItemButton, COrderDlg::kTypeCGButton, 0, COrderShakuiDlg::kPreviousPageId, 104,
                   248, 0, 0),
    MakeLayoutItem(0, kTypeBasePlate, 0, COrderShakuiDlg::kPagePlateId, 160, 256, 72, 24),
    MakeLayoutItem(kItemButton, COrderDlg::kTypeCGButtonWide, 0, COrderShakuiDlg::kNextPageId, 236,
                   248, 0, 0),
    MakeLayoutItem(0, COrderDlg::kTypeParamPlate, 0, COrderShakuiDlg::kLabelId, 296, 256, 48, 24),
    MakeLayoutItem(0, COrderDlg::kTypePlateText, 0, COrderShakuiDlg::kCountPlateId, 352, 256, 56,
                   24),
    MakeLayoutItem(0, COrderDlg::kTypeCentredText, 0, COrderShakuiDlg::kPromotionCaptionId, 0, 288,
                   96, 32),
    MakeLayoutItem(0, kTypeBasePlate, 0, COrderShakuiDlg::kPromotionsPlateId, 104, 288, 40, 32),
    MakeLayoutItem(0, COrderDlg::kTypeCentredText, 0, COrderShakuiDlg::kDemotionCaptionId, 0, 328,
                   96, 32),
    MakeLayoutItem(0, kTypeBasePlate, 0, COrderShakuiDlg::kDemotionsPlateId, 104, 328, 40, 32),
};

// Runs parallel to g_rankItems, with nullptr for an item whose content is set elsewhere or that
// has no text. The assertion below catches a missing entry but not two entries in the wrong order.
const char* const g_rankTexts[] = {
    kButtonTexts[0],   kButtonTexts[1], kButtonTexts[2],  kButtonTexts[3], nullptr,
    nullptr,           nullptr,         nullptr,          kOfficer,        nullptr,
    kPromotionCaption, nullptr,         kDemotionCaption, nullptr};
static_assert(std::size(g_rankTexts) == std::size(g_rankItems));

// The record takes right and bottom edges rather than a size: 208 + 608 = 816 and 204 + 360 = 564.
LayoutRecord g_rankRecord{kRankLayoutKey,
                          "",
                          CKeldDlg::kStylePopup,
                          0,
                          0,
                          static_cast<std::uint32_t>(std::size(g_rankItems)),
                          g_rankItems,
                          kRankLeft,
                          kRankTop,
                          kRankLeft + kRankWidth,
                          kRankTop + kRankHeight,
                          g_rankTexts};

// Refresh relies on a null for an index past the end of the list to stop at the last officer.
CPersonData* RankPersonAt(const CKeldDataList& list, int i) {
    return static_cast<CPersonData*>(list.GetAtIndex(i));
}

CShakuiData* RankAt(const CKeldDataList& list, int i) {
    return static_cast<CShakuiData*>(list.GetAtIndex(i));
}

// -1 and the no-rank index are the same thing.
int AsRankIndex(int index) {
    return index < 0 ? kNoRankIndex : index;
}

// False for both forms of no rank, -1 and kNoRankIndex, so callers test this before they look up a
// rank record.
bool IsRankIndex(int index) {
    return index >= 0 && index < kNoRankIndex;
}

// The result may be -1 or kNoRankIndex for an officer without a rank; pass it through AsRankIndex
// before comparing it with another index.
int TentativeIndex(const CPersonData* person) {
    return ShakuiIndexOfLink(person->GetLinkWord());
}

// An index that is no real rank is stored as kNoNobleRankLink, whichever of the two forms it comes
// in.
void SetTentative(CPersonData* person, int index) {
    person->SetLinkWord(ShakuiLinkOf(IsRankIndex(index) ? GetShakuiData(index) : nullptr));
}

bool HoldsRankTentatively(const CPersonData* person) {
    return IsRankIndex(TentativeIndex(person));
}

// The border itself counts as high: a rank with 15000 troops is high, one with 14999 is low.
bool IsHighRank(const CShakuiData* rank) {
    return rank->GetOrderValue() >= kHighRankTroops;
}

// Every officer's noble-rank word set to his tentative rank, so that
// precedence reads as it will be; the list gives the words back.
void ApplyTentativeRanks(const CPersonList& officers, SavedRankList& saved) {
    // The words must be saved before the loop overwrites them, or the present ranks would be lost.
    saved.Assign(officers);
    for (int i = 0; i < officers.GetCount(); ++i) {
        CPersonData* person = RankPersonAt(officers, i);
        person->SetShakui(AsRankIndex(TentativeIndex(person)), true);
    }
}

// Officers without a rank get kNoRankIndex, the largest key, and so come last in ascending order.
int TentativeRankKey(ListContext* context) {
    return AsRankIndex(TentativeIndex(static_cast<const CPersonData*>(context->item)));
}

// Precedence decides and the ability sum only breaks ties, as long as the sum stays below 1024.
// Precedence 77 with abilities summing to 300 gives 78848 + 300 = 79148, ahead of precedence 76
// with 400, which gives 77824 + 400 = 78224.
int AppointmentKey(ListContext* context) {
    const auto* person = static_cast<const CPersonData*>(context->item);
    return person->GetParam(kPrecedenceParam) * 1024 + person->GetParam(kLeadershipParam) +
           person->GetParam(kWarParam) + person->GetParam(kPoliticsParam) +
           person->GetParam(kIntelligenceParam);
}

// Kanshaku index 0 is the top official rank. The force must also have a valid ruler for it to
// count.
bool UnderTopOfficialRank(const CPersonData* person) {
    const CForceData* force = person->GetForce();
    return force != nullptr && IsValidData(force->GetRuler()) && force->GetKanshakuIndex() == 0;
}

// Leadership normally decides, with intelligence plus politics breaking ties: 80, war 70,
// intelligence 60 and politics 50 give 81920 + 110 = 82030. Under the top official rank the sum of
// the four abilities is shifted above that and decides first, here 260 << 20 = 272629760 on top.
// War counts only in that case.
int FillKey(ListContext* context) {
    const auto* person = static_cast<const CPersonData*>(context->item);
    const int leadership = person->GetParam(kLeadershipParam);
    const int intelligence = person->GetParam(kIntelligenceParam);
    const int politics = person->GetParam(kPoliticsParam);
    int key = leadership * 1024 + intelligence + politics;
    if (UnderTopOfficialRank(person)) {
        key += (leadership + person->GetParam(kWarParam) + intelligence + politics) << 20;
    }
    return key;
}

// Used for the low ranks in FillVacant, where leadership and war play no part.
int CivilKey(ListContext* context) {
    const auto* person = static_cast<const CPersonData*>(context->item);
    return person->GetParam(kIntelligenceParam) + person->GetParam(kPoliticsParam);
}

int RankIndexKey(ListContext* context) {
    return context->item->GetIndex();
}

// A lower index is a better rank, so ascending order puts the best rank at the head, where the
// fill and the promotion walk take it.
void SortRanks(CShakuiList& ranks) {
    ranks.SortByKey(&RankIndexKey, kSortAscending);
}

// Both results come out best rank first, whatever the order of the input. The classes matter
// because promotion never moves an officer from one to the other.
void SplitRanks(const CShakuiList& ranks, CShakuiList& high, CShakuiList& low) {
    for (int i = 0; i < ranks.GetCount(); ++i) {
        CShakuiData* rank = RankAt(ranks, i);
        (IsHighRank(rank) ? high : low).AddTail(rank);
    }
    SortRanks(high);
    SortRanks(low);
}

// Holders must have a real tentative rank, since it is looked up without a check; the list from
// Holders() meets this. Its best-first order carries over into both results, and the promotion
// code depends on that.
void SplitHolders(const CPersonList& holders, CPersonList& high, CPersonList& low) {
    for (int i = 0; i < holders.GetCount(); ++i) {
        CPersonData* person = RankPersonAt(holders, i);
        const CShakuiData* rank = GetShakuiData(TentativeIndex(person));
        (IsHighRank(rank) ? high : low).AddTail(person);
    }
}

// True when a class of ranks leaves a holder a better one: pairing the
// i-th rank with the i-th holder, a rank lies above the holder's.
bool ClassCanPromote(const CShakuiList& ranks, const CPersonList& holders) {
    // With as many holders as ranks the class has no vacancy to move into. The same test keeps the
    // index i below within the rank list.
    if (holders.IsEmpty() || holders.GetCount() >= ranks.GetCount()) {
        return false;
    }
    // Ranks 0, 1, 2 with holders at 0 and 2 give the pairs 0-0 and 1-2; 1 lies above 2, so the
    // second holder can rise. Holders at 0 and 1 sit as high as they can and the answer is false.
    for (int i = 0; i < holders.GetCount(); ++i) {
        if (RankAt(ranks, i)->GetIndex() < TentativeIndex(RankPersonAt(holders, i))) {
            return true;
        }
    }
    return false;
}

// The walk of one class: each holder in turn takes the first rank above
// his own at or after the pointer; his former rank becomes free for the
// holders after him.
void PromoteClass(CShakuiList& ranks, const CPersonList& holders) {
    if (holders.IsEmpty() || holders.GetCount() >= ranks.GetCount()) {
        return;
    }
    // The list starts with the held ranks still in it. With ranks 0 to 3 and holders at 1 and 2,
    // the first takes 0, which leaves 1, 2, 3 with the pointer still at the head; the second then
    // takes 1, the rank the first has just given up.
    int pointer = 0;
    for (int step = 0; step < holders.GetCount() && pointer < ranks.GetCount(); ++step) {
        CPersonData* person = RankPersonAt(holders, step);
        CShakuiData* rank = RankAt(ranks, pointer);
        const int former = TentativeIndex(person);
        // The rank at the pointer is no improvement, so both the holder and the pointer move on.
        // With holders at 0 and 2, the first stays at 0 and the second is compared with rank 1 and
        // takes it.
        if (rank->GetIndex() >= former) {
            ++pointer;
            continue;
        }
        SetTentative(person, rank->GetIndex());
        // After the removal the pointer already stands on the next rank, so it is not advanced
        // here.
        ranks.Remove(rank);
        CShakuiData* formerRank = GetShakuiData(former);
        // The former rank is normally still in the list, because held ranks start there. If it has
        // to be added, the sort changes the positions, so the search begins again at the head.
        if (ranks.Contains(formerRank) == 0) {
            ranks.AddTail(formerRank);
            SortRanks(ranks);
            pointer = 0;
        }
    }
}

}  // namespace

// ---- CShakuiTable -----------------------------------------------------------------------

void CShakuiTable::SetMark(int row, int kind) {
    if (row >= 0 && row < kRows) {
        marks_[static_cast<std::size_t>(row)] = kind;
    }
}

int CShakuiTable::GetMark(int row) const {
    return row >= 0 && row < kRows ? marks_[static_cast<std::size_t>(row)] : kNoMark;
}

// Marks are kept apart from the cell texts, so both must be cleared or a mark would outlive its
// row's text.
void CShakuiTable::Clear() {
    ClearCells();
    marks_.fill(kNoMark);
}

int CShakuiTable::MarkX() const {
    return ColumnLeft(1) + kMarkOffset;
}

int CShakuiTable::MarkY(int row) {
    return kFirstRowWithHeader + kRowHeight * row;
}

// The marks go on after the base has drawn, at the left of the rank column, so that they lie over
// the table.
void CShakuiTable::Draw(int x, int y, const DibRect& clip) {
    CKeldParamTable::Draw(x, y, clip);
    // The marks are placed from the left edge of the second column, so a table with fewer columns
    // gets none.
    if (GetColumns() < 2) {
        return;
    }
    for (int row = 0; row < kRows && row < GetRows(); ++row) {
        const int mark = marks_[static_cast<std::size_t>(row)];
        const char* glyph = mark == kPromotion  ? kPromotionGlyph
                            : mark == kDemotion ? kDemotionGlyph
                                                : kBlankMark;
        CKeldText text;
        text.InitText(glyph, -1, 0, 0, 1);
        text.Draw(x + MarkX(), y + MarkY(row), clip);
    }
}

// Gaining a rank from none is a promotion and losing the only one a demotion. Between two real
// ranks the stipend decides, not the index, so two different ranks with equal stipends get no mark
// although the officer does change.
int ShakuiChangeKind(int tentative, int present) {
    const int t = AsRankIndex(tentative);
    const int p = AsRankIndex(present);
    if (t == p) {
        return CShakuiTable::kNoMark;
    }
    if (!IsRankIndex(p)) {
        return CShakuiTable::kPromotion;
    }
    if (!IsRankIndex(t)) {
        return CShakuiTable::kDemotion;
    }
    const int before = GetShakuiData(p)->GetParam(kStipendParam);
    const int after = GetShakuiData(t)->GetParam(kStipendParam);
    if (before < after) {
        return CShakuiTable::kPromotion;
    }
    return before > after ? CShakuiTable::kDemotion : CShakuiTable::kNoMark;
}

int ShakuiLinkOf(const CShakuiData* rank) {
    return IsValidData(rank) ? MakeTypedId(kKindShakui, rank->GetIndex()) : kNoNobleRankLink;
}

// The inverse of ShakuiLinkOf for real ranks. A zero word, a word of another record kind or an
// index outside the table all give -1, so a link word left from another use reads as no rank.
int ShakuiIndexOfLink(int link) {
    if (link == 0 || TypedIdKind(link) != kKindShakui) {
        return -1;
    }
    const int index = TypedIdIndex(link);
    return index >= 0 && index < kShakuiCount ? index : -1;
}

// ---- COrderShakuiDlg --------------------------------------------------------------------

COrderShakuiDlg::COrderShakuiDlg(const CPersonList& officers, const CShakuiList& ranks)
    : COrderPersonDlg(&g_rankRecord, 0, kCommandCode, kExplanationMessage) {
    // result_ keeps the full list in the caller's order, while officers_ is re-sorted by the
    // dialog; OnOK builds its outcome from result_.
    result_ = officers;
    ranks_ = ranks;
    officers_ = officers;
    // This comes before the loop because the loop overwrites the officers' link words.
    chosen_.Assign(officers_);
    for (int i = 0; i < officers_.GetCount(); ++i) {
        CPersonData* person = RankPersonAt(officers_, i);
        // Tentative ranks start out equal to the present ones, so nothing counts as changed at
        // first.
        person->SetLinkWord(ShakuiLinkOf(person->GetShakui()));
    }
}

COrderShakuiDlg::~COrderShakuiDlg() {
    // The window goes while the controls its objects show are still here.
    if (GetSafeHwnd() != 0) {
        DestroyWindow();
    }
}

int COrderShakuiDlg::OnInitDialog() {
    COrderDlg::OnInitDialog();
    // The table needs its shape and headers before Refresh fills its cells.
    SetupContents();
    Refresh(0);
    return 1;
}

CDIB* COrderShakuiDlg::GetItemObject(int id) {
    switch (id) {
        case kAppointButtonId:
        case kFillButtonId:
        case kPromoteButtonId:
        case kDismissButtonId:
            // The ids in each group must stay consecutive and in the order of their array, since
            // the index is the distance from the group's first id.
            return &buttons_[id - kAppointButtonId];
        case kPreviousPageId:
        case kNextPageId:
            return &pageButtons_[id - kPreviousPageId];
        case kPromotionCaptionId:
        case kDemotionCaptionId:
            return &captions_[id - kPromotionCaptionId];
        case kPagePlateId:
        case kPromotionsPlateId:
        case kDemotionsPlateId:
            // Slots 0 to 2 are the page, promotion and demotion plates; the officer count below
            // takes slot 3. Refresh addresses them by these numbers.
            return &values_[id - kPagePlateId];
        case kCountPlateId:
            return &values_[3];
        case kLabelId:
            return &label_;
        case kTableId:
            return &table_;
        default:
            return COrderPersonDlg::GetItemObject(id);
    }
}

int COrderShakuiDlg::CreateControl(CDIB* control, DialogItem* item) {
    if (control == &table_) {
        // The table takes its size from the layout item, so the layout and the column edges have
        // to agree.
        table_.Create(LayoutItemWidth(*item), LayoutItemHeight(*item));
        return 1;
    }
    return COrderPersonDlg::CreateControl(control, item);
}

void COrderShakuiDlg::SetupContents() {
    table_.SetShape(kRowsPerPage, kRankColumnCount);
    for (int i = 0; i < static_cast<int>(std::size(kRankColumnEdges)); ++i) {
        table_.SetColumnEdge(i, kRankColumnEdges[i]);
    }
    for (int column = 0; column < kRankColumnCount; ++column) {
        table_.SetHeaderText(column, kRankHeaders[column]);
    }
    table_.Clear();
}

void COrderShakuiDlg::Refresh(int flag) {
    UpdateGuard guard(flag == 1 ? this : nullptr);
    table_.Clear();
    const int count = changed_.GetCount();
    if (count == 0) {
        EnableItem(kPreviousPageId, false);
        EnableItem(kNextPageId, false);
        values_[0].SetText("", CKeldText::kCentre);
        values_[3].SetText("", CKeldText::kCentre);
        values_[1].SetText("0", CKeldText::kCentre);
        values_[2].SetText("0", CKeldText::kCentre);
    } else {
        {
            // The inner block ends the borrowed ranks right after the sort. The counts and marks
            // below read GetShakuiIndex as the present rank, and would find no change at all if
            // the tentative ranks were still in place.
            SavedRankList saved;
            ApplyTentativeRanks(changed_, saved);
            changed_.SortByParam(kPrecedenceParam, kSortDescending);
        }
        // Rounds up, so one officer more than a full page opens a second page.
        const int pages = (count + kRowsPerPage - 1) / kRowsPerPage;
        values_[0].SetText(FormatNumbers("%d/%d", page_ + 1, pages), CKeldText::kCentre);
        EnableItem(kPreviousPageId, page_ > 0);
        EnableItem(kNextPageId, count > (page_ + 1) * kRowsPerPage);
        int promotions = 0;
        int demotions = 0;
        // Counts over all the officers, not just the page shown. A change between ranks of equal
        // stipend falls in neither count, so the two may add up to less than the number of changed
        // officers.
        for (int i = 0; i < officers_.GetCount(); ++i) {
            const CPersonData* person = RankPersonAt(officers_, i);
            const int kind = ShakuiChangeKind(TentativeIndex(person), person->GetShakuiIndex());
            promotions += kind == CShakuiTable::kPromotion ? 1 : 0;
            demotions += kind == CShakuiTable::kDemotion ? 1 : 0;
        }
        values_[1].SetText(FormatNumbers("%d", promotions), CKeldText::kCentre);
        values_[2].SetText(FormatNumbers("%d", demotions), CKeldText::kCentre);
        for (int row = 0; row < kRowsPerPage; ++row) {
            const CPersonData* person = RankPersonAt(changed_, page_ * kRowsPerPage + row);
            if (person == nullptr) {
                break;
            }
            std::string name;
            person->AppendFullName(name);
            table_.SetCellText(0, row, name);
            const int tentative = TentativeIndex(person);
            table_.SetMark(row, ShakuiChangeKind(tentative, person->GetShakuiIndex()));
            const CShakuiData* rank = IsRankIndex(tentative) ? GetShakuiData(tentative) : nullptr;
            table_.SetCellText(kRankColumn, row, rank != nullptr ? rank->Name() : kNoRankText);
            table_.SetCellText(kTroopColumn, row,
                               rank != nullptr ? FormatNumbers("%5d", rank->GetOrderValue()) : "");
            const CShakuiData* present = person->GetShakui();
            for (int k = 0; k < kRankAbilityCount; ++k) {
                int a = person->GetParam(kLeadershipParam + k);
                std::string cell;
                if (rank != nullptr && ((rank->GetBonusMask() >> k) & 1) != 0) {
                    // The ability already contains the present rank's bonus, so it is taken off
                    // before the new one is shown beside it. An ability of 85 with a present bonus
                    // of 5 and a new one of 8 reads 80+8.
                    if (IsValidData(present) && ((present->GetBonusMask() >> k) & 1) != 0) {
                        a = std::max(0, a - present->GetBonus());
                    }
                    cell = FormatNumbers("%3d+%d", a, rank->GetBonus());
                } else {
                    cell = FormatNumbers("%3d", a);
                }
                table_.SetCellText(kFirstAbilityColumn + k, row, cell);
            }
        }
        values_[3].SetText(FormatNumbers(kCountFormat, count), CKeldText::kCentre);
    }
    // A test result of 0 means the command can do something; the other values tell
    // UpdateExplanations why it cannot.
    EnableItem(kFillButtonId, FillTest() == 0);
    EnableItem(kPromoteButtonId, PromotionTest() == 0);
    EnableItem(kDismissButtonId, DismissalTest() == 0);
    EnableItem(kExecuteId, count > 0);
}

void COrderShakuiDlg::UpdateExplanations() {
    buttons_[0].SetExplanationId(kAppointExplanation, 1);
    buttons_[0].SetExplanationId(kExplanationMessage, 0);
    buttons_[1].SetExplanationId(kFillExplanation, 1);
    // The second argument picks the state the text belongs to: 1 for a usable button, 0 for a
    // disabled one. The disabled text follows the test result, 1 for no vacant rank and 2 for
    // nobody to act on.
    buttons_[1].SetExplanationId(FillTest() == 1 ? kNoVacantRankExplanation : kNobodyExplanation,
                                 0);
    buttons_[2].SetExplanationId(kPromoteExplanation, 1);
    buttons_[2].SetExplanationId(
        PromotionTest() == 1 ? kNoVacantRankExplanation : kNobodyExplanation, 0);
    buttons_[3].SetExplanationId(kDismissExplanation, 1);
    buttons_[3].SetExplanationId(kNobodyExplanation, 0);
    ExecuteButton().SetExplanationId(kRankExecuteExplanation, 1);
    ExecuteButton().SetExplanationId(kNothingChangedExplanation, 0);
    CancelButton().SetExplanationId(kCancelExplanation, 1);
    CancelButton().SetExplanationId(kExplanationMessage, 0);
}

platform::LRESULT COrderShakuiDlg::OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) {
    const int id = static_cast<int>(wParam);
    if (id < kAppointButtonId || id > kNextPageId) {
        { DlgRefreshGuard refresh(this); }
        return COrderPersonDlg::OnCommand(wParam, lParam);
    }
    // The guard spans the whole command and ends after Prune, once changed_ is settled.
    DlgRefreshGuard refresh(this);
    switch (id) {
        case kAppointButtonId:
            AppointOne();
            break;
        case kFillButtonId:
            FillVacant();
            break;
        case kPromoteButtonId:
            PromoteAlongVacant();
            break;
        case kDismissButtonId:
            DismissAll();
            break;
        default: {
            // The max keeps the upper bound from falling below 0 when the list is empty, as
            // std::clamp requires.
            const int last = std::max(0, (changed_.GetCount() - 1) / kRowsPerPage);
            page_ = std::clamp(page_ + (id == kNextPageId ? 1 : -1), 0, last);
            // Paging returns before Prune, which would set the page back to 0.
            return 1;
        }
    }
    // Runs after the command has returned and its local saved lists are gone, so it compares
    // against the present ranks and not borrowed ones.
    Prune();
    return 1;
}

// Vacancy follows the tentative ranks: a rank given up in this dialog is free at once, and one
// just assigned is taken. The order is that of ranks_, so callers sort the result if they need the
// best first.
CShakuiList COrderShakuiDlg::VacantRanks() const {
    CShakuiList vacant;
    vacant.Copy(ranks_);
    for (int i = 0; i < officers_.GetCount(); ++i) {
        const int index = TentativeIndex(RankPersonAt(officers_, i));
        if (IsRankIndex(index)) {
            vacant.Remove(GetShakuiData(index));
        }
    }
    // Takes the no-rank entry out if ranks_ has it, since it must not be handed out as a vacancy.
    // The walk runs backwards so that a removal does not shift entries still to be visited.
    for (int i = vacant.GetCount() - 1; i >= 0; --i) {
        CShakuiData* rank = RankAt(vacant, i);
        if (!IsRankIndex(rank->GetIndex())) {
            vacant.Remove(rank);
        }
    }
    return vacant;
}

CPersonList COrderShakuiDlg::UnrankedOfficers() const {
    CPersonList unranked;
    for (int i = 0; i < officers_.GetCount(); ++i) {
        CPersonData* person = RankPersonAt(officers_, i);
        if (!HoldsRankTentatively(person)) {
            unranked.AddTail(person);
        }
    }
    return unranked;
}

CPersonList COrderShakuiDlg::Holders() const {
    CPersonList holders;
    for (int i = 0; i < officers_.GetCount(); ++i) {
        CPersonData* person = RankPersonAt(officers_, i);
        if (HoldsRankTentatively(person)) {
            holders.AddTail(person);
        }
    }
    // By the ranks they hold now in the dialog, so that no holder is
    // walked past a rank another holder still keeps.
    holders.SortByKey(&TentativeRankKey, kSortAscending);
    return holders;
}

// Returns 0 when there is both a vacant rank and an officer without one, 1 when no rank is vacant
// and 2 when nobody is there to receive one.
int COrderShakuiDlg::FillTest() const {
    if (officers_.IsEmpty()) {
        return 2;
    }
    if (VacantRanks().IsEmpty()) {
        return 1;
    }
    return UnrankedOfficers().IsEmpty() ? 2 : 0;
}

// Returns 0 when a holder can rise within his class, 1 when there is no better rank to move to and
// 2 when there are no officers or holders. It uses the same split as PromoteAlongVacant, so the
// button matches what the command would do.
int COrderShakuiDlg::PromotionTest() const {
    if (officers_.IsEmpty()) {
        return 2;
    }
    const CPersonList holders = Holders();
    if (holders.GetCount() >= ranks_.GetCount()) {
        return 1;
    }
    if (holders.IsEmpty()) {
        return 2;
    }
    CShakuiList high;
    CShakuiList low;
    SplitRanks(ranks_, high, low);
    CPersonList highHolders;
    CPersonList lowHolders;
    SplitHolders(holders, highHolders, lowHolders);
    return ClassCanPromote(high, highHolders) || ClassCanPromote(low, lowHolders) ? 0 : 1;
}

int COrderShakuiDlg::DismissalTest() const {
    return Holders().IsEmpty() ? 1 : 0;
}

void COrderShakuiDlg::AddChanged(CPersonData* person) {
    if (changed_.Contains(person) == 0) {
        changed_.AddTail(person);
    }
}

// An officer moved away and then back to his present rank is no longer a change. Both sides go
// through AsRankIndex, or -1 against kNoRankIndex would pass for one.
void COrderShakuiDlg::Prune() {
    for (int i = changed_.GetCount() - 1; i >= 0; --i) {
        CPersonData* person = RankPersonAt(changed_, i);
        if (AsRankIndex(TentativeIndex(person)) == AsRankIndex(person->GetShakuiIndex())) {
            changed_.Remove(person);
        }
    }
    // The list may have become shorter or been re-ordered, so the old page number may no longer
    // exist.
    page_ = 0;
}

void COrderShakuiDlg::CollectAfterBulk(SavedPersonList& taken) {
    chosen_.CollectChanged(&changed_);
    if (!changed_.IsEmpty()) {
        taken.FreeSaved();
    }
}

// The officer list opens again after each pick until the player decides or leaves, so several
// appointments can be made in one go. Only a decision frees the saved words in taken and so keeps
// the new tentative ranks.
void COrderShakuiDlg::AppointOne() {
    SavedPersonList taken;
    taken.Assign(officers_);
    SavedRankList words;
    // Must come before the sort, since AppointmentKey reads precedence, which follows the
    // noble-rank word.
    ApplyTentativeRanks(officers_, words);
    officers_.SortByKey(&AppointmentKey, kSortDescending);
    SortRanks(ranks_);
    for (;;) {
        std::unique_ptr<CKeldListDlg> list =
            CreateListDlg(kPersonListKind, officers_, 1, kRankChooseOfficerPrompt,
                          GetExtraPage(kPersonListKind, kPersonNobleRankPage));
        if (list == nullptr) {
            break;
        }
        list->ApplyOptions(0, nullptr);
        list->SetDirectPick(1);
        const int result = list->DoModal();
        if (result == kListDecided) {
            taken.FreeSaved();
            break;
        }
        // Results other than decided, cancelled and quit mean that a row was picked.
        if (result == kListCancelled || result == kListQuit) {
            break;
        }
        // Reads the rows back in the order the list has them, so the next round opens in the same
        // order.
        list->GetSelection(officers_, CListBaseDlg::kSelectAllRows);
        CPersonList picked;
        list->GetSelection(picked, CListBaseDlg::kSelectCursor);
        auto* person = static_cast<CPersonData*>(picked.GetHead());
        if (person == nullptr) {
            continue;
        }
        CShakuiData* rank = nullptr;
        // Backing out of the rank choice returns to the officer list with nothing changed.
        if (PickNobleRank(rank, ranks_, kChooseRankPrompt, nullptr, 0, nullptr) != 1) {
            continue;
        }
        // Choosing no rank is allowed and takes the officer's rank away.
        const int index = IsValidData(rank) ? rank->GetIndex() : kNoRankIndex;
        if (IsRankIndex(index) && TentativeIndex(person) == index) {
            continue;
        }
        // A rank has one holder, so whoever holds it tentatively loses it first and is listed as
        // changed too. No rank can be shared by many, so this step is skipped for it.
        if (IsRankIndex(index)) {
            for (int i = 0; i < officers_.GetCount(); ++i) {
                CPersonData* holder = RankPersonAt(officers_, i);
                if (holder != person && TentativeIndex(holder) == index) {
                    holder->SetShakui(kNoRankIndex, true);
                    SetTentative(holder, kNoRankIndex);
                    AddChanged(holder);
                }
            }
        }
        // Both words are set: the noble-rank word for precedence in the next round of the list,
        // the link word as the lasting choice.
        person->SetShakui(index, true);
        SetTentative(person, index);
        AddChanged(person);
    }
}

void COrderShakuiDlg::FillVacant() {
    if (officers_.IsEmpty()) {
        return;
    }
    CPersonList unranked = UnrankedOfficers();
    CShakuiList vacant = VacantRanks();
    if (unranked.IsEmpty() || vacant.IsEmpty()) {
        return;
    }
    unranked.SortByKey(&FillKey, kSortDescending);
    SortRanks(vacant);
    SavedPersonList taken;
    // Taken before link words are altered and before officers leave the working list, so it covers
    // everyone the fill may touch.
    taken.Assign(unranked);
    changed_.RemoveAll();

    // The first officer stands for the whole list, which is taken to belong to one force.
    const CForceData* force = RankPersonAt(officers_, 0)->GetForce();
    CPersonData* ruler = force != nullptr ? force->GetRuler() : nullptr;
    if (IsValidData(ruler) && force->GetKanshakuIndex() == 0) {
        // Under the top official rank the ruler is left out of the fill altogether, including the
        // ranks given out further below.
        unranked.Remove(ruler);
        // Only those of the four best ranks that are vacant are handed out. With 0 and 2 vacant,
        // the two strongest officers get 0 and 2, and the indexes between are passed over without
        // using up an officer.
        for (int index = 0; index < kFirstRanksUnderTopOfficial && !unranked.IsEmpty(); ++index) {
            CShakuiData* rank = GetShakuiData(index);
            if (vacant.Contains(rank) != 0) {
                SetTentative(RankPersonAt(unranked, 0), index);
                unranked.RemoveHead();
                vacant.Remove(rank);
            }
        }
    }
    if (!unranked.IsEmpty() && !vacant.IsEmpty()) {
        CShakuiList high;
        CShakuiList low;
        SplitRanks(vacant, high, low);
        // The high ranks go out best first to the officers in FillKey order.
        while (!unranked.IsEmpty() && !high.IsEmpty()) {
            SetTentative(RankPersonAt(unranked, 0), high.RemoveHead()->GetIndex());
            unranked.RemoveHead();
        }
        // Whoever is left is re-sorted by intelligence plus politics before the low ranks are
        // shared out. When the officers outnumber the ranks, the rest stay without one.
        unranked.SortByKey(&CivilKey, kSortDescending);
        while (!unranked.IsEmpty() && !low.IsEmpty()) {
            SetTentative(RankPersonAt(unranked, 0), low.RemoveHead()->GetIndex());
            unranked.RemoveHead();
        }
    }
    CollectAfterBulk(taken);
}

void COrderShakuiDlg::PromoteAlongVacant() {
    const CPersonList holders = Holders();
    if (holders.IsEmpty() || holders.GetCount() >= ranks_.GetCount()) {
        return;
    }
    CShakuiList high;
    CShakuiList low;
    // All the ranks go in, held ones included, because the walk needs to find ranks that earlier
    // holders give up.
    SplitRanks(ranks_, high, low);
    CPersonList highHolders;
    CPersonList lowHolders;
    // The classes are fixed before any rank moves, so a holder is handled once, within the class
    // he starts in.
    SplitHolders(holders, highHolders, lowHolders);
    SavedPersonList taken;
    taken.Assign(holders);
    changed_.RemoveAll();
    PromoteClass(high, highHolders);
    PromoteClass(low, lowHolders);
    CollectAfterBulk(taken);
}

void COrderShakuiDlg::DismissAll() {
    const CPersonList holders = Holders();
    if (holders.IsEmpty()) {
        return;
    }
    SavedPersonList taken;
    taken.Assign(holders);
    changed_.RemoveAll();
    for (int i = 0; i < holders.GetCount(); ++i) {
        // Writes a link to the no-rank record itself, the same form OnOK gives to a dismissed
        // officer.
        RankPersonAt(holders, i)->SetLinkWord(ShakuiLinkOf(GetShakuiData(kNoRankIndex)));
    }
    CollectAfterBulk(taken);
}

void COrderShakuiDlg::OnOK() {
    // The saved words are given up first, because the link words now carry the order and must
    // outlive the dialog.
    chosen_.FreeSaved();
    CPersonList changed;
    for (int i = 0; i < result_.GetCount(); ++i) {
        CPersonData* person = RankPersonAt(result_, i);
        const int tentative = TentativeIndex(person);
        if (AsRankIndex(tentative) == AsRankIndex(person->GetShakuiIndex())) {
            continue;
        }
        // A dismissal is written as a link to the no-rank record, whichever form of no rank the
        // dialog used, so whoever reads the result finds one form.
        person->SetLinkWord(ShakuiLinkOf(IsRankIndex(tentative) ? GetShakuiData(tentative)
                                                                : GetShakuiData(kNoRankIndex)));
        changed.AddTail(person);
    }
    // From here result_ holds only officers whose rank changes, in the order the caller gave them;
    // it is set before the base ends the dialog.
    result_ = changed;
    COrderPersonDlg::OnOK();
}
