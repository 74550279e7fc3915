/*
 * Shows the player what an envoy's mission proposes or brings back, and collects the answer.
 * Tables of controls become layout records at program start; COrderTurnDlg creates one control
 * object per supported table row, keyed by id, and the derived dialogs fill the value plates by
 * those ids when the dialog opens. Dialogs 64, 65, 67 and 69 answer the envoy's force, while in 66
 * and 68 the envoy's own force decides on the terms named by the target. The two dialogs that name
 * terms keep one condition and its kind together, and GetAnswer turns them into DiplomacyTerms
 * after the modal run.
 */
#include "commands/decisions/order_turn_dlg.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string_view>

#include "commands/bases/commands_shared.h"
#include "commands/bases/formatted_numbers.h"
#include "commands/bases/order_dlg_controls.h"
#include "game/flow/missions/diplomacy_values.h"
#include "game/flow/process/flow_messages.h"
#include "game/messages/message_engine.h"
#include "game/world/lists/unit_list.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/item_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/world_tables.h"
#include "ui/lists/list_picks.h"
#include "ui/pictures/keld_card_item_ctrl.h"
#include "ui/text/keld_plate_text.h"
#include "ui/text/keld_text_parts_btn.h"

namespace {

constexpr int kAnswerCaption = COrderDlg::kTypeCentredText;
constexpr int kHeading = COrderDlg::kTypeCentredTextAlt;
constexpr int kParam = COrderDlg::kTypeParamPlate;
constexpr int kValue = COrderDlg::kTypePlateText;
constexpr int kCard = COrderDlg::kTypeCard;
constexpr int kAnswerButton = COrderDlg::kTypePartsButton;
constexpr int kSeparatorType = COrderDlg::kTypeSeparator;

// This text and the next are formats for the heading: COrderTurnDlg fills in one ruler name, so
// they must keep exactly one %s.
constexpr const char* kAnswering = "\xa6\x5e\xc2\xd0\xb6\xd5\xa4\x4f\xa1\x40%s";  // 回覆勢力　%s
constexpr const char* kDeciding = "\xa8\x4d\xc2\x5f\xb6\xd5\xa4\x4f\xa1\x40%s";  // 決斷勢力　%s
constexpr const char* kActing = "\xb0\xf5\xa6\xe6\xb6\xd5\xa4\x4f";              // 執行勢力
constexpr const char* kAnsweringForce = "\xa6\x5e\xc2\xd0\xb6\xd5\xa4\x4f";      // 回覆勢力
constexpr const char* kStanding = "\xab\x48\xb1\xe6";                            // 信望
constexpr const char* kGiftContents = "\xc3\xd8\xbb\x50\xa4\xba\xae\x65";        // 贈與內容
constexpr const char* kFriendship = "\xa4\xcd\xa6\x6e";                          // 友好
constexpr const char* kTargetForce = "\xb9\xef\xb6\x48\xb6\xd5\xa4\x4f";         // 對象勢力
constexpr const char* kCaptive = "\xab\x52\xb8\xb8\xaa\x5a\xb1\x4e";             // 俘虜武將
constexpr const char* kCondition = "\xb1\xf8\xa5\xf3";                           // 條件
constexpr const char* kFacility = "\xa5\xd8\xbc\xd0\xb3\x5d\xac\x49";            // 目標設施
constexpr const char* kPeriod = "\xbd\xd0\xa8\x44\xb4\xc1\xb6\xa1";              // 請求期間
constexpr const char* kOwner = "\xa5\xd8\xbc\xd0\xb6\xd5\xa4\x4f";               // 目標勢力
constexpr const char* kNoneText = "\xb5\x4c";                                    // 無
// With kRequestDays this gives "180日".
constexpr const char* kDays = "%d\xa4\xe9";                                      // %d日

// A request always runs this long.
constexpr int kRequestDays = 180;

// Questions before accepting.
constexpr int kAttackingQuestion = 6052;
constexpr int kCorpsQuestion = 6053;
constexpr int kAllyQuestion = 6329;
// Prompts of the pickers of 67 and 69.
constexpr int kCaptivePrompt = 8129;
constexpr int kItemPrompt = 7942;
constexpr int kItemParamA = 5;
constexpr int kItemParamB = 9;

// One row of a dialog's table. A null text marks a control that has no fixed caption and gets its
// contents at run time or, like the separator, shows none. The constructor of AnswerLayout narrows
// type to 8 bits and the sizes to 16.
struct Control {
    int type;
    int id;
    int x;
    int y;
    int w;
    int h;
    const char* text;
};

// A dialog's layout record over its table of controls, at its place.
struct AnswerLayout {
    // The record points into the buffers of both vectors, so neither may grow after construction,
    // and a copied layout would still refer to the buffers of the original.
    std::vector<LayoutItem> items;
    // Entry i is the caption of items[i], so both vectors are filled in the same loop, null
    // captions included.
    std::vector<const char*> texts;
    LayoutRecord record;

    AnswerLayout(std::uint32_t key, int left, int top, int right, int bottom,
                 std::initializer_list<Control> controls) {
        for (const Control& c : controls) {
            // Rows of the answer button type alone carry the button flag; plates, cards and
            // separators get 0.
            const std::uint16_t flags = c.type == kAnswerButton ? kItemButton : 0;
            items.push_back(MakeLayoutItem(flags, static_cast<std::uint8_t>(c.type), 0, c.id, c.x,
                                           c.y, static_cast<std::uint16_t>(c.w),
                                           static_cast<std::uint16_t>(c.h)));
            texts.push_back(c.text);
        }
        // Built after the loop because push_back may move a vector's buffer: pointers taken
        // earlier could be left dangling.
        record = LayoutRecord{key,
                              "",
                              CKeldDlg::kStylePopup,
                              0,
                              0,
                              static_cast<std::uint32_t>(items.size()),
                              items.data(),
                              left,
                              top,
                              right,
                              bottom,
                              texts.data()};
    }
};

// The upper row belongs to the proposing force and the lower one to the answering force. The
// separator is as wide as the dialog, 728 - 296 = 432; the other tables keep the same relation, so
// a changed edge needs a changed separator.
AnswerLayout g_surrender(260, 296, 324, 728, 444,
                         {{kHeading, 1100, 0, 0, 96, 32, nullptr},
                          {kAnswerCaption, 1101, 0, 48, 96, 32, kActing},
                          {kAnswerCaption, 1102, 0, 88, 96, 32, kAnsweringForce},
                          {kParam, 1103, 192, 52, 48, 24, kStanding},
                          {kParam, 1104, 296, 52, 48, 24, kSoldiersText},
                          {kParam, 1105, 192, 92, 48, 24, kStanding},
                          {kParam, 1106, 296, 92, 48, 24, kSoldiersText},
                          {kValue, 1107, 104, 48, 80, 32, nullptr},
                          {kValue, 1108, 248, 52, 40, 24, nullptr},
                          {kValue, 1109, 352, 52, 80, 24, nullptr},
                          {kValue, 1110, 104, 88, 80, 32, nullptr},
                          {kValue, 1111, 248, 92, 40, 24, nullptr},
                          {kValue, 1112, 352, 92, 80, 24, nullptr},
                          {kSeparatorType, 2600, 0, 40, 432, 0, nullptr}});

// Plate 1110 names the gift, while 1111 and 1112 show how the receiver's funds and food change; a
// store that gains nothing leaves its plate empty.
AnswerLayout g_gift(261, 364, 270, 660, 498,
                    {{kHeading, 1100, 0, 0, 176, 32, nullptr},
                     {kAnswerCaption, 1101, 0, 48, 96, 32, kActing},
                     {kAnswerCaption, 1102, 0, 114, 96, 32, kGiftContents},
                     {kAnswerCaption, 1103, 0, 156, 96, 32, kFundsText},
                     {kAnswerCaption, 1104, 0, 196, 96, 32, kFoodText},
                     {kParam, 1105, 192, 52, 48, 24, kFriendship},
                     {kParam, 1106, 192, 84, 48, 24, kStanding},
                     {kValue, 1107, 104, 48, 80, 32, nullptr},
                     {kValue, 1108, 248, 52, 48, 24, nullptr},
                     {kValue, 1109, 248, 84, 40, 24, nullptr},
                     {kValue, 1110, 104, 114, 128, 32, nullptr},
                     {kValue, 1111, 104, 156, 144, 32, nullptr},
                     {kValue, 1112, 104, 196, 144, 32, nullptr},
                     {kSeparatorType, 2600, 0, 40, 296, 0, nullptr}});

// Here the condition is already fixed, so there are no term buttons: 1108 shows it and 1109 shows
// what it costs in funds.
AnswerLayout g_returnDecision(258, 360, 240, 664, 528,
                              {{kHeading, 1100, 0, 0, 96, 32, nullptr},
                               {kAnswerCaption, 1101, 0, 48, 96, 32, kTargetForce},
                               {kAnswerCaption, 1102, 0, 88, 96, 32, kCaptive},
                               {kAnswerCaption, 1103, 0, 216, 96, 32, kCondition},
                               {kAnswerCaption, 1104, 0, 256, 96, 32, kFundsText},
                               {kParam, 1105, 192, 52, 48, 24, kFriendship},
                               {kValue, 1106, 104, 48, 80, 32, nullptr},
                               {kValue, 1107, 248, 52, 48, 24, nullptr},
                               {kValue, 1108, 104, 216, 112, 32, nullptr},
                               {kValue, 1109, 104, 256, 144, 32, nullptr},
                               {kCard, 2200, 104, 88, 0, 0, nullptr},
                               {kSeparatorType, 2600, 0, 40, 304, 0, nullptr}});

// Buttons 1000 to 1003 offer a captive, funds, a treasure or no condition. Plate 1107 shows the
// current choice, and COrderJoukenHenkanDlg names that id in conditionId_.
AnswerLayout g_returnTerms(259, 360, 220, 664, 548,
                           {{kHeading, 1100, 0, 0, 176, 32, nullptr},
                            {kAnswerCaption, 1101, 0, 48, 96, 32, kActing},
                            {kAnswerCaption, 1102, 0, 88, 96, 32, kCaptive},
                            {kAnswerCaption, 1103, 0, 216, 96, 32, kCondition},
                            {kParam, 1104, 192, 52, 48, 24, kFriendship},
                            {kValue, 1105, 104, 48, 80, 32, nullptr},
                            {kValue, 1106, 248, 52, 48, 24, nullptr},
                            {kValue, 1107, 104, 216, 112, 32, nullptr},
                            {kAnswerButton, 1000, 104, 256, 104, 40, kCaptive},
                            {kAnswerButton, 1001, 208, 256, 104, 40, kFundsText},
                            {kAnswerButton, 1002, 104, 296, 104, 40, kTreasure},
                            {kAnswerButton, 1003, 208, 296, 104, 40, kNoneText},
                            {kCard, 2200, 104, 88, 0, 0, nullptr},
                            {kSeparatorType, 2600, 0, 40, 304, 0, nullptr}});

// Two relations appear: 1110 is the deciding force toward the target, and 1113 is the owner of the
// facility toward the target.
AnswerLayout g_requestDecision(256, 292, 248, 732, 520,
                               {{kHeading, 1100, 0, 0, 96, 32, nullptr},
                                {kAnswerCaption, 1101, 0, 48, 96, 32, kTargetForce},
                                {kAnswerCaption, 1102, 0, 88, 96, 32, kFacility},
                                {kAnswerCaption, 1103, 0, 156, 96, 32, kCondition},
                                {kAnswerCaption, 1104, 0, 196, 96, 32, kFundsText},
                                {kAnswerCaption, 1105, 0, 236, 96, 32, kPeriod},
                                {kParam, 1106, 272, 52, 80, 24, kFriendship},
                                {kParam, 1107, 272, 92, 80, 24, kOwner},
                                {kParam, 1108, 272, 128, 80, 24, kFriendship},
                                {kValue, 1109, 100, 48, 96, 32, nullptr},
                                {kValue, 1110, 360, 52, 48, 24, nullptr},
                                {kValue, 1111, 100, 88, 160, 32, nullptr},
                                {kValue, 1112, 360, 92, 80, 24, nullptr},
                                {kValue, 1113, 360, 128, 48, 24, nullptr},
                                {kValue, 1114, 100, 156, 112, 32, nullptr},
                                {kValue, 1115, 100, 196, 144, 32, nullptr},
                                {kValue, 1116, 100, 236, 56, 32, nullptr},
                                {kSeparatorType, 2600, 0, 40, 440, 0, nullptr}});

// The condition plate is 1111 here, not 1107 as in g_returnTerms, where 1107 is the condition; in
// this table 1107 is the requesting ruler's name. COrderJoukenYouseiDlg sets conditionId_ to
// match.
AnswerLayout g_requestTerms(257, 292, 228, 732, 540,
                            {{kHeading, 1100, 0, 0, 176, 32, nullptr},
                             {kAnswerCaption, 1101, 0, 48, 96, 32, kActing},
                             {kAnswerCaption, 1102, 0, 88, 96, 32, kFacility},
                             {kAnswerCaption, 1103, 0, 156, 96, 32, kCondition},
                             {kAnswerCaption, 1104, 0, 276, 96, 32, kPeriod},
                             {kParam, 1105, 272, 92, 80, 24, kOwner},
                             {kParam, 1106, 272, 128, 80, 24, kFriendship},
                             {kValue, 1107, 100, 48, 96, 32, nullptr},
                             {kValue, 1108, 100, 88, 160, 32, nullptr},
                             {kValue, 1109, 360, 92, 80, 24, nullptr},
                             {kValue, 1110, 360, 128, 48, 24, nullptr},
                             {kValue, 1111, 100, 156, 112, 32, nullptr},
                             {kValue, 1112, 100, 276, 56, 32, nullptr},
                             {kAnswerButton, 1000, 100, 196, 104, 40, kCaptive},
                             {kAnswerButton, 1001, 208, 196, 104, 40, kFundsText},
                             {kAnswerButton, 1002, 100, 236, 104, 40, kTreasure},
                             {kAnswerButton, 1003, 208, 236, 104, 40, kNoneText},
                             {kSeparatorType, 2600, 0, 40, 440, 0, nullptr}});

// Captions and headings share one class; CreateControl tells them apart by type. A type not listed
// gives null, and the dialog then leaves that id to its base class.
std::unique_ptr<CDIB> MakeControl(int type) {
    switch (type) {
        case kAnswerCaption:
        case kHeading:
            return std::make_unique<CKeldCaptionPlateText>();
        case kParam:
            return std::make_unique<CKeldParamPlateText>();
        case kValue:
            return std::make_unique<CKeldBasePlateText>();
        case kCard:
            return std::make_unique<CKeldCardItemCtrl>();
        case kAnswerButton:
            return std::make_unique<CKeldTextPartsBtn>();
        case kSeparatorType:
            return std::make_unique<COrderDlgSeparator>();
        default:
            return nullptr;
    }
}

// An invalid force gives an empty name, which leaves its plate blank.
std::string AnswerRulerName(const CForceData* force) {
    return IsValidData(force) ? force->RulerNameText() : std::string();
}

// The relation has a direction: it is read from the first force toward the second, so swapping the
// arguments may give another name. A null name becomes an empty text because a std::string cannot
// be built from null.
std::string RelationName(const CForceData* from, const CForceData* toward) {
    if (!IsValidData(from) || !IsValidData(toward)) {
        return std::string();
    }
    const char* name = from->RelationNameText(toward);
    return name != nullptr ? name : "";
}

// The value is computed by the caller before this check runs. Callers therefore have to test the
// force themselves before reading a number from it, and pass 0 for an invalid one.
std::string ForceNumber(const CForceData* force, int value) {
    return IsValidData(force) ? FormatNumbers("%d", value) : std::string();
}

// "before→after".
std::string Change(int before, int after) {
    return FormatNumbers("%d", before) + kArrow + FormatNumbers("%d", after);
}

// Parameter 5 decides the order and parameter 9 breaks ties, as long as the latter stays within 0
// to 127: values 3 and 10 give 394, ahead of 2 and 100 with 356. The cast is unchecked, so the
// sorted list may hold nothing but items.
int ItemValueKey(ListContext* context) {
    const auto* item = static_cast<const CItemData*>(context->item);
    return item->GetParam(kItemParamA) * 128 + item->GetParam(kItemParamB);
}

// The questions before the force takes a proposal of |other|: its units
// attacking |other| (6052), then each of its corps aimed at it (6053).
// False when the player said no.
bool AskAboutAttacks(CForceData* force, CForceData* other) {
    // Without two valid forces there is nothing to ask, and true lets the acceptance go on.
    if (!IsValidData(force) || !IsValidData(other)) {
        return true;
    }
    CUnitList attackers;
    // The question is put once however many units attack, and not at all when the selection is
    // empty.
    if (attackers.SelectAttacksBetween(force, other) > 0 &&
        !AskYesNoMessage(FormatMessageText(kAttackingQuestion, 1, other))) {
        return false;
    }
    CForceList corps;
    corps.SelectCorpsTargeting(force, other);
    for (CGameData* record : corps) {
        auto* aimed = DowncastIfValid<CForceData>(record);
        // Each corps gets its own question with its leader; the first no ends the loop and the
        // remaining corps are not asked about.
        if (aimed != nullptr &&
            !AskYesNoMessage(FormatMessageText(kCorpsQuestion, 2, other, aimed->GetLeader()))) {
            return false;
        }
    }
    return true;
}

}  // namespace

// ---- Conditions ------------------------------------------------------------------------

AnswerCondition ReadCondition(int value) {
    AnswerCondition condition;
    // One integer carries either a typed record id or an amount of funds, so the kind is tested
    // first; otherwise a positive id would be taken for money. A value such as 500, when its kind
    // is neither person nor item, becomes funds of 500.
    const int kind = TypedIdKind(value);
    if (kind == kKindPerson) {
        // An id whose record is no longer valid leaves person null, and the value is not tried as
        // funds afterwards. The same holds for an item below.
        condition.person = DowncastIfValid<CPersonData>(GetDataById(value));
    } else if (kind == kKindItem) {
        condition.item = DowncastIfValid<CItemData>(GetDataById(value));
    } else if (value > 0) {
        condition.funds = value;
    }
    // Anything else names no condition: 0, and the negative values (-1 is
    // what the mission passes when the demanded record is gone).
    return condition;
}

// Person, item and funds are tried in that order, though a condition made here holds at most one
// of them.
std::string ConditionText(const AnswerCondition& condition) {
    if (condition.person != nullptr) {
        return condition.person->FullNameText();
    }
    if (condition.item != nullptr) {
        const char* name = condition.item->Name();
        return name != nullptr ? name : "";
    }
    // Zero counts as an amount and would be shown; a negative value means that no funds are named.
    if (condition.funds >= 0) {
        return kFundsText + FormatNumbers("%d", condition.funds);
    }
    return std::string();
}

namespace {

// The funds line of a funds condition: the deciding force's funds and what
// is left after paying.
std::string FundsLine(const AnswerCondition& condition, const CForceData* payer) {
    // Conditions on a person or an item cost no funds, so the line stays empty for them, as it
    // does for an invalid payer.
    if (condition.person != nullptr || condition.item != nullptr || condition.funds < 0 ||
        !IsValidData(payer)) {
        return std::string();
    }
    // The remainder stops at 0: a payer with 1000 and a condition of 300 gives "1000→700", while a
    // payer with 200 gives "200→0".
    return Change(payer->GetFunds(), std::max(0, payer->GetFunds() - condition.funds));
}

}  // namespace

// ---- COrderTurnDlg ---------------------------------------------------------------------

COrderTurnDlg::COrderTurnDlg(LayoutRecord* record, int commandCode, int explanationId,
                             CPersonData* envoy, const char* heading, CForceData* headingForce,
                             int execute, int cancel)
    : COrderShoguuDlg(record, 0, commandCode, explanationId, kAcceptText, kRefuseText),
      envoy_(envoy),
      executeExplanation_(execute),
      cancelExplanation_(cancel) {
    // The heading parameter is used as the format itself. snprintf cuts a result longer than 127
    // bytes and still terminates it.
    char text[128];
    std::snprintf(text, sizeof text, heading, AnswerRulerName(headingForce).c_str());
    heading_ = text;
    // The base constructor has already run Layout(), which could not reach these objects because
    // controls_ did not exist yet. Rows are keyed by id, so a repeated id in a table would replace
    // the earlier object.
    for (std::uint32_t i = 0; i < record->itemCount; ++i) {
        const LayoutItem& item = record->items[i];
        if (std::unique_ptr<CDIB> control = MakeControl(LayoutItemType(item))) {
            controls_[item.id] = std::move(control);
        }
    }
}

COrderTurnDlg::~COrderTurnDlg() {
    // The window goes while the controls its objects show are still here.
    if (GetSafeHwnd() != 0) {
        DestroyWindow();
    }
}

// The map keeps ownership of the object it returns. Ids without an entry, such as the execute and
// cancel buttons, are left to the base.
CDIB* COrderTurnDlg::GetItemObject(int id) {
    const auto found = controls_.find(id);
    if (found != controls_.end()) {
        return found->second.get();
    }
    return COrderShoguuDlg::GetItemObject(id);
}

int COrderTurnDlg::CreateControl(CDIB* control, DialogItem* item) {
    if (item->id == kHeadingId) {
        auto* heading = dynamic_cast<CKeldCaptionPlateText*>(control);
        if (heading == nullptr) {
            return 0;
        }
        // The heading's width comes from its text and not from the table: ten bytes of fixed text
        // and a name of four bytes give 14 * 8 + 32 = 144. Only the height is taken from the
        // layout item.
        const int width = static_cast<int>(heading_.size()) * 8 + 32;
        heading->Create(heading_, width, LayoutItemHeight(*item), -1,
                        LayoutItemType(*item) - kTypeCentredText);
        return 1;
    }
    return COrderShoguuDlg::CreateControl(control, item);
}

// Under 1 a button gets the explanation this dialog was constructed with, and under 0 both fall
// back to the dialog's base explanation.
void COrderTurnDlg::UpdateExplanations() {
    ExecuteButton().SetExplanationId(executeExplanation_, 1);
    ExecuteButton().SetExplanationId(GetBaseExplanationId(), 0);
    CancelButton().SetExplanationId(cancelExplanation_, 1);
    CancelButton().SetExplanationId(GetBaseExplanationId(), 0);
}

// The lookup is made anew on each call and gives null for an invalid envoy or force, so callers
// have to check. The constructors of 66 and 68 repeat it in their argument lists because envoy_ is
// not set before the base is built.
CForceData* COrderTurnDlg::Proposer() const {
    return IsValidData(envoy_) ? DowncastIfValid<CForceData>(envoy_->GetTopForce()) : nullptr;
}

// An id with no value plate behind it is passed over silently, so a wrong id shows up as a plate
// that stays blank.
void COrderTurnDlg::SetValue(int id, const std::string& text) {
    if (auto* plate = dynamic_cast<CKeldBasePlateText*>(GetItemObject(id))) {
        plate->SetText(text, CKeldText::kCentre);
    }
}

// An invalid person clears the card instead of leaving an earlier face on it.
void COrderTurnDlg::SetCard(int id, CPersonData* person) {
    if (auto* card = dynamic_cast<CKeldCardItemCtrl*>(GetItemObject(id))) {
        card->SetPerson(IsValidData(person) ? person : nullptr);
    }
}

// ---- 64: an urge to surrender ----------------------------------------------------------

COrderHanteiKankokuDlg::COrderHanteiKankokuDlg(CPersonData* envoy, CForceData* answering)
    : COrderTurnDlg(&g_surrender.record, kCommandCode, 6031, envoy, kAnswering, answering, 8240,
                    8241),
      answering_(answering) {}

// Plates 1107 to 1109 describe the proposer and 1110 to 1112 the answering force, in the order
// name, standing, soldiers. The validity tests inside the calls are needed because the getters run
// before ForceNumber checks the force.
int COrderHanteiKankokuDlg::OnInitDialog() {
    COrderTurnDlg::OnInitDialog();
    const CForceData* proposer = Proposer();
    SetValue(1107, AnswerRulerName(proposer));
    SetValue(1108, ForceNumber(proposer, IsValidData(proposer) ? proposer->GetStanding() : 0));
    SetValue(1109, ForceNumber(proposer, IsValidData(proposer) ? proposer->GetTotalSoldiers() : 0));
    SetValue(1110, AnswerRulerName(answering_));
    SetValue(1111,
             ForceNumber(answering_, IsValidData(answering_) ? answering_->GetStanding() : 0));
    SetValue(1112,
             ForceNumber(answering_, IsValidData(answering_) ? answering_->GetTotalSoldiers() : 0));
    return 1;
}

// ---- 65: a gift ------------------------------------------------------------------------

COrderHanteiZouteiDlg::COrderHanteiZouteiDlg(CPersonData* envoy, CForceData* receiver,
                                             const CGoodsBundle& gift)
    : COrderTurnDlg(&g_gift.record, kCommandCode, 6028, envoy, kAnswering, receiver, 8234, 8235),
      receiver_(receiver),
      gift_(gift) {}

int COrderHanteiZouteiDlg::OnInitDialog() {
    COrderTurnDlg::OnInitDialog();
    const CForceData* giver = Proposer();
    SetValue(1107, AnswerRulerName(giver));
    SetValue(1108, RelationName(giver, receiver_));
    SetValue(1109, ForceNumber(giver, IsValidData(giver) ? giver->GetStanding() : 0));
    // The contents line names one thing: gold goes before food, and food before an item. If the
    // bundle holds none of them the line is empty.
    std::string contents;
    if (gift_.GetGold() > 0) {
        contents = kFundsText + FormatNumbers("%d", gift_.GetGold());
    } else if (gift_.GetFood() > 0) {
        contents = kFoodText + FormatNumbers("%d", gift_.GetFood());
    } else if (IsValidData(gift_.GetItem()) && gift_.GetItem()->Name() != nullptr) {
        contents = gift_.GetItem()->Name();
    }
    SetValue(1110, contents);
    // A force holds at most kMaxForceStores, as the transfer keeps it.
    if (gift_.GetGold() > 0 && IsValidData(receiver_)) {
        const int funds = receiver_->GetFunds();
        // The sum is capped as the real transfer would be, so the preview does not promise more
        // than the force can keep: funds of 500 and a gift of 300 show "500→800" while the cap
        // lies above that.
        SetValue(1111, Change(funds, std::min(kMaxForceStores, funds + gift_.GetGold())));
    }
    if (gift_.GetFood() > 0 && IsValidData(receiver_)) {
        const int food = receiver_->GetFood();
        SetValue(1112, Change(food, std::min(kMaxForceStores, food + gift_.GetFood())));
    }
    return 1;
}

// The receiver is asked about its own attacks on the giver before it accepts. A no returns without
// calling the base, which leaves the dialog open and the gift still undecided.
void COrderHanteiZouteiDlg::OnOK() {
    if (!AskAboutAttacks(receiver_, Proposer())) {
        return;
    }
    COrderTurnDlg::OnOK();
}

// ---- 66: terms for a captive's return --------------------------------------------------

COrderHoryoHenkanDlg::COrderHoryoHenkanDlg(CPersonData* envoy, CForceData* target,
                                           CPersonData* captive, int condition)
    : COrderTurnDlg(
          &g_returnDecision.record, kCommandCode, 6032, envoy, kDeciding,
          IsValidData(envoy) ? DowncastIfValid<CForceData>(envoy->GetTopForce()) : nullptr, 8130,
          8244),
      target_(target),
      captive_(captive),
      condition_(ReadCondition(condition)) {}

// Proposer() is the deciding force in this dialog: the relation is read from it toward the target,
// and a funds condition is paid from its funds.
int COrderHoryoHenkanDlg::OnInitDialog() {
    COrderTurnDlg::OnInitDialog();
    SetValue(1106, AnswerRulerName(target_));
    SetValue(1107, RelationName(Proposer(), target_));
    SetValue(1108, ConditionText(condition_));
    SetValue(1109, FundsLine(condition_, Proposer()));
    SetCard(2200, captive_);
    return 1;
}

// ---- 68: terms for a request -----------------------------------------------------------

COrderHanteiYouseiDlg::COrderHanteiYouseiDlg(CPersonData* envoy, CForceData* target,
                                             CChiikiBuildingData* facility, int condition)
    : COrderTurnDlg(
          &g_requestDecision.record, kCommandCode, 6032, envoy, kDeciding,
          IsValidData(envoy) ? DowncastIfValid<CForceData>(envoy->GetTopForce()) : nullptr, 8128,
          8243),
      target_(target),
      facility_(facility),
      condition_(ReadCondition(condition)) {}

int COrderHanteiYouseiDlg::OnInitDialog() {
    COrderTurnDlg::OnInitDialog();
    SetValue(1109, AnswerRulerName(target_));
    SetValue(1110, RelationName(Proposer(), target_));
    const bool place = IsValidData(facility_);
    // An invalid facility leaves the owner null, and the name and relation helpers then turn the
    // three facility plates blank without further tests.
    const CForceData* owner =
        place ? DowncastIfValid<CForceData>(facility_->GetTopForce()) : nullptr;
    SetValue(1111, place ? facility_->FullNameText() : std::string());
    SetValue(1112, AnswerRulerName(owner));
    SetValue(1113, RelationName(owner, target_));
    SetValue(1114, ConditionText(condition_));
    // As in 66, the envoy's force pays; the plate stays empty unless the condition is funds.
    SetValue(1115, FundsLine(condition_, Proposer()));
    SetValue(1116, FormatNumbers(kDays, kRequestDays));
    return 1;
}

// ---- 67 and 69: naming terms -----------------------------------------------------------

COrderJoukenDlg::COrderJoukenDlg(LayoutRecord* record, int commandCode, int explanationId,
                                 CPersonData* envoy, CForceData* answering, int execute, int cancel)
    : COrderTurnDlg(record, commandCode, explanationId, envoy, kAnswering, answering, execute,
                    cancel),
      answering_(answering) {
    // The base constructor has stored the envoy by now, so Proposer() can be used. All three kinds
    // of term are drawn from what the requesting force has.
    CForceData* requester = Proposer();
    if (requester != nullptr && IsValidData(answering)) {
        // With either force invalid the list stays empty, and Refresh then disables the captive
        // button.
        candidates_.SelectCaptivesAt(requester, answering);
    }
    // Read once: the same figure enables the funds button and limits the amount for as long as the
    // dialog lives.
    requesterFunds_ = requester != nullptr ? requester->GetFunds() : 0;
    // The treasures on offer are those of the requesting force's ruler. Without a valid ruler
    // items_ gets nothing, which disables the treasure button.
    CPersonData* ruler = requester != nullptr ? requester->GetRuler() : nullptr;
    if (IsValidData(ruler)) {
        ruler->CopyItemList(items_);
    }
}

int COrderJoukenDlg::OnInitDialog() {
    COrderTurnDlg::OnInitDialog();
    // Confirming without naming a term is a plain acceptance, so that kind is set before the
    // player can press anything.
    kind_ = kAnswerAccept;
    SetupContents();
    Refresh(0);
    return 1;
}

// Flag 1 hands the dialog to the update guard and is used after a choice; the first fill passes 0,
// which gives the guard null. RefreshValues is the derived dialog's part, and the condition and
// the buttons are common to both.
void COrderJoukenDlg::Refresh(int flag) {
    UpdateGuard guard(flag == 1 ? this : nullptr);
    RefreshValues();
    // The derived constructor sets conditionId_, since the plate has a different id in each of the
    // two tables.
    SetValue(conditionId_, ConditionText(condition_));
    EnableItem(kCaptiveButtonId, candidates_.GetCount() > 0);
    EnableItem(kFundsButtonId, requesterFunds_ > 0);
    EnableItem(kItemButtonId, items_.GetCount() > 0);
    // The button that drops the condition is enabled only while there is one to drop.
    EnableItem(kNoneButtonId,
               condition_.person != nullptr || condition_.funds >= 0 || condition_.item != nullptr);
}

void COrderJoukenDlg::UpdateExplanations() {
    COrderTurnDlg::UpdateExplanations();
    // Each row holds a button id, its explanation under 1 and its explanation under 0. The last
    // button uses the same explanation for both.
    const int ids[4][3] = {{kCaptiveButtonId, 8196, 8225},
                           {kFundsButtonId, 8082, 8242},
                           {kItemButtonId, 8072, 8224},
                           {kNoneButtonId, 8202, 8202}};
    for (const auto& row : ids) {
        if (auto* button = dynamic_cast<CKeldTextPartsBtn*>(GetItemObject(row[0]))) {
            button->SetExplanationId(row[1], 1);
            button->SetExplanationId(row[2], 0);
        }
    }
}

// A choice replaces the whole condition, so two terms cannot be combined. In each case kind_ is
// set before SpeakAdvice, which reads it through Kind(); setting it later would speak about the
// previous kind. A cancelled picker changes neither condition nor kind.
platform::LRESULT COrderJoukenDlg::OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) {
    const int id = static_cast<int>(platform::LowWord(wParam));
    switch (id) {
        case kCaptiveButtonId: {
            DlgRefreshGuard refresh(this);
            // Puts the captives with the highest ability sum at the top of the picker.
            candidates_.SortByKey(&CPersonList::KeyAbilitySum, kSortDescending);
            CPersonData* chosen = nullptr;
            // A record gone invalid is no answer: the terms named so far stand.
            if (PickPerson(chosen, candidates_, kCaptivePrompt, nullptr, 0, nullptr) == 1 &&
                IsValidData(chosen)) {
                // The fields are person, funds and item. Funds have to be -1 here, because 0 would
                // count as a funds condition in Refresh.
                condition_ = {chosen, -1, nullptr};
                Refresh(1);
                kind_ = kAnswerCaptive;
                SpeakAdvice();
            }
            return 1;
        }
        case kFundsButtonId: {
            DlgRefreshGuard refresh(this);
            const int funds = requesterFunds_;
            // The preview shows what the requester keeps: with 1000 in funds, entering 300 gives
            // 700. The request stores the row's address, so row has to live until the entry has
            // closed.
            const CalcPreviewRow row{kFundsText, funds, [funds](int n) { return funds - n; }};
            NumberEntryRequest request;
            // An amount of 0 would be no term at all. The funds button is enabled only above 0, so
            // the minimum does not exceed the maximum.
            request.minimum = 1;
            request.maximum = funds;
            request.initial = 1;
            request.row1 = &row;
            int value = 0;
            if (RunNumberEntry(request, &value) == 1) {
                condition_ = {nullptr, value, nullptr};
                Refresh(1);
                kind_ = kAnswerGold;
                SpeakAdvice();
            }
            return 1;
        }
        case kItemButtonId: {
            DlgRefreshGuard refresh(this);
            // Orders the treasures by ItemValueKey, highest first, before the picker shows them.
            items_.SortByKey(&ItemValueKey, kSortDescending);
            CItemData* chosen = nullptr;
            if (PickItem(chosen, items_, kItemPrompt, nullptr, 0, nullptr) == 1 &&
                IsValidData(chosen)) {
                condition_ = {nullptr, -1, chosen};
                Refresh(1);
                kind_ = kAnswerItem;
                SpeakAdvice();
            }
            return 1;
        }
        case kNoneButtonId: {
            DlgRefreshGuard refresh(this);
            // Condition and kind go back together, so confirming afterwards is a plain acceptance
            // again; no advice is spoken.
            ClearCondition();
            kind_ = kAnswerAccept;
            return 1;
        }
        default:
            return COrderTurnDlg::OnCommand(wParam, lParam);
    }
}

// The refusal is recorded before the base handles the button. Clearing the condition keeps a term
// chosen earlier from travelling with the refusal.
void COrderJoukenDlg::OnCancel() {
    kind_ = kAnswerRefuse;
    ClearCondition();
    COrderTurnDlg::OnCancel();
}

DiplomacyTerms COrderJoukenDlg::GetAnswer() const {
    DiplomacyTerms terms;
    terms.kind = kind_;
    terms.captive = condition_.person;
    // The mark of -1 for no funds stays inside the dialog: the terms carry 0 instead, and a chosen
    // amount such as 300 passes unchanged.
    terms.gold = condition_.funds > 0 ? condition_.funds : 0;
    terms.item = condition_.item;
    return terms;
}

void COrderJoukenDlg::ClearCondition() {
    condition_ = AnswerCondition{};
}

COrderJoukenHenkanDlg::COrderJoukenHenkanDlg(CPersonData* envoy, CForceData* answering,
                                             CPersonData* captive)
    : COrderJoukenDlg(&g_returnTerms.record, kCommandCode, 6030, envoy, answering, 8238, 8239),
      captive_(captive) {
    // Has to be the condition plate of g_returnTerms, and to be set before the dialog opens, as
    // the first Refresh already writes to it.
    conditionId_ = 1107;
}

// Called from each Refresh, including the first. The relation runs from the requesting force
// toward the answering one.
void COrderJoukenHenkanDlg::RefreshValues() {
    SetValue(1105, AnswerRulerName(Proposer()));
    SetValue(1106, RelationName(Proposer(), Answering()));
    SetCard(2200, captive_);
}

// The captive passed on is the one whose return is asked for; a captive demanded in exchange is
// conveyed by the kind alone.
void COrderJoukenHenkanDlg::SpeakAdvice() {
    SpeakReturnConditionAdvice(GetEnvoy(), Answering(), captive_, Kind(), Condition().funds,
                               Condition().item);
}

COrderJoukenYouseiDlg::COrderJoukenYouseiDlg(CPersonData* envoy, CForceData* answering,
                                             CChiikiBuildingData* facility, int roll)
    : COrderJoukenDlg(&g_requestTerms.record, kCommandCode, 6029, envoy, answering, 8236, 8243),
      facility_(facility),
      roll_(roll) {
    // Matches the condition plate of g_requestTerms.
    conditionId_ = 1111;
}

int COrderJoukenYouseiDlg::OnInitDialog() {
    COrderJoukenDlg::OnInitDialog();
    // The period is constant, so it is written once here and not in RefreshValues.
    SetValue(1112, FormatNumbers(kDays, kRequestDays));
    return 1;
}

// The relation shown is that of the facility's owner toward the answering force, not that of the
// requester.
void COrderJoukenYouseiDlg::RefreshValues() {
    SetValue(1107, AnswerRulerName(Proposer()));
    const bool place = IsValidData(facility_);
    const CForceData* owner =
        place ? DowncastIfValid<CForceData>(facility_->GetTopForce()) : nullptr;
    SetValue(1108, place ? facility_->FullNameText() : std::string());
    SetValue(1109, AnswerRulerName(owner));
    SetValue(1110, RelationName(owner, Answering()));
}

// The roll is the caller's and stays the same for each choice, so the advice does not depend on a
// fresh number every time a term is picked.
void COrderJoukenYouseiDlg::SpeakAdvice() {
    SpeakRequestConditionAdvice(GetEnvoy(), Answering(), facility_, Kind(), Condition().funds,
                                Condition().item, roll_);
}

void COrderJoukenYouseiDlg::OnOK() {
    CForceData* requester = Proposer();
    CForceData* answering = Answering();
    if (IsValidData(answering) && IsValidData(requester)) {
        CForceData* ally = answering->GetAlly();
        // The ally is asked about only when it is valid and has another ruler than the requester;
        // an ally under the requester's own ruler raises no question.
        if (IsValidData(ally) && !ally->HasSameRuler(requester) &&
            !AskYesNoMessage(FormatMessageText(kAllyQuestion, 1, ally))) {
            return;
        }
    }
    // Comes after the ally question, and a no to either returns before the base is called. The
    // dialog then stays open with the named terms kept, so the player can change them, accept
    // again or refuse.
    if (!AskAboutAttacks(answering, requester)) {
        return;
    }
    COrderJoukenDlg::OnOK();
}
