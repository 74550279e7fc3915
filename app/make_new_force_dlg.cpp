/*
 * Runs the full-screen dialog in which the player gives each slot a ruler and a city to found a
 * new force. The constructor hands force records to the slots and notes the relation and loyalty
 * bytes around them. Each edit goes through a picker into the current slot table and is then
 * carried out in the game world at once, so OK only accepts what is already there while Back has
 * to undo it. The starting and current tables are file-level state that outlives a dialog object;
 * comparing them tells which slots changed.
 */
#include "app/make_new_force_dlg.h"

#include <algorithm>
#include <cstdio>
#include <span>
#include <string>

#include "app/front_end_layouts.h"
#include "app/front_end_looks.h"
#include "app/registered_placement.h"
#include "app/startup_button_looks.h"
#include "app/startup_text.h"
#include "framework/visual_object_list.h"
#include "game/messages/message_engine.h"
#include "game/world/city_data.h"
#include "game/world/force_data.h"
#include "game/world/force_founding.h"
#include "game/world/person_data.h"
#include "game/world/person_list.h"
#include "game/world/record_lookup.h"
#include "game/world/typed_list.h"
#include "game/world/world_tables.h"
#include "platform/diagnostics.h"
#include "ui/face_cache.h"
#include "ui/list_kinds.h"
#include "ui/list_picks.h"

namespace {

constexpr int kSlots = CMakeNewForceDlg::kSlotCount;
// Three buttons per slot (ruler, city, clear) plus OK and Back. The two name texts per slot follow
// the buttons in the item array, so kButtonCount is also the index of the first text.
constexpr int kButtonCount = 3 * kSlots + 2;
constexpr int kNewForceItemCount = kButtonCount + 2 * kSlots;
constexpr int kSlotsPerColumn = 4;
constexpr int kColumnStep = 532;
constexpr int kRowStep = 140;

constexpr std::int32_t kPanelPicture = 3660;
constexpr std::int32_t kRulerPicture = 3657;
constexpr std::int32_t kCityPicture = 3658;
constexpr std::int32_t kClearPicture = 3659;
constexpr int kSlotCaptionX = 24;
constexpr int kSlotCaptionY = 16;
constexpr int kLabelColour = 18;
constexpr int kLabelOutline = 0;
constexpr int kLabelLayer = 4;
constexpr int kNameOutline = 0;
constexpr int kNameWidth = 96;
constexpr int kNameHeight = 24;
// "新勢力%s" with the slot's full-width digit.
constexpr int kLabelText = 51;
constexpr const char* kFullWidthDigits[kSlots] = {"\xa2\xb0", "\xa2\xb1", "\xa2\xb2", "\xa2\xb3",
                                                  "\xa2\xb4", "\xa2\xb5", "\xa2\xb6", "\xa2\xb7"};

// Hover help.
constexpr std::int32_t kRulerHelp = 7986;
constexpr std::int32_t kCityHelp = 7987;
constexpr std::int32_t kClearHelp = 7988;
constexpr std::int32_t kNoClearHelp = 8288;
constexpr std::int32_t kNoOfficerHelp = 8193;
constexpr std::int32_t kNoCityHelp = 8194;

// The clear buttons' own colours; the ruler and city buttons share the
// start-up menu's.
constexpr int kClearOutline[8] = {0, 20, 20, 20, 0, 7, 0, 7};

// Slots fill a column downwards before moving right. Slot 5 is in column 1, row 1, so its ruler
// button at base (74, 87) lands at (74 + 532, 87 + 140) = (606, 227).
int SlotColumn(int slot) {
    return slot / kSlotsPerColumn;
}
int SlotRow(int slot) {
    return slot % kSlotsPerColumn;
}
int SlotX(int slot, int x) {
    return x + kColumnStep * SlotColumn(slot);
}
int SlotY(int slot, int y) {
    return y + kRowStep * SlotRow(slot);
}

// Builds the layout on the first call and returns the same record afterwards. The items are static
// because the record is made from a span, which does not own them.
LayoutRecord& NewForceLayout() {
    static std::array<LayoutItem, kNewForceItemCount> items = [] {
        std::array<LayoutItem, kNewForceItemCount> all{};
        auto at = [&all](int index) -> LayoutItem& { return all[static_cast<std::size_t>(index)]; };
        for (int i = 0; i < kSlots; ++i) {
            at(i) =
                MakeLayoutItem(kButtonFlags, kTypeCommand, 0, CMakeNewForceDlg::kFirstRulerId + i,
                               SlotX(i, 74), SlotY(i, 87), 272, 56);
            at(kSlots + i) =
                MakeLayoutItem(kButtonFlags, kTypeCommand, 0, CMakeNewForceDlg::kFirstCityId + i,
                               SlotX(i, 74), SlotY(i, 127), 272, 56);
            at(2 * kSlots + i) =
                MakeLayoutItem(kButtonFlags, kTypeCommand, 0, CMakeNewForceDlg::kFirstClearId + i,
                               SlotX(i, 74), SlotY(i, 167), 272, 56);
            at(kButtonCount + i) =
                MakeLayoutItem(kStaticFlags, kTypeLabel, 0, CMakeNewForceDlg::kFirstRulerTextId + i,
                               SlotX(i, 166), SlotY(i, 102), kNameWidth, kNameHeight);
            at(kButtonCount + kSlots + i) =
                MakeLayoutItem(kStaticFlags, kTypeLabel, 0, CMakeNewForceDlg::kFirstCityTextId + i,
                               SlotX(i, 166), SlotY(i, 142), kNameWidth, kNameHeight);
        }
        // OK and Back sit directly after the three slot blocks, matching the id order that
        // GetItemImage and GetButton rely on when they turn an id into an index.
        at(3 * kSlots) = MakeLayoutItem(kButtonFlags, kTypeCommand, 0, CMakeNewForceDlg::kOkId, 744,
                                        672, 104, 56);
        at(3 * kSlots + 1) = MakeLayoutItem(kButtonFlags, kTypeCommand, 0,
                                            CMakeNewForceDlg::kBackId, 856, 672, 104, 56);
        return all;
    }();
    // The buttons' captions come first, as the buttons do; the texts have
    // none.
    static const std::array<const char*, kNewForceItemCount> captions =
        PaddedCaptions<kNewForceItemCount>(CMakeNewForceDlg::kLayoutId);
    static LayoutRecord record = FullScreenLayout(
        CMakeNewForceDlg::kLayoutId, CKeldDlg::kStylePopup, std::span(items), captions);
    return record;
}

// The tables of this run of the program: the new forces at the dialog's
// entry and as they are now, and whether a dialog is open over them.
CMakeNewForceDlg::SlotTable g_startingSlots;
CMakeNewForceDlg::SlotTable g_currentSlots;
// Set by the constructor and cleared only when OK or Back ends the visit. While it is set, a newly
// built dialog goes on with the existing tables instead of starting them afresh.
bool g_reentered = false;

// The status test keeps out anyone who already rules a force, so the present ruler of a slot is
// not offered again as his own replacement.
bool IsAvailableOfficer(const CPersonData* person) {
    return person != nullptr && !person->IsEmpty() && person->GetStatus() != kStatusRuler &&
           person->IsOfServiceAge();
}

// A city counts as free when its record is valid but the force it names is not.
bool IsFreeCity(const CCityData* city) {
    return IsValidData(city) && !IsValidData(city->GetForce());
}

// Only the registered range of person records is searched, so other persons of the world never
// become candidates here.
void CollectAvailableOfficers(CPersonList& list) {
    for (int n = kFirstRegisteredPerson; n < kPersonCount; ++n) {
        CPersonData* person = GetPersonData(n);
        if (IsAvailableOfficer(person)) {
            list.AddTail(person);
        }
    }
}

void CollectFreeCities(CCityList& list) {
    for (int i = 0; i < kCityCount; ++i) {
        CCityData* city = GetCityData(i);
        if (IsFreeCity(city)) {
            list.AddTail(city);
        }
    }
}

// Uses the same collector as PickSlotRuler, so the state of the buttons and the contents of the
// picker follow one rule.
bool AnyAvailableOfficer() {
    CPersonList list;
    CollectAvailableOfficers(list);
    return !list.IsEmpty();
}

bool AnyFreeCity() {
    CCityList list;
    CollectFreeCities(list);
    return !list.IsEmpty();
}

// The ruler leaves his force, which is dissolved; his city is unowned
// again and he waits.
void Disband(CPersonData* ruler) {
    // Null is accepted and does nothing, which lets ApplySlot and RevertNewForces pass the ruler
    // of an empty slot without a test.
    if (ruler != nullptr) {
        static_cast<void>(ruler->RetireRegistered());
    }
}

// The ruler founds the slot's force at the city. A failed founding leaves
// him as he was and is reported; false then.
bool Found(CPersonData* ruler, CCityData* city, int forceNumber) {
    // A slot without a ruler has nothing to found, and that counts as success. Otherwise clearing
    // a slot or restoring an empty one would be reported as an error.
    if (ruler == nullptr) {
        return true;
    }
    // A result of 0 is the failure value here; anything else is taken as a founded force.
    if (FoundNewForceFrom(ruler, city, forceNumber) != 0) {
        return true;
    }
    platform::ReportError("newforce", "no force founded for person " +
                                          std::to_string(ruler->GetPersonNumber()) +
                                          " from force record " + std::to_string(forceNumber));
    return false;
}

}  // namespace

CMakeNewForceDlg::CMakeNewForceDlg() : CStartupDlg(&NewForceLayout(), 1) {
    // Slots that the scan below does not reach keep kNoForce. Their buttons are disabled, their
    // commands ignored, and KeepTies and RevertNewForces pass over them.
    forceNumbers_.fill(kNoForce);
    if (!g_reentered) {
        g_startingSlots.fill({});
        g_currentSlots.fill({});
    }
    int slot = 0;
    // Walks the force records in order and gives each suitable one to the next slot until the
    // slots run out. If records 3 and 6 are unused and record 5 is ruled by a registered officer,
    // slots 0, 1 and 2 get 3, 5 and 6, and only slot 1 starts with a ruler and city.
    for (int i = 0; i < kForceCount && slot < kSlotCount; ++i) {
        CForceData* force = GetForceData(i);
        if (force == nullptr) {
            continue;
        }
        // A record is unused only if it is empty and its kokugou index is -1. An empty record with
        // another index falls through to the ruler test below.
        if (force->IsEmpty() && force->GetKokugouIndex() == -1) {
            forceNumbers_[Index(slot++)] = i;
            continue;
        }
        CPersonData* ruler = force->GetRuler();
        if (ruler != nullptr && ruler->IsRegisteredSlot()) {
            forceNumbers_[Index(slot)] = i;
            // During a continued visit the starting pair must stay as it was at the first entry,
            // since RevertNewForces goes back to it. Only the force number is worked out again.
            if (!g_reentered) {
                g_startingSlots[Index(slot)] = {ruler, ruler->GetStationedCity()};
            }
            ++slot;
        }
    }
    if (!g_reentered) {
        // Both tables begin equal, so no slot counts as changed and OK stays disabled until the
        // first edit.
        g_currentSlots = g_startingSlots;
    }
    g_reentered = true;
    // Must come after the slots have their force numbers, which it reads, and before any edit can
    // touch the bytes it saves.
    KeepTies();
}

CMakeNewForceDlg::~CMakeNewForceDlg() {
    // The window goes while the faces and texts its objects show are here.
    if (GetSafeHwnd() != 0) {
        DestroyWindow();
    }
}

const CMakeNewForceDlg::SlotTable& CMakeNewForceDlg::GetStartingSlots() {
    return g_startingSlots;
}

const CMakeNewForceDlg::SlotTable& CMakeNewForceDlg::GetCurrentSlots() {
    return g_currentSlots;
}

bool CMakeNewForceDlg::IsReentered() {
    return g_reentered;
}

// The id must lie between kFirstRulerId and kBackId; at() throws for anything outside the array.
CKeldTextBtn& CMakeNewForceDlg::GetButton(int id) {
    return buttons_.at(static_cast<std::size_t>(id - kFirstRulerId));
}

// Ruler texts come first and city texts follow, so the city text of slot i is at index kSlotCount
// + i.
const CKeldText& CMakeNewForceDlg::GetText(int id) const {
    return texts_.at(static_cast<std::size_t>(id - kFirstRulerTextId));
}

// Supplies the image for an item id from the arrays of this dialog. Ids outside the button and
// text ranges are left to the base class.
CDIB* CMakeNewForceDlg::GetItemImage(int id) {
    if (id >= kFirstRulerId && id <= kBackId) {
        return &buttons_[static_cast<std::size_t>(id - kFirstRulerId)];
    }
    if (id >= kFirstRulerTextId && id < kFirstRulerTextId + 2 * kSlotCount) {
        return &texts_[static_cast<std::size_t>(id - kFirstRulerTextId)];
    }
    return CStartupDlg::GetItemImage(id);
}

int CMakeNewForceDlg::CreateItems() {
    SetTitleText(FormatMessageText(static_cast<std::uint32_t>(kTitleMessage)));
    SetDefaultExplanation(kExplanationMessage);
    // The base class makes the items first; the code below then dresses them, fills them and sets
    // their enabled state.
    CStartupDlg::CreateItems();

    // The label text serves as the format for snprintf, and the std::string guarantees the
    // terminating zero that c_str() needs. The text must hold exactly one %s.
    const std::string label(StartupText(kLabelText));
    for (int i = 0; i < kSlotCount; ++i) {
        const std::size_t n = Index(i);
        panels_[n].SetImage(kPanelPicture);
        panels_[n].SetDrawFlags(kStartupButtonDrawFlags);
        AddVisualObject(&panels_[n], SlotX(i, 320), SlotY(i, 82), 0, 0);

        char text[32];
        std::snprintf(text, sizeof text, label.c_str(), kFullWidthDigits[n]);
        labels_[n].InitText(std::string_view(text), kLabelColour, 0, 0, 1);
        labels_[n].SetOutlineColor(kLabelOutline);
        AddVisualObject(&labels_[n], SlotX(i, 58), SlotY(i, 78), kLabelLayer, 0);

        for (const auto& [id, picture] : {std::pair{kFirstRulerId + i, kRulerPicture},
                                          std::pair{kFirstCityId + i, kCityPicture},
                                          std::pair{kFirstClearId + i, kClearPicture}}) {
            CKeldTextBtn& button = GetButton(id);
            button.SetImage(picture);
            button.SetDrawFlags(kStartupButtonDrawFlags);
            button.CopyTextColours(kStartupButtonText);
            button.CopyOutlineColours(id >= kFirstClearId ? kClearOutline : kStartupMenuOutline);
            button.SetDownShift(0, 0);
            button.SetCaptionPosition(kSlotCaptionX, kSlotCaptionY);
        }
        // Draws from the current table, which may already hold pairs, either from registered
        // rulers in the world or from a continued visit.
        ShowSlotRuler(i);
        ShowSlotCity(i);
    }
    DressStartupOkButton(GetButton(kOkId));
    DressStartupBackButton(GetButton(kBackId));
    // Comes last because it derives the enabled state of all slot buttons and of OK from the
    // tables.
    RefreshNewForceButtons();
    return 1;
}

// Redraws the name and face of a slot from the current table. It has to be called after each
// change of the ruler there, as nothing else updates them.
void CMakeNewForceDlg::ShowSlotRuler(int slot) {
    const std::size_t n = Index(slot);
    CKeldText& text = texts_[n];
    text.SetText("", CKeldText::kCentre);
    if (faces_[n] != nullptr) {
        // The visual object leaves the list before its sprite is freed below. In the other order
        // the list would still hold an object drawing from a deleted image.
        GetVisualObjectList()->Remove(faces_[n], true);
        faces_[n] = nullptr;
    }
    faceSprites_[n].reset();
    if (const CPersonData* ruler = g_currentSlots[n].ruler) {
        text.LayoutText(ruler->FullNameText(), kNameWidth, kNameHeight, kNameColour, 0,
                        CKeldText::kCentre);
        text.SetOutlineColor(kNameOutline);
        faceSprites_[n] = CreatePersonSmallFaceDIB(ruler, kFaceSet);
        // Without a face picture the slot shows the name alone, and faces_ stays null so that the
        // next call removes nothing.
        if (faceSprites_[n] != nullptr) {
            faces_[n] = AddVisualObject(faceSprites_[n].get(), SlotX(slot, 353), SlotY(slot, 103),
                                        kFaceLayer, 0);
        }
    }
    if (CVisualObject* object = GetItemVisual(kFirstRulerTextId + slot)) {
        object->Invalidate();
    }
}

void CMakeNewForceDlg::ShowSlotCity(int slot) {
    const std::size_t n = Index(slot);
    CKeldText& text = texts_[Index(kSlotCount + slot)];
    const CCityData* city = g_currentSlots[n].city;
    // A slot without a city gets an empty text, which wipes the name shown before.
    text.LayoutText(city != nullptr ? city->Name() : "", kNameWidth, kNameHeight, kNameColour, 0,
                    CKeldText::kCentre);
    text.SetOutlineColor(kNameOutline);
    if (CVisualObject* object = GetItemVisual(kFirstCityTextId + slot)) {
        object->Invalidate();
    }
}

// Works out the shortages in the whole world anew, because an edit in one slot changes which
// officers and cities are left for the others. The two flags are kept for ExplanationOf.
void CMakeNewForceDlg::RefreshNewForceButtons() {
    noFreeCity_ = !AnyFreeCity();
    noAvailableOfficer_ = !AnyAvailableOfficer();
    bool changed = false;
    for (int i = 0; i < kSlotCount; ++i) {
        const NewForceSlot& slot = g_currentSlots[Index(i)];
        changed = changed || slot != g_startingSlots[Index(i)];
        // A slot that was handed no force record can found nothing.
        const bool usable = forceNumbers_[Index(i)] != kNoForce;
        const bool hasRuler = slot.ruler != nullptr;
        const bool hasCity = slot.city != nullptr;
        EnableItem(kFirstClearId + i, usable && (hasRuler || hasCity));
        // Changing the ruler needs a free officer and also a city, either the one in the slot or
        // one still to be had, because EditSlotRuler asks for a city when there is none. With no
        // free city left, an empty slot cannot start but a slot that has a city can. The city
        // button below follows the mirrored rule.
        EnableItem(kFirstRulerId + i, usable && !noAvailableOfficer_ && (hasCity || !noFreeCity_));
        EnableItem(kFirstCityId + i, usable && !noFreeCity_ && (hasRuler || !noAvailableOfficer_));
    }
    // OK is offered only while at least one slot differs from its starting pair; editing a slot
    // back to that pair disables it again.
    EnableItem(kOkId, changed);
}

std::int32_t CMakeNewForceDlg::ExplanationOf(int id) {
    const bool enabled = IsItemEnabled(id) != 0;
    // The ruler, city and clear blocks are each kSlotCount ids long, so the remainder gives the
    // slot: kFirstCityId + 3 has offset kSlotCount + 3 and belongs to slot 3.
    if (id >= kFirstRulerId && id < kOkId &&
        forceNumbers_[Index((id - kFirstRulerId) % kSlotCount)] == kNoForce) {
        // A slot without a force record lacks neither officers nor cities.
        return kExplanationMessage;
    }
    // When both cities and officers are lacking, the ruler button names the missing city and the
    // city button the missing officer.
    if (id >= kFirstRulerId && id < kFirstCityId) {
        return enabled ? kRulerHelp : noFreeCity_ ? kNoCityHelp : kNoOfficerHelp;
    }
    if (id >= kFirstCityId && id < kFirstClearId) {
        return enabled ? kCityHelp : noAvailableOfficer_ ? kNoOfficerHelp : kNoCityHelp;
    }
    if (id >= kFirstClearId && id < kOkId) {
        return enabled ? kClearHelp : kNoClearHelp;
    }
    return kExplanationMessage;
}

void CMakeNewForceDlg::ExplainItem(int id) {
    const std::int32_t message = ExplanationOf(id);
    // Only slot buttons can be explained as disabled. OK, Back and places without an item are
    // passed as enabled.
    const int enabled = id >= kFirstRulerId && id < kOkId ? (IsItemEnabled(id) != 0 ? 1 : 0) : 1;
    SetExplanation(message, enabled);
}

void CMakeNewForceDlg::FocusItemEnter() {
    CStartupDlg::FocusItemEnter();
    ExplainItem(GetFocusItemId());
}

platform::LRESULT CMakeNewForceDlg::OnMessage(std::uint32_t message, platform::WPARAM wParam,
                                              platform::LPARAM lParam) {
    const platform::LRESULT result = CStartupDlg::OnMessage(message, wParam, lParam);
    // The base class has handled the message first and the window may be gone by then, so the
    // handle is tested before the item under the pointer is looked up.
    if (message == platform::WM_MOUSEMOVE && GetSafeHwnd() != 0) {
        ExplainItem(ItemIdAt(lParam));
    }
    return result;
}

// Writes the choice into the current table only; the world changes later in ApplySlot. False means
// no candidates or no decision, and the table is then untouched.
bool CMakeNewForceDlg::PickSlotRuler(int slot) {
    CPersonList candidates;
    CollectAvailableOfficers(candidates);
    if (candidates.IsEmpty()) {
        return false;
    }
    CPersonData* ruler = nullptr;
    if (PickPerson(ruler, candidates, kRulerHelp, nullptr, 0, nullptr) != 1 || ruler == nullptr) {
        return false;
    }
    g_currentSlots[Index(slot)].ruler = ruler;
    ShowSlotRuler(slot);
    return true;
}

bool CMakeNewForceDlg::PickSlotCity(int slot) {
    CCityList candidates;
    CollectFreeCities(candidates);
    if (candidates.IsEmpty()) {
        return false;
    }
    candidates.SortByKey(CityMapSortKey, 0);
    CCityData* city = nullptr;
    PlaceRegisteredPersons();
    const int decided = PickCity(city, candidates, kCityHelp, nullptr, 0, nullptr);
    // Undoes the placing before the result is examined, so a cancelled choice leaves by the early
    // return with the persons unplaced too.
    UnplaceRegisteredPersons();
    if (decided != 1 || !IsValidData(city)) {
        return false;
    }
    g_currentSlots[Index(slot)].city = city;
    ShowSlotCity(slot);
    return true;
}

// Brings the world into line with an edited slot. `before` must be a copy taken ahead of the
// picking, since it names the ruler whose force has to go.
void CMakeNewForceDlg::ApplySlot(int slot, const NewForceSlot& before) {
    NewForceSlot& now = g_currentSlots[Index(slot)];
    BeginUpdate();
    if (now != before) {
        // The old force is dissolved even if only the city changed. Going from ruler A at city X
        // to A at city Y, A first gives up his force at X and then founds again at Y with the same
        // force record.
        Disband(before.ruler);
        if (!Found(now.ruler, now.city, forceNumbers_[Index(slot)])) {
            // The slot keeps its city; the ruler chosen for it rules nothing.
            now.ruler = nullptr;
            ShowSlotRuler(slot);
        }
    }
    RefreshNewForceButtons();
    EndUpdate();
}

// Asks for a ruler and, if the slot has no city, for a city too. Cancelling the city returns to
// the ruler choice; cancelling the ruler ends the edit.
void CMakeNewForceDlg::EditSlotRuler(int slot) {
    const NewForceSlot before = g_currentSlots[Index(slot)];
    for (;;) {
        if (!PickSlotRuler(slot)) {
            // Only the ruler needs restoring: a successful city choice leaves the loop at once, so
            // the city is still the earlier one here. ApplySlot then finds no difference and
            // changes nothing in the world.
            g_currentSlots[Index(slot)].ruler = before.ruler;
            ShowSlotRuler(slot);
            break;
        }
        if (g_currentSlots[Index(slot)].city != nullptr || PickSlotCity(slot)) {
            break;
        }
    }
    ApplySlot(slot, before);
}

// The mirror of EditSlotRuler: the city is asked for first, and a cancelled ruler choice leads
// back to the city.
void CMakeNewForceDlg::EditSlotCity(int slot) {
    const NewForceSlot before = g_currentSlots[Index(slot)];
    for (;;) {
        if (!PickSlotCity(slot)) {
            g_currentSlots[Index(slot)].city = before.city;
            ShowSlotCity(slot);
            break;
        }
        if (g_currentSlots[Index(slot)].ruler != nullptr || PickSlotRuler(slot)) {
            break;
        }
    }
    ApplySlot(slot, before);
}

// Empties the slot in the world and in the table. The slot keeps its force number, so it can be
// filled again during the same visit.
void CMakeNewForceDlg::ClearSlot(int slot) {
    NewForceSlot& now = g_currentSlots[Index(slot)];
    BeginUpdate();
    if (now.ruler != nullptr) {
        Disband(now.ruler);
        now.ruler = nullptr;
        ShowSlotRuler(slot);
    }
    if (now.city != nullptr) {
        now.city = nullptr;
        ShowSlotCity(slot);
    }
    RefreshNewForceButtons();
    EndUpdate();
}

// Saves, for each slot's force k, its relation bytes towards every force, theirs towards k, and
// every person's loyalty byte for k. A slot without a record is left with empty vectors.
void CMakeNewForceDlg::KeepTies() {
    for (int i = 0; i < kSlotCount; ++i) {
        const int k = forceNumbers_[Index(i)];
        Ties& ties = ties_[Index(i)];
        ties = Ties{};
        if (k == kNoForce) {
            continue;
        }
        for (int f = 0; f < kForceCount; ++f) {
            ties.own.push_back(static_cast<std::uint8_t>(GetForceData(k)->GetRelationByte(f)));
            ties.others.push_back(static_cast<std::uint8_t>(GetForceData(f)->GetRelationByte(k)));
        }
        for (int n = 0; n < kPersonCount; ++n) {
            ties.loyalties.push_back(
                static_cast<std::uint8_t>(GetPersonData(n)->GetLoyaltyByte(k)));
        }
    }
}

void CMakeNewForceDlg::RevertNewForces() {
    const std::array<int, kSlotCount>& forceNumbers = forceNumbers_;
    // Every changed slot's ruler goes first: a city one slot took from
    // another during the visit is free again before its first owner comes
    // back to it.
    for (int i = 0; i < kSlotCount; ++i) {
        if (g_currentSlots[Index(i)] != g_startingSlots[Index(i)]) {
            Disband(g_currentSlots[Index(i)].ruler);
        }
    }
    for (int i = 0; i < kSlotCount; ++i) {
        const NewForceSlot& start = g_startingSlots[Index(i)];
        if (g_currentSlots[Index(i)] != start) {
            // The result can be dropped because Found has already reported a failure.
            static_cast<void>(Found(start.ruler, start.city, forceNumbers[Index(i)]));
        }
    }
    g_currentSlots = g_startingSlots;
    // The saved bytes go back last, so that they replace whatever the dissolving and founding
    // above did to them. A byte between two slots' forces is written twice with the same value, as
    // KeepTies changes nothing while it reads.
    for (int i = 0; i < kSlotCount; ++i) {
        const int k = forceNumbers_[Index(i)];
        const Ties& ties = ties_[Index(i)];
        if (k == kNoForce || ties.loyalties.empty()) {
            continue;
        }
        for (int f = 0; f < kForceCount; ++f) {
            GetForceData(k)->SetRelationByte(f, ties.own[Index(f)]);
            GetForceData(f)->SetRelationByte(k, ties.others[Index(f)]);
        }
        for (int n = 0; n < kPersonCount; ++n) {
            GetPersonData(n)->SetLoyaltyByte(k, ties.loyalties[Index(n)]);
        }
    }
}

// Serves both the Back button and closing the window. The revert must run before the flag is
// cleared and the dialog ends, since it needs the tables and ties of this visit.
void CMakeNewForceDlg::OnClose() {
    RevertNewForces();
    SetResult(kBackResult);
    g_reentered = false;
    // Ends the dialog the same way as OK does; callers tell the two apart by the result alone.
    CKeldDlg::OnOK();
}

platform::LRESULT CMakeNewForceDlg::OnCommand(platform::WPARAM wParam, platform::LPARAM lParam) {
    const int id = static_cast<int>(platform::LowWord(wParam));
    if (id >= kFirstRulerId && id < kOkId &&
        forceNumbers_[Index((id - kFirstRulerId) % kSlotCount)] == kNoForce) {
        // A slot without a force record is never offered.
        return 1;
    }
    if (id >= kFirstRulerId && id < kFirstCityId) {
        EditSlotRuler(id - kFirstRulerId);
        return 1;
    }
    if (id >= kFirstCityId && id < kFirstClearId) {
        EditSlotCity(id - kFirstCityId);
        return 1;
    }
    if (id >= kFirstClearId && id < kOkId) {
        ClearSlot(id - kFirstClearId);
        return 1;
    }
    if (id == kOkId) {
        // The forces already exist in the world, so accepting them only makes the current pairs
        // the starting ones.
        g_startingSlots = g_currentSlots;
        SetResult(kOkResult);
        g_reentered = false;
        CKeldDlg::OnOK();
        return 1;
    }
    if (id == kBackId) {
        OnClose();
        return 1;
    }
    return CStartupDlg::OnCommand(wParam, lParam);
}

// Blocks until the dialog ends and returns kOkResult or kBackResult as set by the button that
// closed it.
int RunNewForceDlg() {
    CMakeNewForceDlg dialog;
    dialog.DoModal();
    return dialog.GetResult();
}
