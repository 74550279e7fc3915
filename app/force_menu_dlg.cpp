/*
 * Runs the menu where the player picks the forces to play and decides how registered officers
 * enter the scenario. Commands open selection lists and write the result straight into the force
 * and person records, so that backing out of the menu does not undo them. After such a command the
 * counts, the enabled buttons and, where needed, the shown forces are rebuilt from those records.
 * New force, decide and back close the dialog instead and hand their choice to the caller as its
 * result.
 */
#include "app/force_menu_dlg.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "app/app_shared.h"
#include "app/front_end_layouts.h"
#include "app/front_end_looks.h"
#include "app/registered_placement.h"
#include "app/startup_button_looks.h"
#include "app/startup_text.h"
#include "framework/visual_object_list.h"
#include "game/messages/message_engine.h"
#include "game/world/city_data.h"
#include "game/world/force_data.h"
#include "game/world/game_options.h"
#include "game/world/person_data.h"
#include "game/world/person_list.h"
#include "game/world/scenario_info.h"
#include "game/world/typed_list.h"
#include "game/world/world_tables.h"
#include "platform/service.h"
#include "ui/list_kinds.h"
#include "ui/list_picks.h"
#include "ui/message_api.h"

namespace {

constexpr int kMenuButtons = 5;
constexpr std::int32_t kMenuPictures[kMenuButtons] = {3627, 3629, 3631, 3632, 3633};
// Explanations of buttons 1000..1004, enabled and disabled.
constexpr std::int32_t kForceMenuExplanations[kMenuButtons][2] = {
    {7972, 7972}, {7975, 7974}, {7977, 7976}, {7979, 7978}, {7981, 7980}};
// A disabled new-force button when no force record is free.
constexpr std::int32_t kNoRoomExplanation = 7973;

constexpr Place kForceMenuNamePlaces[CForceMenuDlg::kShownForces] = {
    {536, 248}, {672, 248}, {808, 248}, {640, 400}, {776, 400}, {600, 552}, {736, 552}, {872, 552}};
constexpr Place kForceMenuFacePlaces[CForceMenuDlg::kShownForces] = {
    {536, 152}, {672, 152}, {808, 152}, {640, 304}, {776, 304}, {600, 456}, {736, 456}, {872, 456}};

struct ForceMenuPicture {
    std::int32_t id;
    int x;
    int y;
};
constexpr ForceMenuPicture kForceMenuPictures[] = {
    {3726, 496, 128}, {3705, 504, 240}, {3727, 0, 96}};

constexpr int kForceMenuCountColour = 13;
// Limits the forces picked at once, the numbers given to players and the room shown for new
// forces.
constexpr int kMostPlayerForces = 8;
// State titles 4..8 are opened by ending marks 0..4.
constexpr int kFirstEndingTitle = 4;

constexpr int kForceSortCode = 12;
constexpr int kPersonSortCode = 10;
constexpr int kCitySortCode = 10;

constexpr std::int32_t kDeployPrompt = 7992;
constexpr std::int32_t kCityPrompt = 7945;
constexpr std::int32_t kWithdrawPrompt = 7993;
constexpr std::int32_t kAppearPrompt = 7994;
constexpr std::int32_t kServeQuestion = 7418;
constexpr std::int32_t kNowAppearsMessage = 7464;
constexpr std::int32_t kNoLongerAppearsMessage = 7465;

// Buttons 1000-1006 first, so that the captions of layout 713 match them.
std::array<LayoutItem, 17> ForceMenuItems() {
    std::array<LayoutItem, 17> items{};
    items[0] = MakeLayoutItem(kButtonFlags, kTypeCommand, 0, 1000, 0, 180, 488, 36);
    items[1] = MakeLayoutItem(kButtonFlags, kTypeCommand, 0, 1001, 0, 264, 472, 36);
    items[2] = MakeLayoutItem(kButtonFlags, kTypeCommand, 0, 1002, 0, 348, 472, 36);
    items[3] = MakeLayoutItem(kButtonFlags, kTypeCommand, 0, 1003, 0, 390, 480, 36);
    items[4] = MakeLayoutItem(kButtonFlags, kTypeCommand, 0, 1004, 0, 432, 496, 36);
    items[5] = MakeLayoutItem(kButtonFlags, kTypeCommand, 0, 1005, 744, 672, 104, 56);
    items[6] = MakeLayoutItem(kButtonFlags, kTypeCommand, 0, 1006, 856, 672, 104, 56);
    // Entries 7 to 14 are the names of the shown forces and 15 and 16 the two count lines. They
    // follow the buttons, so the button captions keep their places.
    for (int i = 0; i < CForceMenuDlg::kShownForces; ++i) {
        items[static_cast<std::size_t>(7 + i)] =
            MakeLayoutItem(kStaticFlags, kTypeValue, 0, CForceMenuDlg::kFirstForceName + i,
                           kForceMenuNamePlaces[i].x, kForceMenuNamePlaces[i].y, 64, 16);
    }
    items[15] = MakeLayoutItem(kStaticFlags, kTypeValue, 0, CForceMenuDlg::kNewForceLine, 268, 274,
                               160, 16);
    items[16] = MakeLayoutItem(kStaticFlags, kTypeValue, 0, CForceMenuDlg::kRegisteredLine, 268,
                               442, 304, 16);
    return items;
}

// Items, captions and record are static because the dialog is given the record by address and the
// record is built on the other two; all of them must outlive each dialog.
LayoutRecord& ForceMenuLayout() {
    static std::array<LayoutItem, 17> items = ForceMenuItems();
    static const std::array<const char*, 17> captions =
        PaddedCaptions<17>(CForceMenuDlg::kLayoutId);
    static LayoutRecord record = FullScreenLayout(CForceMenuDlg::kLayoutId, CKeldDlg::kStylePopup,
                                                  std::span(items), captions);
    return record;
}

// The format must hold two int conversions. It is copied because a string_view need not end in a
// zero, which snprintf needs. A text over 63 characters is cut.
std::string FormatTwo(std::string_view format, int a, int b) {
    const std::string pattern(format);
    char text[64];
    std::snprintf(text, sizeof text, pattern.c_str(), a, b);
    return text;
}

// The registered officer of person number |n|, null for an empty place.
CPersonData* RegisteredOfficer(int n) {
    CPersonData* person = GetPersonData(n);
    return person != nullptr && !person->IsEmpty() ? person : nullptr;
}

// In this menu kStatusDead also marks a registered officer who is not to appear, as
// ChooseAppearingOfficers sets it. Both states therefore count as not yet placed.
bool IsStandbyOrDead(const CPersonData& person) {
    return person.GetStatus() == kStatusWaiting || person.GetStatus() == kStatusDead;
}

// Rulers are left out, so that a force's ruler cannot be withdrawn from the scenario.
bool IsPlacedOfficer(const CPersonData& person) {
    const int status = person.GetStatus();
    return status != kStatusWaiting && status != kStatusDead && status != kStatusRuler;
}

// The registered officers that |keep| accepts, by parameter 10, largest
// first.
template <class Keep>
void CollectRegistered(CPersonList& list, Keep keep) {
    for (int n = kFirstRegisteredPerson; n < kPersonCount; ++n) {
        CPersonData* person = RegisteredOfficer(n);
        if (person != nullptr && keep(*person)) {
            list.AddTail(person);
        }
    }
    list.SortByParam(kPersonSortCode, kSortDescending);
}

// A corps reads its realm's player flag: only the realms themselves count
// as forces a player takes, so none shows twice.
template <class Visit>
void ForEachTopForce(Visit visit) {
    for (int i = 0; i < kForceCount; ++i) {
        CForceData* force = GetForceData(i);
        if (IsValidData(force) && force->IsTopForce()) {
            visit(*force);
        }
    }
}

const ListColumnPage* PersonListPage(PersonPage page) {
    return GetExtraPage(kPersonListKind, page);
}

}  // namespace

// Counts the force records a new force could take: those without a ruler and those whose ruler is
// a registered officer. The count is made once and does not change while the menu is open, so the
// refreshes reuse it.
CForceMenuDlg::CForceMenuDlg() : CStartupDlg(&ForceMenuLayout(), 1) {
    for (int i = 0; i < kForceCount; ++i) {
        const CForceData* force = GetForceData(i);
        if (force == nullptr) {
            continue;
        }
        const CPersonData* ruler = force->GetRuler();
        if (ruler == nullptr || ruler->IsRegisteredSlot()) {
            ++newForceRoom_;
        }
    }
}

CForceMenuDlg::~CForceMenuDlg() {
    // The window goes while the faces and texts its objects show are here.
    if (GetSafeHwnd() != 0) {
        DestroyWindow();
    }
}

// Ties the layout's ids to the members that draw them. A new id in ForceMenuItems needs its case
// here, or it falls to the base class.
CDIB* CForceMenuDlg::GetItemImage(int id) {
    if (id >= kChooseForces && id < kChooseForces + kButtonCount) {
        return &buttons_[static_cast<std::size_t>(id - kChooseForces)];
    }
    if (id >= kFirstForceName && id < kFirstForceName + kShownForces) {
        return &forceNames_[static_cast<std::size_t>(id - kFirstForceName)];
    }
    if (id == kNewForceLine) {
        return &newForceLine_;
    }
    if (id == kRegisteredLine) {
        return &registeredLine_;
    }
    return CStartupDlg::GetItemImage(id);
}

int CForceMenuDlg::CreateItems() {
    SetTitleText(FormatMessageText(kTitleMessage));
    SetDefaultExplanation(kDefaultMessage);
    CStartupDlg::CreateItems();
    for (std::size_t i = 0; i < std::size(kForceMenuPictures); ++i) {
        pictures_[i].SetImage(kForceMenuPictures[i].id);
        pictures_[i].SetDrawFlags(kStartupButtonDrawFlags);
        AddVisualObject(&pictures_[i], kForceMenuPictures[i].x, kForceMenuPictures[i].y, 0, 0);
    }
    for (int i = 0; i < kMenuButtons; ++i) {
        CKeldTextBtn& button = buttons_[static_cast<std::size_t>(i)];
        DressStartupMenuButton(button, kMenuPictures[i], kMenuCaptionX);
        // Column 0 of the table is for the enabled button and column 1 for the disabled one, while
        // the second argument is 1 for enabled, so the two run opposite ways.
        button.SetExplanationId(kForceMenuExplanations[i][0], 1);
        button.SetExplanationId(kForceMenuExplanations[i][1], 0);
    }
    DressStartupOkButton(buttons_[kDecide - kChooseForces]);
    DressStartupBackButton(buttons_[kBack - kChooseForces]);

    const CScenarioInfo& scenario = GetScenarioInfo();
    dateText_ =
        ScenarioDateLine(scenario.GetStartYear(), scenario.GetStartMonth(), scenario.GetTitle());
    dateLine_.InitText(dateText_, kDateColour, 0, 0, 0);
    dateLine_.SetOutlineColor(kDateOutline);
    AddVisualObject(&dateLine_, kDateX, kDateY, kTitleTextLayer, 0);
    // RunForceMenu sets this back to 0 after the dialog.
    SetExtraFigure(1);

    // The counts and forces come last, since they enable, write to and redraw items made above.
    RefreshCounts();
    RefreshPlayerForces();
    return 1;
}

const std::string& CForceMenuDlg::GetForceName(int slot) const {
    // A static empty text, so that the reference returned for a slot out of range stays valid.
    static const std::string none;
    return slot >= 0 && slot < kShownForces ? forceNameTexts_[static_cast<std::size_t>(slot)]
                                            : none;
}

// Can be lower than the number of player forces: a force whose face could not be made keeps its
// name but has no object.
int CForceMenuDlg::GetShownFaceCount() const {
    return static_cast<int>(std::ranges::count_if(
        faceObjects_, [](const CVisualObject* object) { return object != nullptr; }));
}

const CVisualObject* CForceMenuDlg::GetFaceObject(int slot) const {
    return slot >= 0 && slot < kShownForces ? faceObjects_[static_cast<std::size_t>(slot)]
                                            : nullptr;
}

// Goes through the registered officers once for both the two count lines and the button states.
// Two age tests are in use: IsNotTooOld for the counts and the appearing list, IsOfServiceAge for
// placing and withdrawing. The conditions must match the filters of the lists behind the buttons,
// or an enabled button would open nothing.
void CForceMenuDlg::RefreshCounts() {
    int withinLimit = 0;
    int appearing = 0;
    int rulers = 0;
    bool deployable = false;
    bool withdrawable = false;
    bool choosable = false;
    for (int n = kFirstRegisteredPerson; n < kPersonCount; ++n) {
        const CPersonData* person = RegisteredOfficer(n);
        if (person == nullptr) {
            continue;
        }
        const bool young = person->IsNotTooOld();
        const bool serving = person->IsOfServiceAge();
        withinLimit += young ? 1 : 0;
        // With five officers, four of them not too old and one of those four dead, appearing is 3
        // and withinLimit is 4.
        appearing += young && person->GetStatus() != kStatusDead ? 1 : 0;
        // Rulers count whatever their age, unlike the two numbers above.
        rulers += IsValidData(person) && person->GetStatus() == kStatusRuler ? 1 : 0;
        deployable = deployable || (serving && IsStandbyOrDead(*person));
        withdrawable = withdrawable || (serving && IsPlacedOfficer(*person));
        choosable = choosable || (young && IsStandbyOrDead(*person));
    }
    bool anyPlayer = false;
    ForEachTopForce(
        [&anyPlayer](CForceData& force) { anyPlayer = anyPlayer || force.IsPlayerForce() != 0; });
    // The game cannot be started from here until at least one top force is a player's.
    EnableItem(kDecide, anyPlayer);
    // A new force needs both a free record and an officer who is not too old to lead it.
    EnableItem(kNewForce, newForceRoom_ > 0 && withinLimit > 0);
    EnableItem(kDeploy, deployable);
    EnableItem(kWithdraw, withdrawable);
    EnableItem(kAppearing, choosable);

    BeginUpdate();
    // With 12 free records the line shows 8, as no more forces than that can be players'.
    newForceText_ = FormatTwo(StartupText(2), rulers, std::min(newForceRoom_, kMostPlayerForces));
    newForceLine_.SetText(newForceText_, CKeldText::kCentre);
    newForceLine_.SetTextColor(kForceMenuCountColour);
    registeredText_ = FormatTwo(StartupText(3), appearing, withinLimit);
    registeredLine_.SetText(registeredText_, CKeldText::kCentre);
    registeredLine_.SetTextColor(kForceMenuCountColour);
    for (int id : {kNewForceLine, kRegisteredLine}) {
        if (CVisualObject* object = GetItemVisual(id)) {
            object->Invalidate();
        }
    }
    EndUpdate();
}

// Clears the eight slots and fills them again from the start, so that forces no longer played
// leave no name or face behind.
void CForceMenuDlg::RefreshPlayerForces() {
    BeginUpdate();
    for (int i = 0; i < kShownForces; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        if (faceObjects_[slot] != nullptr) {
            // The object goes before the picture it shows: faces_ owns that picture and frees it
            // in the reset below.
            GetVisualObjectList()->Remove(faceObjects_[slot], true);
            faceObjects_[slot] = nullptr;
        }
        faces_[slot].reset();
        forceNameTexts_[slot].clear();
    }
    int shown = 0;
    ForEachTopForce([this, &shown](CForceData& force) {
        // Forces past the eighth are passed over, as there are no places for them.
        if (shown == kShownForces || force.IsPlayerForce() == 0) {
            return;
        }
        const auto slot = static_cast<std::size_t>(shown);
        forceNameTexts_[slot] = force.NameText();
        faces_[slot] = CreatePersonSmallFaceDIB(force.GetRuler(), kFaceSet);
        if (faces_[slot] != nullptr) {
            faceObjects_[slot] = AddVisualObject(faces_[slot].get(), kForceMenuFacePlaces[shown].x,
                                                 kForceMenuFacePlaces[shown].y, kFaceLayer, 0);
        }
        // Counts up even without a face, so that name and face of the next force share one slot.
        ++shown;
    });
    // Goes through all the slots, not just the filled ones, so that the names of emptied slots are
    // wiped as well.
    for (int i = 0; i < kShownForces; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        forceNames_[slot].SetText(forceNameTexts_[slot], CKeldText::kCentre);
        forceNames_[slot].SetTextColor(kNameColour);
        if (CVisualObject* object = GetItemVisual(kFirstForceName + i)) {
            object->Invalidate();
        }
    }
    EndUpdate();
}

void CForceMenuDlg::ShowHoverExplanation(int id) {
    // The five menu buttons must have ids in a row ending with kAppearing, because the id is the
    // row in the table of explanations. Row 2 gives 7977 when enabled and 7976 when disabled.
    if (id >= kChooseForces && id <= kAppearing) {
        const int enabled = IsItemEnabled(id) != 0 ? 1 : 0;
        std::int32_t message = kForceMenuExplanations[id - kChooseForces][enabled != 0 ? 0 : 1];
        // The new-force button is disabled for two reasons. Without a free record this text takes
        // over; otherwise the table's text stands, for want of an officer young enough.
        if (id == kNewForce && enabled == 0 && newForceRoom_ == 0) {
            message = kNoRoomExplanation;
        }
        SetExplanation(message, enabled);
        return;
    }
    SetExplanation(kDefaultMessage, 1);
}

void CForceMenuDlg::FocusItemEnter() {
    CStartupDlg::FocusItemEnter();
    ShowHoverExplanation(GetFocusItemId());
}

platform::LRESULT CForceMenuDlg::OnMessage(std::uint32_t message, platform::WPARAM wParam,
                                           platform::LPARAM lParam) {
    const platform::LRESULT result = CStartupDlg::OnMessage(message, wParam, lParam);
    // The window is checked after the base class has handled the message, since nothing may be
    // shown on a window that is gone.
    if (message == platform::WM_MOUSEMOVE && GetSafeHwnd() != 0) {
        ShowHoverExplanation(ItemIdAt(lParam));
    }
    return result;
}

void CForceMenuDlg::OnClose() {
    SetResult(kResultBack);
    CKeldDlg::OnOK();
}

// Both refreshes open an update of their own inside this one, so each BeginUpdate needs its
// EndUpdate.
void CForceMenuDlg::RefreshAfter(bool forces) {
    BeginUpdate();
    RefreshCounts();
    if (forces) {
        RefreshPlayerForces();
    }
    EndUpdate();
}

// The first four cases work on the records and keep the menu open; the others set a result and
// close it. The three officer lists do not change who plays a force, so they refresh the counts
// alone.
platform::LRESULT CForceMenuDlg::OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) {
    const int id = static_cast<int>(platform::LowWord(wParam));
    if (id < kChooseForces || id >= kChooseForces + kButtonCount) {
        return CStartupDlg::OnCommand(wParam, lParam);
    }
    // A command that reaches a disabled button is not the player's.
    if (IsItemEnabled(id) == 0) {
        return 1;
    }
    switch (id) {
        case kChooseForces:
            ChoosePlayerForces();
            RefreshAfter(true);
            return 1;
        case kDeploy:
            DeployRegisteredOfficers();
            RefreshAfter(false);
            return 1;
        case kWithdraw:
            WithdrawRegisteredOfficers();
            RefreshAfter(false);
            return 1;
        case kAppearing:
            ChooseAppearingOfficers();
            RefreshAfter(false);
            return 1;
        case kNewForce:
            SetResult(kResultNewForce);
            break;
        case kDecide:
            SetResult(kResultStart);
            break;
        default:
            SetResult(kResultBack);
            break;
    }
    CKeldDlg::OnOK();
    return 1;
}

// The list opens with the present player forces already chosen. Any answer but 1 leaves the
// records as they were, because the flags are rewritten after the list has closed.
void CForceMenuDlg::ChoosePlayerForces() {
    const IGameOptions& options = platform::Service<IGameOptions>::Get();
    CForceList candidates;
    CForceList chosen;
    ForEachTopForce([&](CForceData& force) {
        // A force with hidden information is offered once its ending mark is set: title 4 asks for
        // mark 0 and title 8 for mark 4.
        if (force.IsInfoHidden() == 0 ||
            options.TestEndingMark(force.GetKokugouIndex() - kFirstEndingTitle)) {
            candidates.AddTail(&force);
        }
        if (force.IsPlayerForce() != 0) {
            chosen.AddTail(&force);
        }
    });
    candidates.SortByParam(kForceSortCode, kSortDescending);
    // The registered officers are placed just while the list is open. Unplacing comes before the
    // answer is looked at, so that a cancelled list undoes it too.
    PlaceRegisteredPersons();
    const int decided = PickForces(chosen, candidates, kMostPlayerForces, kDefaultMessage,
                                   GetExtraPage(kForceListKind, kForceChoosePage),
                                   CKeldListDlg::kOptionMark, nullptr);
    UnplaceRegisteredPersons();
    if (decided != 1) {
        return;
    }
    // All the old player flags go first, so that a force taken out of the choice does not stay a
    // player's and the numbers can start again at 0.
    ForEachTopForce([](CForceData& force) {
        if (force.IsPlayerForce() != 0) {
            // Off also means player number 15, none.
            force.SetPlayerControlled(false);
        }
    });
    // The order of the rows, not of the clicks, numbers the players.
    int number = 0;
    for (CGameData* record : chosen) {
        auto* force = DowncastIfValid<CForceData>(record);
        // An invalid record uses up no number, so the players are numbered without gaps, from 0 to
        // 7 at most.
        if (force == nullptr || number == kMostPlayerForces) {
            continue;
        }
        force->SetPlayerControlled(true);
        force->SetPlayerNumber(number++);
    }
}

// Repeats until no officer is left to place or the player closes the officer list or picks nobody.
// Each round collects the candidates anew, and officers placed in the round before drop out
// through their new status.
void CForceMenuDlg::DeployRegisteredOfficers() {
    for (;;) {
        CPersonList candidates;
        CollectRegistered(candidates, [](const CPersonData& person) {
            return IsStandbyOrDead(person) && person.IsOfServiceAge();
        });
        if (candidates.IsEmpty()) {
            return;
        }
        CPersonList chosen;
        if (PickPersons(chosen, candidates, candidates.GetCount(), kDeployPrompt,
                        PersonListPage(kPersonPlacePage), 0, nullptr) != 1 ||
            chosen.IsEmpty()) {
            return;
        }
        CCityList cities;
        cities.SelectAll();
        cities.SortByParam(kCitySortCode, kSortAscending);
        CCityData* city = nullptr;
        PlaceRegisteredPersons();
        const int picked = PickCity(city, cities, kCityPrompt,
                                    GetExtraPage(kCityListKind, kCityPlacementPage), 0, nullptr);
        UnplaceRegisteredPersons();
        // Without a city nothing has been changed yet, and the player is taken back to the officer
        // list.
        if (picked != 1 || !IsValidData(city)) {
            continue;
        }
        int status = kStatusFree;
        // The question is asked just for a city that belongs to someone; in an unowned city the
        // officers are free without asking. One answer holds for the whole group.
        if (!city->IsUnowned() && AskYesNo(FormatMessageText(kServeQuestion))) {
            status = kStatusOfficer;
        }
        for (CGameData* record : chosen) {
            auto* person = DowncastIfValid<CPersonData>(record);
            if (person == nullptr) {
                continue;
            }
            person->SetStatus(status, nullptr);
            if (status == kStatusOfficer) {
                // Just officers who enter service get their status year stamped; free ones do not.
                person->StampStatusYear();
            }
            static_cast<void>(person->PlaceRegisteredAt(city, status));
        }
    }
}

// Sends placed officers back to waiting and takes their location away, which makes them candidates
// for DeployRegisteredOfficers again. The filter is the one that enables the button in
// RefreshCounts.
void CForceMenuDlg::WithdrawRegisteredOfficers() {
    CPersonList candidates;
    CollectRegistered(candidates, [](const CPersonData& person) {
        return person.IsOfServiceAge() && IsPlacedOfficer(person);
    });
    if (candidates.IsEmpty()) {
        return;
    }
    CPersonList chosen;
    if (PickPersons(chosen, candidates, candidates.GetCount(), kWithdrawPrompt,
                    PersonListPage(kPersonWithdrawPage), 0, nullptr) != 1) {
        return;
    }
    for (CGameData* record : chosen) {
        if (auto* person = DowncastIfValid<CPersonData>(record)) {
            person->SetStatus(kStatusWaiting, nullptr);
            person->SetLocation(nullptr);
        }
    }
}

// Switches registered officers between waiting, who appear, and dead, who do not. The list opens
// with the waiting ones marked, so that confirming it unchanged keeps the present choice.
void CForceMenuDlg::ChooseAppearingOfficers() {
    CPersonList candidates;
    CollectRegistered(candidates, [](const CPersonData& person) {
        return IsStandbyOrDead(person) && person.IsNotTooOld();
    });
    if (candidates.IsEmpty()) {
        return;
    }
    CPersonList chosen;
    for (CGameData* record : candidates) {
        const auto* person = DowncastIfValid<CPersonData>(record);
        if (person != nullptr && person->GetStatus() == kStatusWaiting) {
            chosen.AddTail(record);
        }
    }
    if (PickPersons(chosen, candidates, candidates.GetCount(), kAppearPrompt,
                    PersonListPage(kPersonAppearPage), CKeldListDlg::kOptionMark, nullptr) != 1) {
        return;
    }
    // With a single candidate the confirmed list works as a switch: the state is turned over
    // whatever is marked, and a narration tells the result. A waiting officer becomes dead, and a
    // dead one waiting without a location.
    if (candidates.GetCount() == 1) {
        auto* person = DowncastIfValid<CPersonData>(candidates.GetHead());
        if (person == nullptr) {
            return;
        }
        if (person->GetStatus() == kStatusWaiting) {
            person->SetStatus(kStatusDead, nullptr);
            ShowNarration(FormatMessageText(kNoLongerAppearsMessage), kNarrationSound, kKeepMusic);
        } else {
            person->SetStatus(kStatusWaiting, nullptr);
            person->SetLocation(nullptr);
            ShowNarration(FormatMessageText(kNowAppearsMessage), kNarrationSound, kKeepMusic);
        }
        return;
    }
    // First every officer the list could offer as waiting is set to dead, then the chosen ones are
    // set to waiting, so that an unmarked officer ends as dead. The age test matches the
    // candidates' filter; an officer who is too old was not on the list and keeps his status.
    for (int n = kFirstRegisteredPerson; n < kPersonCount; ++n) {
        CPersonData* person = RegisteredOfficer(n);
        if (person != nullptr && person->GetStatus() == kStatusWaiting && person->IsNotTooOld()) {
            person->SetStatus(kStatusDead, nullptr);
        }
    }
    for (CGameData* record : chosen) {
        if (auto* person = DowncastIfValid<CPersonData>(record)) {
            person->SetStatus(kStatusWaiting, nullptr);
            person->SetLocation(nullptr);
        }
    }
}

// Returns kResultStart, kResultNewForce or kResultBack as set by the button that closed the menu.
// The extra figure is switched off here, so that this happens whichever way the dialog ended.
int RunForceMenu() {
    CForceMenuDlg dialog;
    dialog.DoModal();
    dialog.SetExtraFigure(0);
    return dialog.GetResult();
}
