// The person's parameter codes 0..184: values, texts and descriptors of the
// person lists, the person information window and person sorting.
#include <algorithm>

#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/fixed_texts.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_state.h"
#include "game/world/records/geometry.h"
#include "game/world/records/heihou_data.h"
#include "game/world/records/menu_building.h"
#include "game/world/records/name_text.h"
#include "game/world/records/param_table.h"
#include "game/world/records/person_data.h"
#include "game/world/records/scenario_info.h"
#include "game/world/records/shakui_data.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"

namespace {

constexpr int kLabelMessage = 4810;

// The first two numbers of a run are its first and last code, both inclusive. The runs go upward
// from 0 to 184 and leave no gap, so a code inserted or split off here must keep the neighbouring
// ends joined. For example, {27, 82, 3, 1} spans the four abilities (27 to 30), the loyalty row
// (31 to 80) and the two loyalty codes after it.
constexpr ParamRun kPersonParamRuns[] = {
    {0, 0, 3, 1},      {1, 2, 4, 2},     {3, 3, 8, 2},      {4, 4, 4, 2},     {5, 5, 10, 0},
    {6, 9, 3, 1},      {10, 10, 2, 1},   {11, 12, 3, 1},    {13, 14, 10, 2},  {15, 15, 2, 1},
    {16, 16, 8, 2},    {17, 17, 2, 1},   {18, 18, 8, 2},    {19, 20, 2, 1},   {21, 21, 1, 1},
    {22, 22, 4, 2},    {23, 24, 2, 2},   {25, 25, 1, 1},    {26, 26, 2, 2},   {27, 82, 3, 1},
    {83, 83, 8, 2},    {84, 84, 5, 1},   {85, 85, 3, 1},    {86, 87, 1, 1},   {88, 88, 4, 2},
    {89, 89, 3, 1},    {90, 90, 8, 2},   {91, 92, 3, 1},    {93, 94, 2, 1},   {95, 95, 1, 1},
    {96, 96, 4, 2},    {97, 97, 2, 2},   {98, 98, 4, 1},    {99, 99, 2, 2},   {100, 100, 4, 1},
    {101, 101, 2, 2},  {102, 102, 4, 1}, {103, 103, 2, 2},  {104, 104, 4, 1}, {105, 105, 2, 2},
    {106, 106, 4, 1},  {107, 107, 2, 2}, {108, 108, 4, 1},  {109, 109, 2, 2}, {110, 110, 4, 1},
    {111, 111, 2, 2},  {112, 112, 4, 1}, {113, 113, 2, 2},  {114, 114, 4, 1}, {115, 115, 4, 2},
    {116, 116, 2, 1},  {117, 117, 4, 2}, {118, 118, 10, 2}, {119, 120, 8, 2}, {121, 161, 2, 2},
    {162, 162, 2, 1},  {163, 164, 3, 1}, {165, 165, 2, 2},  {166, 166, 2, 1}, {167, 167, 4, 2},
    {168, 174, 12, 2}, {175, 176, 2, 1}, {177, 178, 10, 2}, {179, 179, 2, 1}, {180, 180, 3, 1},
    {181, 181, 4, 2},  {182, 182, 8, 2}, {183, 183, 10, 2}, {184, 184, 2, 1},
};

const std::array<ParamDesc, CPersonData::kParamCount>& PersonParamTable() {
    // Built on the first call and then shared by every person, because the table depends on the
    // code alone and not on whose value is asked for.
    static const auto table =
        MakeParamTable<CPersonData::kParamCount>(kLabelMessage, kPersonParamRuns);
    return table;
}

constexpr const char* kPlaceColour = "\x1b[4b";
constexpr const char* kPersonColour = "\x1b[1b";
constexpr const char* kColourEnd = "\x1b[b";

// The game kind in which ages and years of service do not count.
constexpr int kAgelessGameKind = 1;
// The cap applies to codes 31 to 80, 81 and 82. Code 180 returns the same loyalty as code 81
// without it.
constexpr int kMaxShownLoyalty = 100;
// What a ruler shows for loyalty, and for his salary.
constexpr int kRulerLoyalty = 256;
// Returned before the test for serving, so a ruler gets this fixed figure and GetSalaryValue is
// not asked. The text of code 85 shows dashes in its place.
constexpr int kRulerSalary = 37;
// A ruler stands one above the top noble rank.
constexpr int kRulerNobleOrder = kTopNobleOrder + 1;
// The row value that stands for having none. Code 167 returns kNoRow minus the row, so such a
// person gets 0 and row 0 gets 3.
constexpr int kNoRow = 3;
constexpr int kTrainingOrder = 37;
// The unit's target and its sort key, as the unit itself answers them.
constexpr int kUnitOrderTargetCode = 23;

// Two codes depend on this: age (10) is then reported as hidden, and the years in status (11)
// become a flat 1 for anyone serving.
bool IsAgelessGame() {
    return GetScenarioInfo().scenarioKind == kAgelessGameKind;
}

// False for a null unit, so a true answer also proves that the pointer can be used. Codes 14, 182
// and 184 rely on that and do not test the unit again.
bool IsOnMission(const CUnitData* unit) {
    return unit != nullptr && (unit->GetFlags() & CUnitData::kFlagMission) != 0;
}

// Turns a building that is not valid into kParamNone, so callers need no test of their own before
// asking for the number.
int NumberOfBuilding(const CChiikiBuildingData* building) {
    return IsValidData(building) ? building->GetNumber() : kParamNone;
}

// Appends to the text instead of replacing it, which lets codes 177 and 178 put a title and a name
// one after the other. The colour codes become part of the string and so count in the length that
// GetParamText returns.
void AppendColoured(std::string& text, const char* colour, const std::string& inner) {
    text += colour;
    text += inner;
    text += kColourEnd;
}

}  // namespace

// The answer belongs to the top force, not to the person. Without a valid top force it is 0, so
// the age and noble rank of such a person are not masked on this account.
int CPersonData::IsInfoHidden() const {
    const CForceData* top = GetTopForce();
    return IsValidData(top) ? top->IsInfoHidden() : 0;
}

void CPersonData::GetParamDesc(int code, ParamDesc& desc) const {
    CopyParamDesc(PersonParamTable(), code, desc);
}

// --- Values -----------------------------------------------------------------------------

int CPersonData::GetParam(int code) const {
    // Gathered for every code, though few cases need them all. The unit and the forces can be
    // missing, so a case has to test the one it uses before reading from it.
    const CUnitData* unit = location_;
    const CForceData* top = GetTopForce();
    const CForceData* force = GetForce();
    const CForceData* player = GetGameState().GetPlayerForce();
    // Decides what the player may see: codes 116 to 119, 166 and 176 return kParamHidden for a
    // person who is not his, and code 14 does so while that person is on a mission.
    const bool mine = BelongsToForce(player);
    const bool serving = IsServing();
    switch (code) {
        case 0:
            return GetPersonNumber();
        case 1:
        case 2:
        case 4:
        case 5:
        case 169:
        case 170:
        case 171:
            // Names without a value of their own; GetParamText supplies their content. The full
            // name has a usable key under codes 3 and 168.
            return kParamNone;
        case 3:
        case 168:
            // Counts down so that a lower person number gives a higher key: person 1 gives 799,
            // person 300 gives 500.
            return 800 - GetPersonNumber();
        case 6:
            return face_;
        case 7:
            return key_;
        case 8:
            return GetDebutYear();
        case 9:
            return GetBirthYear();
        case 10:
            return (IsAgelessGame() || IsInfoHidden() != 0) ? kParamHidden : GetAge();
        case 11:
            if (status_ == kStatusRuler) {
                // The largest 32-bit signed value, so no count of years can exceed a ruler's. It
                // is a key and not a figure to show; the text for this code is dashes.
                return 0x7FFFFFFF;
            }
            if (!serving) {
                return kParamNone;
            }
            return IsAgelessGame() ? 1 : YearsInStatus();
        case 12:
            return NumberOfBuilding(GetLocationHome());
        case 13:
        case 174: {
            const int number = NumberOfBuilding(GetLocationHome());
            // Reversed key: building 17 gives 233 and building 18 gives 232. The negative case has
            // to be caught first, since subtracting a negative number would give a key above 250,
            // ahead of building 0.
            return number < 0 ? kParamNone : 250 - number;
        }
        case 14:
            // Tested before anything else, so that neither the key nor the text, which asks for
            // this value, gives away a mission of another force. Persons who are not on a mission
            // pass this test whoever they belong to.
            if (!mine && IsOnMission(unit)) {
                return kParamHidden;
            }
            if (unit == nullptr) {
                return kParamNone;
            }
            // On a mission the key comes from the person himself, in a garrison from the home
            // building, and otherwise from the unit. The garrison case makes the key follow the
            // building whose name the text shows.
            if (IsOnMission(unit)) {
                return TypedIdSortKey(GetTypedId());
            }
            if (unit->IsGarrison()) {
                const CChiikiBuildingData* home = unit->GetHome();
                return home != nullptr ? TypedIdSortKey(home->GetTypedId()) : kParamNone;
            }
            return TypedIdSortKey(unit->GetTypedId());
        case 15:
            return IsValidData(top) ? top->GetIndex() : kParamNone;
        case 16:
        case 172:
            return IsValidData(top) ? top->StandingSortKey() : kParamNotApplicable;
        case 17:
            return IsValidData(force) ? force->GetIndex() : kParamNone;
        case 18:
        case 173:
            // Reversed like the other keys: force 0 gives 50 and force 49 gives 1. Those are the
            // 50 indices that the loyalty row, codes 31 to 80, also covers.
            return IsValidData(force) ? 50 - force->GetIndex() : kParamNone;
        case 19: {
            const CForceData* homeTop = GetHomeTopForce();
            return IsValidData(homeTop) ? 50 - homeTop->GetIndex() : kParamNone;
        }
        case 21:
            return status_;
        case 22:
            // The same status as code 21 with the order turned round; both codes share one text.
            return 10 - status_;
        case 23:
        case 24:
            // Three outcomes that the text keeps apart: not applicable shows a dash, 0 shows
            // nothing and 1 shows the mark. On a mission the answer is 0 even for the unit's own
            // leader.
            if (status_ == kStatusFree || unit == nullptr) {
                return kParamNotApplicable;
            }
            if (IsOnMission(unit)) {
                return 0;
            }
            return unit->GetLeader() == this ? 1 : 0;
        case 25:
            return IsFemale() ? 1 : 0;
        case 26:
            // Code 25 gives 0 for a man and 1 for a woman. Here a man gives 2 and a woman 1, which
            // reverses the order and avoids 0.
            return IsFemale() ? 1 : 2;
        case 27:
        case 28:
        case 29:
        case 30:
            return GetAbility(code - 27);
        case 81:
        case 180:
            if (status_ == kStatusRuler) {
                return kRulerLoyalty;
            }
            if (!IsValidData(top)) {
                return kParamNone;
            }
            // A loyalty of 120 would give 100 under code 81 and 120 under code 180.
            return code == 81 ? std::min(kMaxShownLoyalty, GetLoyaltyTo(top)) : GetLoyaltyTo(top);
        case 82:
            if (!IsValidData(player)) {
                return kParamNotApplicable;
            }
            // Loyalty towards the player's force. Persons under the same ruler get 256, above the
            // cap of 100 for everybody else, and a person whose status is ruler gets 257, so he
            // comes out above his own people.
            if (player->HasSameRuler(top)) {
                return kRulerLoyalty + (status_ == kStatusRuler ? 1 : 0);
            }
            return std::min(kMaxShownLoyalty, GetLoyaltyTo(player));
        case 83:
        case 177:
        case 178:
            // The order of these tests matters: a ruler gets his fixed order even where
            // information is hidden, and hiding in turn comes before the answers for free persons
            // and captives, so those do not reveal the status.
            if (status_ == kStatusRuler) {
                return kRulerNobleOrder;
            }
            if (IsInfoHidden() != 0) {
                return kParamHidden;
            }
            if (status_ == kStatusFree) {
                return kParamNotApplicable;
            }
            if (status_ == kStatusCaptive) {
                return kParamNone;
            }
            // A smaller index means a higher title: index 0 gives kTopNobleOrder, one below a
            // ruler. A person without a valid title gets 0.
            return IsValidData(GetShakui()) ? kTopNobleOrder - shakui_ : 0;
        case 84:
            return serving ? GetRankOrderValue() : kParamNone;
        case 85:
            if (status_ == kStatusRuler) {
                return kRulerSalary;
            }
            return serving ? GetSalaryValue() : kParamNone;
        case 86:
            return grade_;
        case 87:
            return injury_;
        case 88:
            // Health as the reverse of injury: no injury gives 8, an injury of 3 gives 5.
            return 8 - injury_;
        case 89:
            return bondGroup_;
        case 90:
            return parent_;
        case 91:
            return CountChildren();
        case 92:
            return affinity_;
        case 93:
            return honour_;
        case 94:
            return ambition_;
        case 95:
            return personality_;
        case 96:
            return 4 - personality_;
        case 115: {
            const CHeihouData* own = GetHeihouData(ownTactic_);
            if (!IsValidData(own)) {
                return kParamNotApplicable;
            }
            // The 41 tactic indices 0 to 40 become 41 down to 1, so a valid tactic never yields 0.
            // Without a row in the unit the tactic does not count, and the text shows dashes.
            return GetUnitRow() == kNoRow ? kParamNone : 41 - ownTactic_;
        }
        case 116:
            if (!mine) {
                return kParamHidden;
            }
            return GetOrderType();
        case 117:
        case 118:
        case 119:
        case 166:
            if (!mine) {
                return kParamHidden;
            }
            // These are the masked forms of codes 181 to 184. Once the person is known to be the
            // player's, the value comes from the open code, so both stay the same. The pairs are
            // crossed: 118 goes to 183 and 119 to 182.
            return GetParam(code == 117 ? 181 : code == 118 ? 183 : code == 119 ? 182 : 184);
        case 162:
            return CountUsableTactics();
        case 163:
            return static_cast<int>(items_.size());
        case 164:
            return emblem_;
        case 165:
            return IsRegisteredSlot() ? 1 : 0;
        case 167:
            return kNoRow - GetUnitRow();
        case 175:
        case 176: {
            // Code 175 measures the same distance for anyone; code 176 is masked for other forces
            // and passes the days through RoundUpToTenDays.
            if (code == 176 && !mine) {
                return kParamHidden;
            }
            const CChiikiBuildingData* menu = GetMenuBuilding();
            if (!IsValidData(menu) || unit == nullptr) {
                return kParamNone;
            }
            CIntPoint target = unit->CenterPoint();
            // With a military order the unit's own position counts. Without one the distance is
            // taken to its home building, and a unit without a home has no answer.
            if (!unit->HasMilitaryOrder()) {
                const CChiikiBuildingData* home = unit->GetHome();
                if (home == nullptr) {
                    return kParamNone;
                }
                target = home->CenterPoint();
            }
            const int days = TravelDays(menu->CenterPoint(), target);
            return code == 175 ? days : RoundUpToTenDays(days);
        }
        case 179:
            return countdown_;
        case 181: {
            if (unit == nullptr) {
                return kParamNotApplicable;
            }
            if (unit->IsGarrison()) {
                // The lowest keys of this code: 1 for a person in a garrison who has not acted, 2
                // for one who has.
                return (flags_ & kFlagActed) != 0 ? 2 : 1;
            }
            const int type = unit->GetOrderType();
            if (!IsOnMission(unit)) {
                // The high bit sets the group and the low part the order within it. An order of
                // type 10 gives 61, which becomes 573 here and 317 on a mission, so field units
                // rank above missions and missions above garrisons. Within a group a lower type
                // ranks higher. The type must stay within 0 to 71 for the two parts not to mix.
                return (71 - type) | 0x200;
            }
            // Training gets the key 3, just above the garrison's 1 and 2 and below the other
            // missions, which start at 0x100. The person's own flag is needed as well as the order
            // type.
            if (type == kTrainingOrder && (flags_ & kFlagInTraining) != 0) {
                return 3;
            }
            return (71 - type) | 0x100;
        }
        case 182:
            // The target is answered by the unit under its own parameter code. This code wants a
            // mission, while code 183 asks any unit the person is in.
            return IsOnMission(unit) ? unit->GetParam(kUnitOrderTargetCode) : kParamNone;
        case 183:
            return unit != nullptr ? unit->GetParam(kUnitOrderTargetCode) : kParamNone;
        case 184:
            return IsOnMission(unit) ? unit->GetDaysToArrival() : kParamNone;
        default:
            if (code >= 31 && code <= 80) {
                // The loyalty row: the byte kept for force index code - 31.
                return std::min(kMaxShownLoyalty, GetLoyaltyByte(code - 31));
            }
            if (code >= 97 && code <= 114) {
                // Codes 97 to 114 are nine pairs, the talent first and the experience second. Code
                // 101 has offset 4, so it is the talent of category 2; code 102 has offset 5, so
                // it is the experience of the same category.
                const int category = (code - 97) / 2;
                if ((code - 97) % 2 == 0) {
                    return HasCategoryTalent(category) ? 1 : 0;
                }
                return GetCategoryExp(category);
            }
            if (code >= 121 && code <= 161) {
                const int tactic = code - 121;
                // Knowing the tactic wins over merely being able to use it. Code 121 is tactic 0
                // and code 161 is tactic 40; the text turns 2 into the full mark, 1 into the
                // partial one and 0 into nothing.
                if (KnowsTactic(tactic)) {
                    return 2;
                }
                return CanUseTacticIndex(tactic) ? 1 : 0;
            }
            // Within the table this is reached by codes 20 and 120, whose text is empty too. Codes
            // outside the table also end here, since there is no range check at the top.
            return 0;
    }
}

// --- Texts --------------------------------------------------------------------------------

int CPersonData::GetParamText(std::string& text, int code) const {
    // Cleared first because many cases below leave the text alone when they have nothing to show,
    // and the helpers that append would otherwise add to the caller's old content.
    text.clear();
    if (code < 0 || code >= kParamCount) {
        return 0;
    }
    const CUnitData* unit = location_;
    const CForceData* player = GetGameState().GetPlayerForce();
    const bool mine = BelongsToForce(player);
    // The fillers made of full-width characters take half of this, one such character standing for
    // two columns.
    const int width = GetParamWidth(code);
    switch (code) {
        case 1:
            text = familyName_;
            break;
        case 2:
            text = givenName_;
            break;
        case 3:
        case 5:
            AppendFullName(text);
            break;
        case 4:
            text = courtesyName_;
            break;
        case 11:
        case 81:
        case 85:
        case 180:
            // A ruler's values for these codes are sort keys such as 0x7FFFFFFF or 256, so they
            // must not reach the numeric text.
            if (status_ == kStatusRuler) {
                FillTextWithDashes(text, width);
                break;
            }
            return NumericParamText(text, code);
        case 12:
        case 13: {
            const CChiikiBuildingData* home = GetLocationHome();
            if (IsValidData(home)) {
                home->AppendNameWithType(text);
            }
            break;
        }
        case 14:
            // Asks GetParam instead of repeating its test, so the value and the text are always
            // masked together. The mission branch after it is therefore reached only for the
            // player's own persons.
            if (GetParam(code) == kParamHidden) {
                FillTextWithFullWidthAsterisks(text, width / 2);
            } else if (IsOnMission(unit)) {
                text = FixedTextOf(FixedTextId::kMoving);
            } else if (unit != nullptr && unit->IsGarrison()) {
                if (const CChiikiBuildingData* home = unit->GetHome()) {
                    home->AppendNameWithType(text);
                }
            } else if (unit != nullptr) {
                unit->AppendNameText(text);
            }
            break;
        case 15:
        case 16: {
            const CForceData* top = GetTopForce();
            if (IsValidData(top)) {
                top->AppendRulerName(text);
            }
            break;
        }
        case 17:
        case 18: {
            const CForceData* force = GetForce();
            // A corps is shown by its leader's name, so a force that is valid but has no valid
            // leader leaves the text empty.
            if (IsValidData(force) && IsValidData(force->GetLeader())) {
                force->GetLeader()->AppendFullName(text);
            }
            break;
        }
        case 19: {
            const CForceData* homeTop = GetHomeTopForce();
            if (IsValidData(homeTop)) {
                homeTop->AppendRulerName(text);
            }
            break;
        }
        case 20:
        case 120:
            break;
        case 21:
        case 22:
            text = StatusText();
            break;
        case 23:
        case 24: {
            const int v = GetParam(code);
            if (v == 1) {
                text = MarkText(1);
            } else if (v == kParamNotApplicable) {
                text = FixedTextOf(FixedTextId::kFullWidthDash);
            }
            break;
        }
        case 25:
        case 26:
            text = SexName(IsFemale() ? 1 : 0);
            break;
        case 82: {
            const CForceData* top = GetTopForce();
            // The same condition under which GetParam returns 256 or 257, so those keys are shown
            // as dashes.
            if (IsValidData(player) && player->HasSameRuler(top)) {
                FillTextWithDashes(text, width);
                break;
            }
            return NumericParamText(text, code);
        }
        case 83:
            // Hiding is tested first here, so a ruler's text is masked like anyone else's although
            // his value is still returned. The captive and the free person have no title to show
            // and get dashes.
            if (IsInfoHidden() != 0) {
                FillTextWithFullWidthAsterisks(text, width / 2);
            } else if (status_ == kStatusRuler || status_ == kStatusCaptive ||
                       status_ == kStatusFree) {
                FillTextWithFullWidthDashes(text, width / 2);
            } else if (const CShakuiData* rank = GetShakui()) {
                text = rank->Name();
            }
            break;
        case 88:
            text = HealthText();
            break;
        case 90:
            text = ParentNameText();
            break;
        case 95:
        case 96:
            text = PersonalityName(personality_);
            break;
        case 115: {
            const CHeihouData* own = GetHeihouData(ownTactic_);
            if (IsValidData(own)) {
                if (GetUnitRow() == kNoRow) {
                    FillTextWithFullWidthDashes(text, 2);
                } else {
                    text = own->Name();
                }
            }
            break;
        }
        case 116:
        case 117:
            // Codes 116 and 117 share the action text of code 181 and differ from it just in this
            // mask.
            if (!mine) {
                FillTextWithFullWidthAsterisks(text, 2);
                break;
            }
            return ActionText(text);
        case 181:
            return ActionText(text);
        case 118:
            if (!mine) {
                FillTextWithFullWidthAsterisks(text, 5);
            } else if (unit != nullptr) {
                text = OrderText();
            }
            break;
        case 183:
            if (unit != nullptr) {
                text = OrderText();
            }
            break;
        case 119:
        case 182:
            // Code 182 is the open form and skips the mask. Away from a mission both codes show
            // dashes.
            if (code == 119 && !mine) {
                FillTextWithFullWidthAsterisks(text, 4);
            } else if (IsOnMission(unit)) {
                unit->GetParamText(text, kUnitOrderTargetCode);
            } else {
                FillTextWithFullWidthDashes(text, 4);
            }
            break;
        case 165:
            if (GetParam(code) > 0) {
                text = MarkText(1);
            }
            break;
        case 167:
            if (GetUnitRow() == kNoRow) {
                FillTextWithFullWidthDashes(text, 2);
            } else {
                text = UnitRowText();
            }
            break;
        case 168:
            AppendColoured(text, kPersonColour, FullNameText());
            break;
        case 169:
            AppendColoured(text, kPersonColour, familyName_);
            break;
        case 170:
            AppendColoured(text, kPersonColour, givenName_);
            break;
        case 171:
            AppendColoured(text, kPersonColour, courtesyName_);
            break;
        case 172: {
            const CForceData* top = GetTopForce();
            if (IsValidData(top)) {
                AppendColoured(text, kPlaceColour, top->RulerNameText());
            }
            break;
        }
        case 173: {
            const CForceData* force = GetForce();
            if (IsValidData(force) && IsValidData(force->GetLeader())) {
                AppendColoured(text, kPlaceColour, force->GetLeader()->FullNameText());
            }
            break;
        }
        case 174: {
            const CChiikiBuildingData* home = GetLocationHome();
            if (IsValidData(home)) {
                // The bare name in colour, unlike codes 12 and 13, which add the building's type.
                AppendColoured(text, kPlaceColour, home->Name());
            }
            break;
        }
        case 177:
        case 178: {
            const CShakuiData* rank = GetShakui();
            // Both codes put the title and a dot before the name. Code 178 does so for any real
            // title, code 177 only if its order value is above 10000; a title at exactly 10000 is
            // left out there. The name follows in either case.
            if (IsValidData(rank) && rank->GetIndex() != kNoShakui &&
                (code == 178 || rank->GetOrderValue() > 10000)) {
                AppendColoured(text, kPlaceColour, rank->Name());
                text += FixedTextOf(FixedTextId::kSeparatingDot);
            }
            AppendColoured(text, kPersonColour, FullNameText());
            break;
        }
        default:
            // Talent codes have an even offset and show a mark. The experience codes between them,
            // 98 to 114, fail this test and reach the numeric text at the end.
            if (code >= 97 && code <= 113 && (code - 97) % 2 == 0) {
                if (GetParam(code) > 0) {
                    text = MarkText(1);
                }
                break;
            }
            if (code >= 121 && code <= 161) {
                const int v = GetParam(code);
                if (v == 2) {
                    text = MarkText(1);
                } else if (v == 1) {
                    text = FixedTextOf(FixedTextId::kMarkPartly);
                }
                break;
            }
            return NumericParamText(text, code);
    }
    return static_cast<int>(text.size());
}
