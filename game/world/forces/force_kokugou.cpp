// A realm's choice of a state title: the player picks one from the list of
// open titles; a computer ruler takes the title his family or his land calls
// for, else one at random.
#include "game/world/forces/data_dialogs.h"
#include "game/world/records/area_data.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/kokugou_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/world_messages.h"
#include "game/world/records/world_tables.h"

namespace {

constexpr uint32_t kChooseTitleNarration = 6065;
constexpr uint32_t kConfirmTitleQuestion = 6066;
constexpr int kTitleListCaption = 8166;

// A ruler of this key takes this title when it is free.
constexpr int kKeyOfTitle3 = 32;
constexpr int kTitleOfKey32 = 3;

// A ruler of a bond group takes its title when it is free.
struct BondGroupTitle {
    int bondGroup;
    int title;
};
constexpr BondGroupTitle kBondGroupTitles[] = {{213, 19}, {326, 0}, {347, 2}, {621, 1}};

CKeldDataList TitleList() {
    return CKeldDataList(&IsRecordOf<CKokugouData>);
}

// The valid titles a ruler may choose.
CKeldDataList OpenTitles() {
    CKeldDataList open = TitleList();
    for (int i = 0; i < kKokugouCount; ++i) {
        CKokugouData* title = GetKokugouData(i);
        if (IsValidData(title) && title->IsOpenTitle()) {
            open.AddTail(title);
        }
    }
    return open;
}

// The valid titles that no force holds (titles 4..8 never count as free).
CKeldDataList FreeTitles() {
    CKeldDataList free = TitleList();
    for (int i = 0; i < kKokugouCount; ++i) {
        CKokugouData* title = GetKokugouData(i);
        if (IsValidData(title) && title->IsFree()) {
            free.AddTail(title);
        }
    }
    return free;
}

// The title of this index when it is among the free ones.
CKokugouData* FreeTitle(const CKeldDataList& free, int index) {
    CKokugouData* title = GetKokugouData(index);
    return free.Contains(title) != 0 ? title : nullptr;
}

// The title linked to the area when it is free.
CKokugouData* FreeTitleOfArea(const CKeldDataList& free, const CAreaData* area) {
    if (!IsValidData(area)) {
        return nullptr;
    }
    CKokugouData* title = area->GetKokugou();
    return IsValidData(title) && free.Contains(title) != 0 ? title : nullptr;
}

// The title the ruler's land calls for: the home's area when its title is
// free, else the first free title of the ruler's areas in random order.
CKokugouData* TitleOfRulersLand(const CForceData& force, const CKeldDataList& free) {
    CKeldDataList areas(&IsRecordOf<CAreaData>);
    for (int i = 0; i < kAreaCount; ++i) {
        CAreaData* area = GetAreaData(i);
        if (IsValidData(area)) {
            areas.AddTail(area);
        }
    }
    for (int i = 0; i < kCityCount; ++i) {
        const CCityData* city = GetCityData(i);
        if (IsValidData(city) && !force.IsRulerOf(city)) {
            areas.Remove(GetAreaData(city->GetAreaIndex()));
        }
    }
    const CChiikiBuildingData* home = force.GetRulerHome();
    if (IsValidData(home)) {
        CAreaData* homeArea = GetAreaData(home->GetAreaIndex());
        if (areas.Contains(homeArea) != 0) {
            if (CKokugouData* title = FreeTitleOfArea(free, homeArea)) {
                return title;
            }
        }
    }
    while (!areas.IsEmpty()) {
        if (CKokugouData* title =
                FreeTitleOfArea(free, static_cast<CAreaData*>(areas.RemoveRandom()))) {
            return title;
        }
    }
    return nullptr;
}

}  // namespace

int CForceData::ChooseKokugou(int* out) {
    CForceData* top = Top();
    if (top->HasKokugou()) {
        return 0;
    }
    CKeldDataList open = OpenTitles();
    const int openCount = open.GetCount();
    int taken = 0;
    int rankedPlayers = 0;
    for (int i = 0; i < kForceCount; ++i) {
        const CForceData* force = GetForceData(i);
        if (!IsValidData(force)) {
            continue;
        }
        if (force->IsPlayerForce() != 0 && force->GetKanshakuIndex() != 0) {
            ++rankedPlayers;
        }
        if (open.Remove(GetKokugouData(force->GetKokugouIndex())) != 0) {
            ++taken;
        }
    }
    if (top->IsPlayerForce() == 0) {
        if (openCount - taken > rankedPlayers) {
            return 0;
        }
        return ChooseKokugouAuto(out);
    }
    // With every open title held there is nothing to offer: the list would
    // come up empty again and again.
    if (open.IsEmpty()) {
        return 0;
    }
    WorldMessages().ShowNarration({kChooseTitleNarration, {top}}, kMessagePosition, kDefaultStyle);
    const int previous = top->kokugou_;
    for (;;) {
        open.SortByParam(0, kSortAscending);
        CKeldDataList selection = TitleList();
        const int result =
            DataDialogs().RunKokugouListDlg(open, kSelectOneRow, kTitleListCaption, selection);
        if (result == kDialogNotRun) {
            // No dialog can be shown (no screen): nothing is chosen.
            top->kokugou_ = previous;
            return 0;
        }
        const CKokugouData* chosen = DowncastIfValid<CKokugouData>(selection.GetHead());
        if (result != kDialogConfirmed || chosen == nullptr) {
            continue;
        }
        top->kokugou_ = chosen->GetIndex();
        if (WorldMessages().AskYesNo({kConfirmTitleQuestion, {top}}, kMessagePosition)) {
            break;
        }
    }
    if (out != nullptr) {
        *out = top->kokugou_;
        top->kokugou_ = previous;
    }
    return 1;
}

int CForceData::ChooseKokugouAuto(int* out) {
    CForceData* top = Top();
    const CPersonData* ruler = top->leader_;
    if (!IsValidData(ruler)) {
        return 0;
    }
    CKeldDataList free = FreeTitles();
    if (free.IsEmpty()) {
        return 0;
    }
    CKokugouData* chosen = nullptr;
    if (ruler->GetKey() == kKeyOfTitle3) {
        chosen = FreeTitle(free, kTitleOfKey32);
    }
    if (chosen == nullptr) {
        for (const BondGroupTitle& entry : kBondGroupTitles) {
            if (ruler->GetBondGroup() == entry.bondGroup) {
                chosen = FreeTitle(free, entry.title);
                break;
            }
        }
    }
    if (chosen == nullptr) {
        chosen = TitleOfRulersLand(*top, free);
    }
    if (chosen == nullptr) {
        CKeldDataList open = TitleList();
        for (CGameData* title : free) {
            if (static_cast<CKokugouData*>(title)->IsOpenTitle()) {
                open.AddTail(title);
            }
        }
        chosen = static_cast<CKokugouData*>(open.RemoveRandom());
        if (chosen == nullptr) {
            return 0;
        }
    }
    if (out != nullptr) {
        *out = chosen->GetIndex();
    } else {
        top->kokugou_ = chosen->GetIndex();
    }
    return 1;
}
