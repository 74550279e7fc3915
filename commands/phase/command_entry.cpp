/*
 * Holds the checks that player command entries share: whether the actor force may give orders,
 * whether a garrison can carry one out, and which refusal ids become text. A check that fails
 * stores its reason and answers 0 or false, so the caller only has to stop. FormatReason gives
 * text to an id only if it stands in the common table or in the row of the entry's own code. A new
 * refusal id therefore has to be entered in one of those tables as well as stored by a check.
 */
#include "commands/phase/command_entry.h"

#include <algorithm>
#include <initializer_list>

#include "commands/phase/command_phase.h"
#include "game/messages/message_engine.h"
#include "game/world/lists/person_list.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/map_object_data.h"
#include "game/world/records/unit_data.h"
#include "map/view/map_anime_requests.h"

namespace {

constexpr int32_t kGarrisonConfused = 5929;
constexpr int32_t kGarrisonEngaged = 5930;
constexpr int32_t kNoIdleOfficer = 5900;
constexpr int32_t kNotOwnObject = 5928;

// The four ids named above are all in this set, so a reason stored by the shared checks gets its
// text whatever the entry's code is.
constexpr int32_t kCommonRefusalIds[] = {5819, 5843, 5845, 5900, 5928, 5929, 5930};

// The list only refers to its array. The rows are namespace-scope constants, so those arrays last
// as long as the program.
struct OwnRefusalIds {
    int code;
    std::initializer_list<int32_t> ids;
};

// Each code's own filter; its ready id is among its ids.
const OwnRefusalIds kOwnRefusalIds[] = {
    {0, {5931, 5932, 5933}},
    {1, {5931, 5934, 5935}},
    {2, {5931, 5936, 5937}},
    {3, {5881, 5931, 5938}},
    {4, {5835, 5836, 5837, 5838}},
    {5, {5817, 5931, 5940, 5941}},
    {6, {5818, 5839, 6035, 6036, 6040}},
    {7, {5839, 5841, 6035, 6037, 6038, 6041}},
    {8, {5952, 5993}},
    {9, {5817, 5818, 5954}},
    {10, {5817, 5866, 5867}},
    {11, {5817, 5989, 6039}},
    {12, {5833, 5834, 5898}},
    {13, {5820, 5825}},
    {14, {5832, 5899, 5924, 6034}},
    {15, {5958, 5959, 5960, 5961, 5962}},
    {16, {5828, 5829, 5959}},
    {17, {5830, 5831, 6033}},
    {18, {5821, 5822}},
    {19, {5823, 5824}},
    {21, {5989, 5990, 5992, 5994}},
    {22, {5993, 5995}},
    {23, {5847}},
    {24, {5901, 5902}},
    {25, {5964, 5965}},
    {26, {5967, 5968}},
    {27, {5981, 5982}},
    {28, {5978, 5979}},
    {29, {5975, 5998}},
    {30, {5970, 5973}},
    {31, {5970, 5971}},
    {32, {5911, 5912, 5925}},
    {33, {5915, 5984, 5985}},
    {34, {5915, 5916, 5970}},
    {35, {5919, 5920}},
    {36, {5915, 5987}},
};

}  // namespace

bool IsCommonRefusalId(int32_t messageId) {
    return std::find(std::begin(kCommonRefusalIds), std::end(kCommonRefusalIds), messageId) !=
           std::end(kCommonRefusalIds);
}

// The first row with the code decides, and a code without a row, such as 20 or 38, has no ids. For
// code 13, 5825 is found here, while 5900 passes only through the common set.
bool IsOwnRefusalId(int code, int32_t messageId) {
    for (const OwnRefusalIds& row : kOwnRefusalIds) {
        if (row.code == code) {
            return std::find(row.ids.begin(), row.ids.end(), messageId) != row.ids.end();
        }
    }
    return false;
}

CCommandEntry::CCommandEntry(CCommandPhase* phase, int32_t kind, CForceData* actor)
    : CCommandIssuer(phase, kind, actor) {}

CForceData* CCommandEntry::GetActorForce() const {
    // Null when there is no actor or when the actor is not a force, so callers test the result
    // before using it.
    return dynamic_cast<CForceData*>(GetActor());
}

void CCommandEntry::Step() {
    KeepMapScroll(this);
    IssueStep();
    RestoreMapScroll(this, false);
}

int CCommandEntry::IsAvailable() {
    // The base test comes first, and its refusal is left as it stands.
    if (CCommandIssuer::IsAvailable() == 0) {
        return 0;
    }
    CForceData* force = GetActorForce();
    if (force == nullptr) {
        // This reason and the next are fixed texts, not message ids, so the id tables play no part
        // in them.
        SetRefusalText(kInvalidActorText);
        return 0;
    }
    if (force->IsPlayerControlled() == 0) {
        SetRefusalText(kNotPlayerForceText);
        return 0;
    }
    // An object no longer valid is the entry's own test's to refuse.
    if (IsValidData(object_) && object_->GetForce() != force) {
        SetRefusalReason(kNotOwnObject);
        return 0;
    }
    return 1;
}

void CCommandEntry::FormatReason(std::string& text, int32_t messageId) {
    if (IsCommonRefusalId(messageId) || IsOwnRefusalId(GetKind(), messageId)) {
        text = FormatMessageText(static_cast<uint32_t>(messageId), 0);
    }
}

void CCommandEntry::SetRefusalReasonText(std::string text) {
    // The string is moved into the member before its pointer is handed on. A later call replaces
    // the string, so the earlier pointer must not be used after it.
    refusalText_ = std::move(text);
    SetRefusalMessageId(-1);
    SetRefusalText(refusalText_.c_str());
}

// The building is used without a null test here and in the next two checks. The factory passes
// null for an object of the wrong kind, so an entry has to test its target first.
bool CCommandEntry::CheckGarrisonNotConfused(const CChiikiBuildingData* building) {
    if (building->IsGarrisonInState(kUnitConfused)) {
        SetRefusalReason(kGarrisonConfused);
        return false;
    }
    return true;
}

bool CCommandEntry::CheckGarrisonNotEngaged(const CChiikiBuildingData* building) {
    if (building->IsEngaged() != 0) {
        SetRefusalReason(kGarrisonEngaged);
        return false;
    }
    return true;
}

bool CCommandEntry::CollectIdleGarrisonOfficers(const CChiikiBuildingData* building,
                                                CKeldDataList& officers) {
    if (building->CollectGarrisonPersonsIf(officers, CPersonList::IsFlag12Clear) <= 0) {
        SetRefusalReason(kNoIdleOfficer);
        return false;
    }
    return true;
}

bool CCommandEntry::CheckGarrison(const CChiikiBuildingData* building, CKeldDataList& officers) {
    // Evaluation stops at the first failure. A garrison both confused and engaged is refused with
    // 5929, and the officer list is not touched.
    return CheckGarrisonNotConfused(building) && CheckGarrisonNotEngaged(building) &&
           CollectIdleGarrisonOfficers(building, officers);
}
