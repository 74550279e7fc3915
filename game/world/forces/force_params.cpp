// The force's parameter codes 0..186: values, texts, descriptors and sort
// codes of the force lists, the force information window and sorting.
#include <cstdio>

#include "game/world/records/area_data.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/fixed_texts.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_state.h"
#include "game/world/records/geometry.h"
#include "game/world/records/heihou_data.h"
#include "game/world/records/kanshaku_data.h"
#include "game/world/records/name_text.h"
#include "game/world/records/param_table.h"
#include "game/world/records/param_word.h"
#include "game/world/records/person_data.h"
#include "game/world/records/scenario_info.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"

namespace {

constexpr int kLabelMessage = 964;

// The first two numbers of a run are its first and last code. The runs follow each other without
// gap or overlap from 0 to 186, so a code that needs other settings means splitting its run.
constexpr ParamRun kForceParamRuns[] = {
    {0, 1, 2, 1},      {2, 4, 8, 2},     {5, 5, 2, 1},      {6, 6, 4, 2},      {7, 8, 3, 1},
    {9, 10, 8, 2},     {11, 12, 4, 1},   {13, 13, 1, 1},    {14, 14, 8, 2},    {15, 22, 7, 1},
    {23, 30, 8, 1},    {31, 71, 2, 2},   {72, 72, 4, 2},    {73, 75, 2, 2},    {76, 76, 4, 2},
    {77, 77, 2, 1},    {78, 79, 8, 2},   {80, 129, 3, 1},   {130, 130, 4, 2},  {131, 131, 8, 2},
    {132, 132, 10, 2}, {133, 133, 8, 2}, {134, 135, 3, 1},  {136, 136, 1, 1},  {137, 137, 2, 1},
    {138, 139, 3, 1},  {140, 140, 2, 1}, {141, 142, 3, 1},  {143, 144, 2, 1},  {145, 145, 4, 2},
    {146, 147, 2, 2},  {148, 148, 2, 1}, {149, 153, 12, 2}, {154, 155, 10, 0}, {156, 156, 12, 2},
    {157, 157, 3, 1},  {158, 158, 2, 1}, {159, 174, 7, 1},  {175, 175, 2, 2},  {176, 178, 3, 1},
    {179, 182, 2, 2},  {183, 183, 3, 1}, {184, 184, 2, 2},  {185, 185, 8, 2},  {186, 186, 10, 2},
};

// The table is built on the first call and shared by all forces afterwards, so it holds nothing
// that depends on one force.
const std::array<ParamDesc, CForceData::kParamCount>& ForceParamTable() {
    static const auto table =
        MakeParamTable<CForceData::kParamCount>(kLabelMessage, kForceParamRuns);
    return table;
}

// The colour markups of the list texts.
constexpr const char* kPlaceColour = "\x1b[4b";
// A colour stays open until its end mark, so each text that starts with one must also append
// kColourEnd.
constexpr const char* kPersonColour = "\x1b[1b";
constexpr const char* kColourEnd = "\x1b[b";
// The shortfall colour has an end mark of its own; kColourEnd belongs to the other two.
constexpr const char* kShortfallColour = "\x1b[2m";
constexpr const char* kShortfallEnd = "\x1b[m";

// An invalid person gives -1 here but kParamNone in PersonSortKey, so the two results are not
// interchangeable.
int PersonNumberOrNone(const CPersonData* person) {
    return IsValidData(person) ? person->GetPersonNumber() : -1;
}

// 800 - the person's number: lower numbers sort first in a descending list.
int PersonSortKey(const CPersonData* person) {
    // Person 12 gives 788 and person 300 gives 500, so person 12 stands first in a descending
    // list.
    return IsValidData(person) ? 800 - person->GetPersonNumber() : kParamNone;
}

// The name goes behind whatever the text already holds, such as a colour mark; an invalid person
// adds nothing.
void AppendFullNameOf(std::string& text, const CPersonData* person) {
    if (IsValidData(person)) {
        person->AppendFullName(text);
    }
}

void AppendDecimal(std::string& text, int v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%d", v);
    text += buf;
}

// The state titles in list order: the kingdoms first, then the remaining
// titles, the lowest five last.
int KokugouOrder(int index) {
    // A negative index means no title, which is not applicable rather than a low place in the
    // order.
    if (index < 0) {
        return kParamNotApplicable;
    }
    // Index 4 gives 4 and index 8 gives 0, the bottom of a descending list.
    if (index >= 4 && index <= 8) {
        return 8 - index;
    }
    // Index 9 fills the place just above those five; the last formula would give it 16, which
    // index 3 already has.
    if (index == 9) {
        return 5;
    }
    // Index 0 gives 19 and index 3 gives 16, the top four places.
    if (index <= 3) {
        return 19 - index;
    }
    // Indices 10 to 19 give 15 down to 6, so the twenty indices 0 to 19 fill the places 0 to 19
    // once each. Index 20 would give 5 and clash with index 9, so more titles need new formulas.
    return 25 - index;
}

// These are the codes GetParam withholds when the force's information is hidden. The base
// standing, code 11, is not among them, although the standing, code 12, is.
bool IsHiddenCode(int code) {
    return code == 12 || (code >= 15 && code <= 22) || (code >= 159 && code <= 174) ||
           (code >= 179 && code <= 182);
}

// The codes whose text follows the numeric pattern of the record base.
bool IsNumericTextCode(int code) {
    // A code listed here never reaches the switch in GetParamText. Funds and food, codes 159, 160,
    // 167 and 168, stay out because their text may need the shortfall colour.
    switch (code) {
        case 0:
        case 1:
        case 11:
        case 12:
        case 15:
        case 17:
        case 19:
        case 21:
        case 148:
        case 157:
        case 158:
        case 183:
            return true;
        default:
            return (code >= 23 && code <= 30) || (code >= 134 && code <= 143) ||
                   (code >= 161 && code <= 166) || (code >= 169 && code <= 174) ||
                   (code >= 176 && code <= 178);
    }
}

}  // namespace

// --- Display name -------------------------------------------------------------

int CForceData::AppendNameText(std::string& text) const {
    // The text may already hold something, so the length before is kept and only the bytes added
    // are returned.
    const size_t before = text.size();
    if (HasKokugou()) {
        text += KokugouNameText();
    } else {
        // Without a title the name is that of the top force's leader, so a subordinate force shows
        // its realm's leader and not its own.
        AppendFullNameOf(text, Top()->leader_);
    }
    return static_cast<int>(text.size() - before);
}

std::string CForceData::NameText() const {
    std::string text;
    AppendNameText(text);
    return text;
}

// --- Descriptors and sorting ----------------------------------------------------

void CForceData::GetParamDesc(int code, ParamDesc& desc) const {
    CopyParamDesc(ForceParamTable(), code, desc);
}

int CForceData::GetSortCode(int code) const {
    switch (code) {
        // Codes 154 and 155 have no value in GetParam, only a text: the ruler's full name for 154
        // and the force leader's for 155. The columns mapped to them therefore sort by a name, not
        // by their own number.
        case 0:
        case 4:
            return 155;
        case 1:
        case 2:
            return 154;
        default:
            return code;
    }
}

int CForceData::StandingSortKey() const {
    // Hidden information gives 0 and an open standing is raised by one, so a hidden force ranks
    // below an open one whose standing is 0.
    const int standing = IsInfoHidden() != 0 ? 0 : GetStanding() + 1;
    const CPersonData* ruler = GetRuler();
    // The standing sits above the low 12 bits, which hold 800 minus the ruler's number to break
    // ties. Standing 3 with ruler 100 gives 4 * 4096 + 700 = 17084. Person numbers must not exceed
    // 800, or the negative rest would overwrite the standing.
    return (standing << 12) | (IsValidData(ruler) ? 800 - ruler->GetPersonNumber() : 0);
}

// --- Values -----------------------------------------------------------------------

int CForceData::GetParam(int code) const {
    // The check stands before the switch, so no case below has to guard a hidden value itself.
    if (IsHiddenCode(code) && IsInfoHidden() != 0) {
        return kParamHidden;
    }
    const CForceData* player = GetGameState().GetPlayerForce();
    const bool mine = HasSameRuler(player);
    const CForceData* ally = GetAlly();
    // An alliance is open to the player when either side of it is under his ruler.
    const bool allyVisible = mine || (IsValidData(ally) && ally->HasSameRuler(player));
    switch (code) {
        case 0:
            return GetIndex();
        case 1:
            return GetTopForceIndex();
        case 2:
            return StandingSortKey();
        case 3:
        case 6:
        case 149:
            return KokugouOrder(GetKokugouIndex());
        case 4:
        case 153:
            // Lower indices give higher values, so force 0 with 50 comes first in a descending
            // list.
            return 50 - GetIndex();
        case 5:
            return GetKokugouIndex();
        case 7:
            return PersonNumberOrNone(GetRuler());
        case 8:
        case 154:
        case 155:
            // These codes exist for their text alone; GetParamText writes a name for them.
            return kParamNone;
        case 9:
        case 151:
            return PersonSortKey(GetRuler());
        case 10:
            return PersonNumberOrNone(GetStrategist());
        case 11:
            return GetBaseStanding();
        case 12:
            return GetStanding();
        case 13:
            return IsValidData(GetKanshaku()) ? GetKanshakuIndex() : kParamNone;
        case 14:
        case 150:
            // The index counts downwards from the top rank, so it is turned round here: index 0
            // gives 9 and index 9 gives 0.
            return IsValidData(GetKanshaku()) ? 9 - GetKanshakuIndex() : kParamNone;
        case 15:
        case 159:
            return SumFundsOfRuler();
        case 16:
            return GetRulerFundsBalance(90);
        case 17:
        case 167:
            return SumFoodOfRuler();
        case 18:
            return GetRulerFoodBalance(360);
        case 19:
        case 160:
            return GetFunds();
        case 20:
            return GetFundsBalance(90);
        case 21:
        case 168:
            return GetFood();
        case 22:
            return GetFoodBalance(360);
        case 23:
            return GetRulerPopulation();
        case 24:
            return GetRulerConscriptable();
        case 25:
            return GetTotalSoldiers();
        case 26:
            return GetTotalSecondSoldiers();
        case 27:
            return GetOwnPopulation();
        case 28:
            return GetOwnConscriptable();
        case 29:
            return GetOwnSoldiers();
        case 30:
            return GetOwnSecondSoldiers();
        case 72:
            // The lowest tactic index the force has decides: tactic 0 gives 41, tactic 40 gives 1.
            // GetParamText searches in the same order, so value and name belong together.
            for (int k = 0; k < kHeihouCount; ++k) {
                if (HasTactic(k)) {
                    return 41 - k;
                }
            }
            return kParamNone;
        case 73:
            return IsCoalitionMember() ? 1 : 0;
        case 74:
            return IsCoalitionLeader() ? 1 : 0;
        case 75:
            return IsCoalitionTarget() ? 1 : 0;
        case 76:
            return GetCoalitionRole();
        case 77:
            return IsValidData(linkedForce_) ? 50 - linkedForce_->GetIndex() : kParamNone;
        case 78:
            // This is asked before ownership, so a top force is reported as having no corps policy
            // whoever it belongs to.
            if (IsTopForce()) {
                return kParamNotApplicable;
            }
            return mine ? 4 - corpsPolicy_ : kParamHidden;
        case 79:
            if (IsTopForce()) {
                return kParamNotApplicable;
            }
            if (!mine) {
                return kParamHidden;
            }
            // Policies 0 and 1 have no target; the target word is read only for the higher ones.
            return corpsPolicy_ <= 1 ? kParamNone : TypedIdSortKey(policyTarget_);
        case 130:
        case 176:
            // Only the player's own force record is excluded here; his subordinate forces still
            // have a relation to show.
            if (player == this) {
                return kParamNotApplicable;
            }
            if (!IsValidData(player)) {
                return kParamNone;
            }
            return code == 130 ? GetRelationBandWith(player) : GetRelationWith(player);
        case 131:
            // A foreign realm without an ally comes out as hidden too, so the player cannot tell
            // it from one with an ally he may not see.
            if (!allyVisible) {
                return kParamHidden;
            }
            return IsValidData(ally) ? ally->GetIndex() : kParamNone;
        case 132:
            if (!allyVisible) {
                return kParamHidden;
            }
            return IsValidData(ally) ? TypedIdSortKey(GetAllianceTarget()) : kParamNone;
        case 134:
            if (!allyVisible) {
                return kParamHidden;
            }
            // Without an ally the days are not applicable, while the ally and target codes above
            // report none.
            return IsValidData(ally) ? GetAllianceDays() : kParamNotApplicable;
        case 135:
            // Members and the target see the same count, since it belongs to the scenario and not
            // to the force: a counter of 3 gives 30.
            if (IsCoalitionMember() || IsCoalitionTarget()) {
                return GetScenarioInfo().coalitionCounter * 10;
            }
            return kParamNotApplicable;
        case 136:
            return CountRulerForces();
        case 137:
            return CountRulerCities();
        case 138:
            return CountServingPersons();
        case 139:
            return GetRulerCaptives();
        case 140:
            return CountOwnCities();
        case 141:
            return CountOwnServingPersons();
        case 142:
            return GetOwnCaptives();
        case 143:
            return GetColour();
        case 144:
        case 145:
        case 152: {
            const CChiikiBuildingData* home = GetLeaderHome();
            if (!IsValidData(home)) {
                return kParamNone;
            }
            // Code 144 gives the plain number; 145 and 152 turn it round, so building 20 becomes
            // 230 and sorts ahead of building 21.
            return code == 144 ? home->GetNumber() : 250 - home->GetNumber();
        }
        case 146:
            return GetKanshakuIndex() == 0 ? 1 : 0;
        case 147:
            return IsPlayerForce() != 0 ? 1 : 0;
        case 148:
            return TravelDaysToLeader();
        case 156:
            return PersonSortKey(leader_);
        case 157:
            return SumRulerUnitsFlag3();
        case 158:
            return RoundUpToTenDays(TravelDaysToLeader());
        case 161:
            return GetRulerUpkeepToSeasonEnd();
        case 162:
            return GetUpkeepToSeasonEnd();
        case 163:
            return GetRulerFundsIncome(90);
        case 164:
            return GetFundsIncome(90);
        case 165:
            return GetRulerFundsForecast();
        case 166:
            return GetFundsForecast();
        case 169:
            return GetRulerFoodNeedToSeasonEnd();
        case 170:
            return GetFoodNeedToSeasonEnd();
        case 171:
            return GetRulerFoodIncome(360);
        case 172:
            return GetFoodIncome(360);
        case 173:
            return GetRulerFoodForecast();
        case 174:
            return GetFoodForecast();
        case 175:
            return IsTopRankOrKeyCity() ? 1 : 0;
        case 177:
            return CountRulerPersons();
        case 178:
            return CountOwnPersons();
        case 179:
            // Having exactly what is needed is no shortfall. Codes 179 and 180 compare the sums
            // for the whole ruler, 181 and 182 this force alone; GetParamText colours 159, 160,
            // 167 and 168 by the same strict test.
            return SumFundsOfRuler() < GetRulerUpkeepToSeasonEnd() ? 1 : 0;
        case 180:
            return SumFoodOfRuler() < GetRulerFoodNeedToSeasonEnd() ? 1 : 0;
        case 181:
            return GetFunds() < GetUpkeepToSeasonEnd() ? 1 : 0;
        case 182:
            return GetFood() < GetFoodNeedToSeasonEnd() ? 1 : 0;
        case 183:
            // Codes 183 to 186 are four parts of one packed word, read afresh for each call.
            return CParamWord(GetParamWord()).GetCode();
        case 184:
            return CParamWord(GetParamWord()).GetFlag7();
        case 185:
            return CParamWord(GetParamWord()).GetObjectKind();
        case 186:
            return CParamWord(GetParamWord()).GetObjectTypedId();
        default:
            // Codes 31 to 71 stand for tactics 0 to 40, so code 50 asks for tactic 19.
            if (code >= 31 && code <= 71) {
                return HasTactic(code - 31) ? 1 : 0;
            }
            // Codes 80 to 129 stand for the relation to forces 0 to 49, so code 93 reads the byte
            // for force 13.
            if (code >= 80 && code <= 129) {
                return GetRelationByte(code - 80);
            }
            // A code without a case, such as 133, gives 0; its text stays empty as well.
            return 0;
    }
}

// --- Texts ----------------------------------------------------------------------------

int CForceData::GetParamText(std::string& text, int code) const {
    // Many cases below append or leave the text alone, so an old text would otherwise remain in
    // it.
    text.clear();
    if (IsNumericTextCode(code)) {
        return NumericParamText(text, code);
    }
    const bool hidden = IsInfoHidden() != 0;
    const int width = GetParamWidth(code);
    switch (code) {
        case 2:
        case 7:
        case 8:
        case 9:
        case 154:
            // An invalid ruler leaves the text empty.
            AppendFullNameOf(text, GetRuler());
            break;
        case 3:
            AppendNameText(text);
            break;
        case 4:
        case 155:
            AppendFullNameOf(text, leader_);
            break;
        case 5:
        case 6:
            text = KokugouNameText();
            break;
        case 10:
            AppendFullNameOf(text, GetStrategist());
            break;
        case 13:
        case 14:
            text = KanshakuNameText();
            break;
        case 16:
        case 18:
        case 20:
        case 22:
            // GetParam would answer kParamHidden here, and AppendDecimal would print that mark as
            // if it were an amount.
            if (hidden) {
                FillTextWithAsterisks(text, width);
            } else {
                AppendDecimal(text, GetParam(code));
            }
            break;
        case 72:
            for (int k = 0; k < kHeihouCount; ++k) {
                const CHeihouData* tactic = GetHeihouData(k);
                // A tactic without a record is passed over and the search goes on to the next one
                // the force has.
                if (HasTactic(k) && tactic != nullptr) {
                    text = tactic->Name();
                    break;
                }
            }
            break;
        case 76:
            text = CoalitionRoleText();
            break;
        case 77:
            if (IsValidData(linkedForce_)) {
                linkedForce_->AppendRulerName(text);
            }
            break;
        case 78:
            // The marks from GetParam choose between dashes, asterisks and the name, so the rules
            // on who may see a policy stay in one place. Full-width signs take two columns, hence
            // half the width: 8 columns hold 4 signs.
            switch (GetParam(code)) {
                case kParamNotApplicable:
                    FillTextWithFullWidthDashes(text, width / 2);
                    break;
                case kParamHidden:
                    FillTextWithFullWidthAsterisks(text, width / 2);
                    break;
                default:
                    text = PolicyName(corpsPolicy_);
                    break;
            }
            break;
        case 79: {
            const int v = GetParam(code);
            // The target is fetched both ways, but it is used only when it fits the policy: a
            // force for policy 2, a building for policy 3. With any other policy, or when the
            // target is missing, dashes are written.
            const CForceData* targetForce = GetPolicyTargetForce();
            const CChiikiBuildingData* targetBuilding = GetPolicyTargetBuilding();
            if (v == kParamHidden) {
                FillTextWithFullWidthAsterisks(text, width / 2);
            } else if (v != kParamNotApplicable && corpsPolicy_ == 2 && targetForce != nullptr) {
                targetForce->AppendNameText(text);
            } else if (v != kParamNotApplicable && corpsPolicy_ == 3 && targetBuilding != nullptr) {
                targetBuilding->AppendNameWithType(text);
            } else {
                FillTextWithFullWidthDashes(text, width / 2);
            }
            break;
        }
        case 130: {
            const CForceData* player = GetGameState().GetPlayerForce();
            // The player's own force has no relation to itself and gets dashes, as it does without
            // a valid player.
            if (IsValidData(player) && player != this) {
                text = RelationNameText(player);
            } else {
                FillTextWithFullWidthDashes(text, 2);
            }
            break;
        }
        case 131:
        case 132:
            // Once this is passed the alliance is open to the player, so the branches below need
            // no further check. A force without an ally leaves the text of code 131 empty.
            if (GetParam(code) == kParamHidden) {
                FillTextWithFullWidthAsterisks(text, width / 2);
            } else if (code == 131) {
                const CForceData* ally = GetAlly();
                if (IsValidData(ally)) {
                    ally->AppendRulerName(text);
                }
            } else {
                text = AllianceTargetText();
            }
            break;
        case 144:
        case 145: {
            const CChiikiBuildingData* home = GetLeaderHome();
            if (IsValidData(home)) {
                home->AppendNameWithType(text);
            }
            break;
        }
        case 149:
            // The colour mark is assigned first, the name appended and the end mark put last;
            // assigning the name instead would wipe out the opening mark.
            text = kPlaceColour;
            AppendNameText(text);
            text += kColourEnd;
            break;
        case 150:
            text = kPlaceColour;
            text += KanshakuNameText();
            text += kColourEnd;
            break;
        case 151:
            text = kPersonColour;
            AppendFullNameOf(text, GetRuler());
            text += kColourEnd;
            break;
        case 152: {
            const CChiikiBuildingData* home = GetLeaderHome();
            // The marks are written only around a real name; without a home the text stays empty
            // instead of holding a bare pair of colours.
            if (IsValidData(home)) {
                text = kPlaceColour;
                home->AppendNameWithType(text);
                text += kColourEnd;
            }
            break;
        }
        case 153:
            text = kPlaceColour;
            AppendFullNameOf(text, leader_);
            text += kColourEnd;
            break;
        case 156:
            text = kPersonColour;
            AppendFullNameOf(text, leader_);
            text += kColourEnd;
            break;
        case 159:
        case 160:
        case 167:
        case 168: {
            // The asterisks come before the comparison, because a shortfall colour would give away
            // something about a hidden force.
            if (hidden) {
                FillTextWithAsterisks(text, width);
                break;
            }
            // Each store is measured against its own need: 159 and 167 for the whole ruler, 160
            // and 168 for this force alone.
            int need = 0;
            switch (code) {
                case 159:
                    need = GetRulerUpkeepToSeasonEnd();
                    break;
                case 160:
                    need = GetUpkeepToSeasonEnd();
                    break;
                case 167:
                    need = GetRulerFoodNeedToSeasonEnd();
                    break;
                default:
                    need = GetFoodNeedToSeasonEnd();
                    break;
            }
            const int v = GetParam(code);
            // With a need of 500, 499 is shown in the shortfall colour and 500 is not.
            if (v < need) {
                text = kShortfallColour;
                AppendDecimal(text, v);
                text += kShortfallEnd;
            } else {
                AppendDecimal(text, v);
            }
            break;
        }
        case 179:
        case 180:
        case 181:
        case 182:
            // Hidden must be asked first: GetParam answers with a mark rather than 0 or 1 then,
            // which says nothing about a shortfall. Without a shortfall the text stays empty.
            if (hidden) {
                text = FixedTextOf(FixedTextId::kFullWidthAsterisk);
            } else if (GetParam(code) > 0) {
                text = MarkText(0);
            }
            break;
        case 184:
            // Unlike the flag codes in the default branch, this one writes a mark for both answers
            // and is never left to an empty text.
            text = MarkText(GetParam(code) > 0 ? 1 : 0);
            break;
        case 185:
            text = StrategyKindName(GetParam(code));
            break;
        case 186: {
            const CParamWord word(GetParamWord());
            // The word's object is tried as a force, then a building, then an area, and the first
            // that exists gives the name. If none does, the text stays empty.
            if (const CForceData* force = word.GetForce()) {
                force->AppendRulerName(text);
            } else if (const CChiikiBuildingData* building = word.GetBuilding()) {
                text = building->Name();
            } else if (const CAreaData* area = word.GetArea()) {
                text = area->Name();
            }
            break;
        }
        default:
            // These codes are plain flags from GetParam, so a mark means yes and an empty text
            // means no.
            if ((code >= 31 && code <= 71) || (code >= 73 && code <= 75) || code == 146 ||
                code == 147 || code == 175) {
                if (GetParam(code) != 0) {
                    text = MarkText(1);
                }
            } else if (code >= 80 && code <= 129) {
                AppendDecimal(text, GetParam(code));
            }
            break;
    }
    // The result is the length in bytes, colour marks included, so it is not the number of columns
    // the text fills.
    return static_cast<int>(text.size());
}
