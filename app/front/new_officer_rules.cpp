/*
 * Prices tactics against a point budget, rolls hidden values, checks names and writes the edited
 * officer into the registered table. A registered officer exists twice, as a record and as a
 * person entry, so the family passes write both. RegisterOfficer is the main path: it fills the
 * record from an access set or from the edited officer, derives the tactic experience, stores the
 * record into the person entry and then hands the bond group down. The unlimited flag is shared
 * state that changes the budget, the grade and the experience.
 */
#include "app/front/new_officer_rules.h"

#include <array>
#include <string>
#include <vector>

#include "Library/KelCalc/KelCalc.h"
#include "app/front/front_end_layouts.h"
#include "app/front/startup_text.h"
#include "game/messages/message_engine.h"
#include "game/world/files/registered_files.h"
#include "game/world/records/heihou_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/touroku_person_data.h"
#include "game/world/records/world_searches.h"
#include "game/world/records/world_tables.h"
#include "ui/dialogs/message_api.h"

namespace {

// Indexed by tactic number. With the budget of 35, tactics 2 and 5 cost 16 + 18 = 34, and the 1
// point left buys only tactic 19.
constexpr std::array<int, kEditorTacticCount> kCosts = {3,  8, 16, 4,  10, 18, 5,  12, 20, 4, 10,
                                                        18, 6, 10, 20, 6,  6,  12, 22, 1,  6, 8,
                                                        14, 2, 6,  12, 22, 2,  8,  16, 22};

constexpr int kNewBirthYear = 150;
constexpr int kNewAbility = 50;
constexpr int kFirstFace = 686;
constexpr int kFaceCount = 100;
constexpr int kStatusStandby = 7;
constexpr int kUnlimitedGrade = 7;
constexpr int kUnlimitedExperience = 900;
constexpr int kNoTacticExperience = 500;
constexpr int kExperiencePerTactic = 200;

// Registering an officer does not reset this, so the mode carries over until
// SetEditorUnlimitedFlag is called.
int g_unlimited = 0;

int Draw(int range) {
    return rnd(range, RANDOM_GLOBAL);
}

bool InUse(const CPersonData& person) {
    return !person.IsEmpty();
}

// A predefined officer's access set: a fourth name, or a family name with
// one of its given names.
struct AccessSet {
    int key;
    int fourthName;
    int familyName;
    int givenNames[2];
    // Fills the record and answers whether it did; on false RegisterOfficer falls back to the
    // edited officer.
    bool (*preset)(CTourokuPersonData*);
};

// The first set has a single given name, listed twice so that Opens can compare both places
// without a special case.
const AccessSet kAccessSets[] = {
    {kFirstPresetKey,
     kFirstAccessText,
     kFirstAccessText + 1,
     {kFirstAccessText + 2, kFirstAccessText + 2},
     PresetTourokuPersonB},
    {kSecondPresetKey,
     kFirstAccessText + 3,
     kFirstAccessText + 4,
     {kFirstAccessText + 5, kFirstAccessText + 6},
     PresetTourokuPersonA},
};

// A matching extra name is enough by itself. Otherwise the family name and one of the two given
// names must both match; the courtesy name plays no part.
bool Opens(const AccessSet& set, const CPersonData& officer) {
    if (StartupText(set.fourthName) == officer.ExtraName()) {
        return true;
    }
    const std::string_view given = officer.GivenName();
    return StartupText(set.familyName) == officer.FamilyName() &&
           (StartupText(set.givenNames[0]) == given || StartupText(set.givenNames[1]) == given);
}

// The set that the officer's texts open and whose person may be registered:
// its key not in use by a registered officer and a person of the world
// holding it.
const AccessSet* OpenedSet(const CPersonData& officer) {
    // When the texts open both sets, the earlier one in the table wins.
    for (const AccessSet& set : kAccessSets) {
        if (Opens(set, officer) && !IsTourokuKeyInUse(set.key) &&
            GetPersonByKey(set.key) != nullptr) {
            return &set;
        }
    }
    return nullptr;
}

// Counts the known tactics per category and derives experience and aptitude from the count. With a
// draw of 40, three tactics in a category give 40 + 200 * 3 = 640 and the aptitude; one gives 240
// without it; none gives 0.
void SetTacticExperience(CTourokuPersonData& record) {
    std::array<int, kTacticCategoryCount> known{};
    for (int t = 0; t < kEditorTacticCount; ++t) {
        const CHeihouData* tactic = GetHeihouData(t);
        // A tactic without data gets category -1, which the range test below keeps out of the
        // array.
        const int c = tactic != nullptr ? tactic->GetCategory() : -1;
        if (record.KnowsTactic(t) && c >= 0 && c < kTacticCategoryCount) {
            ++known[static_cast<std::size_t>(c)];
        }
    }
    int categories = 0;
    for (int c = 0; c < kTacticCategoryCount; ++c) {
        const int n = known[static_cast<std::size_t>(c)];
        record.SetCategoryExp(c, n >= 1 ? Draw(100) + kExperiencePerTactic * n : 0);
        record.SetCategoryTalent(c, n > 1);
        categories += n >= 1 ? 1 : 0;
    }
    // Knowing a tactic in all categories grants every aptitude, even where a single tactic did not
    // earn it. The experience stays as computed.
    if (categories == kTacticCategoryCount) {
        for (int c = 0; c < kTacticCategoryCount; ++c) {
            record.SetCategoryTalent(c, true);
        }
    } else if (categories == 0) {
        // An officer without tactics is not left at zero: a draw of 40 gives 540 in each category,
        // with every aptitude.
        for (int c = 0; c < kTacticCategoryCount; ++c) {
            record.SetCategoryTalent(c, true);
            record.SetCategoryExp(c, Draw(100) + kNoTacticExperience);
        }
    }
    // Must come last, because it overwrites whatever the tactics gave.
    if (g_unlimited != 0) {
        for (int c = 0; c < kTacticCategoryCount; ++c) {
            record.SetCategoryTalent(c, true);
            record.SetCategoryExp(c, Draw(50) + kUnlimitedExperience);
        }
    }
}

// The limits are cumulative: a draw of 25 is above 9 but not above 29, so the grade is 5.
int DrawGrade() {
    const int u = Draw(100);
    return u <= 9 ? 4 : u <= 29 ? 5 : u <= 59 ? 6 : 7;
}

}  // namespace

int TacticPointCost(int tactic) {
    return tactic >= 0 && tactic < kEditorTacticCount ? kCosts[static_cast<std::size_t>(tactic)]
                                                      : 0;
}

int GetEditorUnlimitedFlag() {
    return g_unlimited;
}

void SetEditorUnlimitedFlag(int flag) {
    g_unlimited = flag != 0 ? 1 : 0;
}

// Recomputed from the known tactics on each call, so no running total can drift. Tactics 8 and 14
// cost 20 + 20 = 40, which against 35 answers 0, not -5.
int RemainingTacticPoints(const CPersonData& officer) {
    int points = g_unlimited != 0 ? kUnlimitedTacticBudget : kTacticBudget;
    for (int t = 0; t < kEditorTacticCount; ++t) {
        points -= officer.KnowsTactic(t) ? TacticPointCost(t) : 0;
    }
    return points > 0 ? points : 0;
}

// The three formulas start at 11, 6 and 0 for a high, middle or low value. Type 1 pairs high
// honour with low ambition, and type 4 the reverse.
void RollHiddenValues(CTourokuPersonData& officer) {
    switch (officer.GetTypeCode()) {
        case 0:
            officer.SetHonour(11 + Draw(5));
            officer.SetAmbition(11 + Draw(5));
            break;
        case 1:
            officer.SetHonour(11 + Draw(5));
            officer.SetAmbition(Draw(6));
            break;
        case 2:
            officer.SetHonour(6 + Draw(5));
            officer.SetAmbition(6 + Draw(5));
            break;
        case 3:
            officer.SetHonour(6 + Draw(5));
            officer.SetAmbition(11 + Draw(5));
            break;
        case 4:
            officer.SetHonour(Draw(6));
            officer.SetAmbition(11 + Draw(5));
            break;
        default:
            break;
    }
}

int FirstFreeRegistrationFace() {
    std::array<bool, kFaceCount> used{};
    for (int n = kFirstRegisteredPerson; n < kPersonCount; ++n) {
        const CPersonData* person = GetPersonData(n);
        const int k = person->GetFace() - kFirstFace;
        // Faces outside the registration range would index past the array, and an empty entry's
        // face counts as free.
        if (InUse(*person) && k >= 0 && k < kFaceCount) {
            used[static_cast<std::size_t>(k)] = true;
        }
    }
    for (int k = 0; k < kFaceCount; ++k) {
        if (!used[static_cast<std::size_t>(k)]) {
            return kFirstFace + k;
        }
    }
    return kFirstFace;
}

void SetNewOfficerDefaults(CTourokuPersonData& officer) {
    officer.SetBirthYear(kNewBirthYear);
    for (int k = 0; k < 4; ++k) {
        officer.SetBaseAbility(k, kNewAbility);
    }
    officer.SetFamilyNameText("");
    officer.SetGivenNameText("");
    officer.SetCourtesyNameText("");
    officer.SetExtraNameText("");
    officer.ReadBiography("");
    officer.SetFace(FirstFreeRegistrationFace());
    officer.SetFemale(false);
    // The type code is not set here, so the roll uses the one the officer already holds.
    RollHiddenValues(officer);
}

bool IsDoubleByteText(std::string_view text) {
    if (text.size() % 2 != 0) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); i += 2) {
        // Compared as unsigned, since a plain char may be signed and bytes from 0x80 up would then
        // be negative. Plain "AB" has an even length but fails here, as 0x41 is below 0xA2.
        const auto lead = static_cast<unsigned char>(text[i]);
        const auto trail = static_cast<unsigned char>(text[i + 1]);
        if (lead < 0xA2 || lead >= 0xFA) {
            return false;
        }
        if (!((trail >= 0x40 && trail <= 0x7E) || (trail >= 0xA1 && trail <= 0xFE))) {
            return false;
        }
    }
    return true;
}

// The courtesy name may stay empty, because empty text passes the double-byte test. The extra name
// is not checked.
bool CanRegisterNames(const CPersonData& officer) {
    return officer.FamilyName()[0] != '\0' && officer.GivenName()[0] != '\0' &&
           IsDoubleByteText(officer.FamilyName()) && IsDoubleByteText(officer.GivenName()) &&
           IsDoubleByteText(officer.CourtesyName());
}

void StoreRegisteredOfficer(const CTourokuPersonData& record) {
    record.ApplyToPersonSlot();
}

std::vector<int> PassBondGroupToRegisteredOfficers(int value, int number) {
    std::vector<int> takers = RegisteredDescendants(number, InUse);
    for (const int n : takers) {
        GetPersonData(n)->SetBondGroup(value);
        // Person numbers and record indexes differ by the first registered number: person 705 is
        // record 5.
        GetTourokuPersonData(n - kFirstRegisteredPerson)->SetBondGroup(value);
    }
    return takers;
}

// Works in two passes. The parent links go first, so a record that had the number as both parent
// and related person has lost both before its affinity is worked out again.
void DetachRegisteredOfficersFrom(int number) {
    for (int i = 0; i < kTourokuPersonCount; ++i) {
        const int own = kFirstRegisteredPerson + i;
        CPersonData* person = GetPersonData(own);
        if (!InUse(*person) || person->GetParentNumber() != number) {
            continue;
        }
        CTourokuPersonData* record = GetTourokuPersonData(i);
        person->SetParentNumber(-1);
        record->SetParentNumber(-1);
        // The officer's own number becomes its group: if 705 loses its parent, it and its
        // registered descendants all take group 705.
        person->SetBondGroup(own);
        record->SetBondGroup(own);
        PassBondGroupToRegisteredOfficers(own, own);
    }
    for (int i = 0; i < kTourokuPersonCount; ++i) {
        CTourokuPersonData* record = GetTourokuPersonData(i);
        if (!InUse(*record) || record->GetRelatedPerson() != number) {
            continue;
        }
        record->SetRelatedPerson(-1);
        record->InheritAffinity();
        // The person entry takes the affinity just recomputed on the record, so the two copies
        // agree.
        GetPersonData(kFirstRegisteredPerson + i)->SetAffinity(record->GetAffinity());
    }
}

// 1. Texts that open an access set, whose person is in the world and not yet
//    registered, make the place that predefined officer (registered once).
// 2. Otherwise the place takes the edited officer, waiting, with its third
//    hidden value drawn (7 in unlimited mode).
// 3. The tactic categories' experience and aptitude follow the known
//    tactics; 4. the place goes into its person entry; 5. its bond group
//    goes down to its children.
void RegisterOfficer() {
    CTourokuPersonData& edited = EditedOfficer();
    CTourokuPersonData* record = GetTourokuPersonData(edited.GetIndex());
    if (record == nullptr) {
        return;
    }
    // The preset runs only when a set opened, and it writes straight into the record. If it
    // answers false, the ordinary registration below still takes place.
    if (const AccessSet* set = OpenedSet(edited); set != nullptr && set->preset(record)) {
        record->RecalcAbilities();
        StoreRegisteredOfficer(*record);
        // The place now holds a different person, so officers who named its number as parent or
        // related person must let go of it.
        DetachRegisteredOfficersFrom(record->GetPersonNumber());
        ShowNarration(FormatMessageText(kPresetRegisteredMessage, 1,
                                        GetPersonData(record->GetPersonNumber())),
                      kPresetRegisteredSound, kKeepMusic);
    } else {
        // The copy comes first, since status, abilities and grade are then set on top of it.
        record->Assign(edited);
        record->SetStatus(kStatusStandby);
        record->RecalcAbilities();
        record->SetGrade(g_unlimited != 0 ? kUnlimitedGrade : DrawGrade());
    }
    SetTacticExperience(*record);
    // Also needed after the preset's own store, because experience and aptitude were set on the
    // record since then.
    StoreRegisteredOfficer(*record);
    PassBondGroupToRegisteredOfficers(record->GetBondGroup(), record->GetPersonNumber());
}
