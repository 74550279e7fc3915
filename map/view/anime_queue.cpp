/*
 * Keeps animation records in first-in, first-out order and builds them from the game's data. A
 * builder allocates a record, fills it and appends it; unit and building states are captured at
 * that moment, so later changes to the game do not alter what is queued. The queue owns its
 * records until RemoveHead or MoveUntil hands them to the caller, or DeleteAll disposes of them.
 * Allocation can fail when the arena is full, so builders test for null and drop the record. Some
 * events need several records, whose order in the queue is their order of play.
 */
#include "map/view/anime_queue.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "game/flow/process/ikki_params.h"
#include "game/world/lists/unit_list.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/data_list.h"
#include "game/world/records/fixed_texts.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_state.h"
#include "game/world/records/geometry.h"
#include "game/world/records/map_object_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/record_lookup.h"
#include "game/world/records/square_data.h"
#include "game/world/records/typed_list.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"
#include "map/anime/anime_arena.h"
#include "map/anime/anime_attack_records.h"
#include "map/anime/anime_data.h"
#include "map/anime/anime_effect_records.h"
#include "map/anime/anime_message_data.h"
#include "map/anime/anime_unit_records.h"
#include "map/objects/map_geometry.h"
#include "map/objects/map_snapshots.h"
#include "map/view/anime_building_records.h"
#include "map/view/anime_log_data.h"
#include "map/view/anime_notify_data.h"
#include "map/view/anime_panel_records.h"
#include "map/view/anime_scene_records.h"
#include "scenes/zoom_in/zoom_in_scene_params.h"
#include "ui/dialogs/progress_log.h"

// Recognises the record QueueAnimeZoomInEnd queues. A null record or one of another type fails the
// cast and answers false.
bool IsZoomInGroupEnd(const CAnimeData* record) {
    const auto* notify = dynamic_cast<const CAnimeNotifyData*>(record);
    return notify != nullptr && notify->GetCode() == kNotifyZoomInEnd;
}

namespace {

// An empty name (never a null view: the text copies read from it).
constexpr std::string_view kNoName = "";

// The map number of a unit or regional building, valid or not: a record
// that has just been cleared must still be taken off the map under the
// number it was drawn with. -1 for anything else.
int HiddenObjectNumber(const CGameData* record) {
    // The kind is tested instead of validity, which a cleared record would fail. The number is
    // then range checked, because it may come from such a record.
    if (record == nullptr || (!record->IsUnitKind() && !record->IsChiikiBuildingKind())) {
        return kAnimeNoObject;
    }
    const int number = record->GetNumber();
    return number >= 0 && number < kAnimeMapNumberCount ? number : kAnimeNoObject;
}

// A cause, unlike the hidden object, has to be valid to count, and may be of any kind; null gives
// kAnimeNoObject.
int CauseNumber(const CGameData* cause) {
    return IsValidData(cause) ? cause->GetNumber() : kAnimeNoObject;
}

}  // namespace

// --- List operations ------------------------------------------------------

AnimeQueue::~AnimeQueue() {
    DeleteAll();
}

// The caller takes over the record and has to dispose of it. An empty queue answers null.
CAnimeData* AnimeQueue::RemoveHead() {
    if (records_.empty()) {
        return nullptr;
    }
    CAnimeData* head = records_.front();
    records_.pop_front();
    return head;
}

// The matching record is moved too. From A, B, end, C with a test for the end, the list receives
// A, B and end, and C stays queued. An answer of 0 means no match was found, but by then the whole
// queue has moved to the list.
int AnimeQueue::MoveUntil(std::vector<CAnimeData*>& list, AnimeRecordPredicate predicate) {
    while (!records_.empty()) {
        CAnimeData* record = RemoveHead();
        list.push_back(record);
        if (predicate(record)) {
            return 1;
        }
    }
    return 0;
}

// Each record leaves the list before its Delete call, so the list does not hold a pointer to a
// deleted record.
void AnimeQueue::DeleteAll() {
    while (!records_.empty()) {
        RemoveHead()->Delete();
    }
}

// The queue takes ownership. The record must not be null, since DeleteAll calls Delete on whatever
// it finds.
void AnimeQueue::Append(CAnimeData* record) {
    records_.push_back(record);
}

// --- Builders: notify records ----------------------------------------------

void AnimeQueue::QueueAnimeNotify(int code, int value) {
    auto* record = new CAnimeNotifyData();
    if (record == nullptr) {
        return;
    }
    record->Set(code, value);
    Append(record);
}

void AnimeQueue::QueueAnimeZoomInCue16() {
    QueueAnimeNotify(kNotifyZoomInCue16, 0);
}

void AnimeQueue::QueueAnimeZoomInEnd() {
    QueueAnimeNotify(kNotifyZoomInEnd, 0);
}

void AnimeQueue::QueueAnimeMovie(int movie) {
    QueueAnimeNotify(kNotifyMovie, movie);
}

void AnimeQueue::QueueAnimeMusic(int track) {
    QueueAnimeNotify(kNotifyMusic, track);
}

void AnimeQueue::QueueAnimeSoundPause(int pause) {
    QueueAnimeNotify(kNotifySoundPause, pause);
}

void AnimeQueue::QueueAnimePanelRefresh() {
    QueueAnimeNotify(kNotifyPanelRefresh, 0);
}

void AnimeQueue::QueueAnimeScrollTo(const CIntPoint& point) {
    // A notify has one int for its value, so both coordinates share it: x 300 and y 200 become 200
    // << 16 | 300, which is 13107500.
    QueueAnimeNotify(kNotifyScrollTo, PackScrollValue(point));
}

void AnimeQueue::QueueAnimePanelRedraw() {
    QueueAnimeNotify(kNotifyPanelRedraw, 0);
}

// --- Builders: texts -------------------------------------------------------

void AnimeQueue::QueueAnimeMessage(std::string_view text, std::string_view speakerName, int face,
                                   int optionA, int optionB, int optionC,
                                   std::string_view forceName) {
    auto* record = new CAnimeMessageData();
    if (record == nullptr) {
        return;
    }
    // The final -1 stands in the place of the picture number, which QueueAnimeStillNarration
    // supplies.
    record->Set(text, speakerName, face, optionA, optionB, optionC, forceName, -1);
    Append(record);
}

void AnimeQueue::QueueAnimePersonMessage(std::string_view speakerName, int face,
                                         std::string_view text, int optionA, int optionC,
                                         std::string_view forceName) {
    // The arguments change order here: the text moves to the front, and the second option is fixed
    // at -1.
    QueueAnimeMessage(text, speakerName, face, optionA, -1, optionC, forceName);
}

void AnimeQueue::QueueAnimeNarration(std::string_view text, int optionA, int optionB) {
    QueueAnimeMessage(text, kNoName, -1, optionA, optionB, 0, kNoName);
}

void AnimeQueue::QueueAnimeStillNarration(std::string_view text, int pictureKind, int pictureNumber,
                                          int optionA, int optionB) {
    auto* record = new CAnimeMessageData();
    if (record == nullptr) {
        return;
    }
    // The picture kind travels in the parameter that holds the face for a spoken message; the
    // picture number follows as the last argument.
    record->Set(text, kNoName, pictureKind, optionA, optionB, 0, kNoName, pictureNumber);
    Append(record);
}

void AnimeQueue::QueueAnimeSpeech(const CPersonData* person, std::string_view text, int optionA,
                                  int optionC, bool withForce) {
    // Without a person the text is still told, as a narration.
    std::string speakerName;
    int face = -1;
    std::string forceName;
    if (person != nullptr) {
        speakerName = person->FullNameText();
        face = person->GetFace();
        // The force is looked up on request only. A person without a valid top force speaks with
        // an empty force name.
        const CForceData* top = withForce ? person->GetTopForce() : nullptr;
        if (IsValidData(top)) {
            forceName = top->NameText();
        }
    }
    QueueAnimePersonMessage(speakerName, face, text, optionA, optionC, forceName);
}

// Expects text that ConvertLogText has already rewritten and a square already found valid. False
// means the arena had no room and nothing was queued.
bool AnimeQueue::AppendLogRecord(const std::string& converted, int level, const CSquareData& square,
                                 int forceColour) {
    auto* record = new CAnimeLogData();
    if (record == nullptr) {
        return false;
    }
    record->Set(converted, level, square.GetPoint(), forceColour);
    Append(record);
    return true;
}

// Queues the line for the report panel alone; QueueAnimeLog also enters it in the progress log.
void AnimeQueue::QueueAnimeLogLine(std::string_view text, int level, const CSquareData* square,
                                   int forceColour) {
    if (!IsValidData(square)) {
        return;
    }
    AppendLogRecord(ConvertLogText(text), level, *square, forceColour);
}

void AnimeQueue::QueueAnimeLog(std::string_view text, int level, const CSquareData* square,
                               const CForceData* force) {
    // Leaving here skips the progress log as well, so a line without a valid square is recorded
    // nowhere.
    if (!IsValidData(square)) {
        return;
    }
    // A colour is passed on for the player's forces only; other forces, and no force, give -1.
    const int forceColour =
        IsValidData(force) && force->IsPlayerForce() != 0 ? force->GetColour() : -1;
    // Converted once for both uses, so the panel and the progress log get the same text, at most
    // 119 bytes long.
    const std::string converted = ConvertLogText(text);
    AppendLogRecord(converted, level, *square, forceColour);
    // The progress log keeps the line even when the arena could not take
    // its record: the log dialog is the player's only record of it.
    ProgressLog().AddProgressLogEntry(converted, level, forceColour);
}

void AnimeQueue::QueueAnimeMapMessage(std::string_view text, const CPersonData* speaker,
                                      const CGameData* anchor, int plateOption, int delay,
                                      int extraValue) {
    if (speaker == nullptr) {
        return;
    }
    auto* record = new CAnimeMapMessageData();
    if (record == nullptr) {
        return;
    }
    // Here -1 asks for the colour of the speaker's top force. It stays -1 when there is no valid
    // force; another value is kept as given.
    if (plateOption == -1) {
        const CForceData* top = speaker->GetTopForce();
        if (IsValidData(top)) {
            plateOption = top->GetColour();
        }
    }
    // Number and point are found separately: any anchor that is not null gives its number, but
    // only a valid map object gives a point. Otherwise the point stays at (-1, -1).
    CIntPoint mapPoint(-1, -1);
    int anchorNumber = kAnimeNoObject;
    if (anchor != nullptr) {
        anchorNumber = anchor->GetNumber();
        if (const auto* object = DowncastIfValid<CMapObjectData>(anchor); object != nullptr) {
            mapPoint = SquareToScreenCenter(object->CenterSquare());
        }
    }
    const std::string speakerName = speaker->FullNameText();
    // The speaker is stored by typed id, face and name, not by pointer, so the record does not
    // depend on the person's record later.
    record->Set(static_cast<int>(speaker->GetTypedId()), speaker->GetFace(), extraValue, text,
                speakerName, plateOption, mapPoint, anchorNumber, delay);
    Append(record);
}

namespace {

// Order types of the officers' missions, and the ones whose target text is
// the order's own target, or the target unit's name.
constexpr int kFirstMissionOrder = 21;
constexpr int kLastMissionOrder = 37;

bool NamesOrderTarget(int type) {
    return type == 21 || type == 22 || type == 30 || type == 31 || type == 32 || type == 37;
}

bool NamesTargetUnit(int type) {
    return type >= 25 && type <= 28;
}

// Chooses the text by order type. Type 30 names the order's target, 26 the target unit, and 23,
// which is in neither group, the place. Types outside 21 to 37 give an empty text, as does a
// target unit that is no longer valid.
std::string MissionTargetText(const CUnitData& unit) {
    const int type = unit.GetOrderType();
    std::string text;
    if (type < kFirstMissionOrder || type > kLastMissionOrder) {
        return text;
    }
    if (NamesOrderTarget(type)) {
        unit.AppendOrderTargetText(text);
    } else if (NamesTargetUnit(type)) {
        const CUnitData* target = unit.GetOrderTargetUnit();
        if (IsValidData(target)) {
            text = target->NameText();
        }
    } else {
        unit.AppendOrderPlaceText(text);
    }
    return text;
}

void FillMissionEntry(AnimeMissionEntry& entry, const CUnitData& unit) {
    const CForceData* top = unit.GetTopForce();
    entry.forceColour = IsValidData(top) ? top->GetColour() : -1;
    // A valid leader supplies both the name and the order text. Without one the name is empty and
    // the order text is the command name of the unit's order type.
    const CPersonData* leader = unit.GetLeader();
    if (IsValidData(leader)) {
        CopyAnimeText(entry.officerName, leader->FullNameText());
        CopyAnimeText(entry.orderText, leader->OrderText());
    } else {
        CopyAnimeText(entry.officerName, kNoName);
        CopyAnimeText(entry.orderText, GetCommandName(unit.GetOrderType()));
    }
    CopyAnimeText(entry.targetText, MissionTargetText(unit));
    // The point starts at (-1, -1) so that an order without a destination does not pass for square
    // (0, 0).
    CIntPoint square(-1, -1);
    unit.GetOrderDestination(square);
    entry.square = square;
    entry.remainingDays = unit.GetOrderDays();
}

}  // namespace

void AnimeQueue::QueueAnimeMission(const CKeldDataList& units) {
    auto* record = new CAnimeMissionData();
    if (record == nullptr) {
        return;
    }
    // Units past the fifth are left out: a list of 7 gives 5 lines.
    const int count = std::min(units.GetCount(), kAnimeMissionEntryMax);
    record->SetCount(count);
    for (int i = 0; i < count; ++i) {
        const auto* unit = DowncastIfValid<CUnitData>(units.GetAtIndex(i));
        // An entry that is no valid unit keeps its defaults, colour -1 and empty texts, but still
        // takes up a line, because the count was set before the loop.
        if (unit != nullptr) {
            FillMissionEntry(*record->GetEntry(i), *unit);
        }
    }
    Append(record);
}

// --- Builders: units and buildings -------------------------------------------

void AnimeQueue::QueueAnimeIdou(const CIntPoint& destination, const CUnitData* unit) {
    if (unit == nullptr) {
        return;
    }
    auto* record = new CAnimeIdouData();
    if (record == nullptr) {
        return;
    }
    // The conversion works in place, so it is done on a copy; the caller's destination stays in
    // sub-grid units.
    CIntPoint pixels = destination;
    SubGridToScreen(pixels);
    std::array<int, kSnapshotPartCount> kinds{};
    const int countClass = ComputeFigureKinds(*unit, kinds);
    record->Set(unit->GetIndex(), pixels, kinds, countClass);
    Append(record);
}

// Validity is not tested here. QueueAnimeBuildingUpdate makes that choice and sends buildings that
// should not be shown to the hide record.
void AnimeQueue::QueueAnimeBuilding(const CChiikiBuildingData* building) {
    // An empty snapshot would name city 0 and wipe its display.
    if (building == nullptr) {
        return;
    }
    auto* record = new CAnimeBuildingData();
    if (record == nullptr) {
        return;
    }
    TakeBuildingSnapshot(record->GetSnapshot(), building);
    Append(record);
}

void AnimeQueue::QueueAnimeHideBuilding(const CGameData* building, const CGameData* cause) {
    auto* record = new CAnimeHideBuildingData();
    if (record == nullptr) {
        return;
    }
    // A null building becomes kAnimeNoObject, and the record is queued all the same.
    record->SetActorNumbers(HiddenObjectNumber(building), CauseNumber(cause));
    Append(record);
}

void AnimeQueue::QueueAnimeBuildingUpdate(const CChiikiBuildingData* building) {
    // A valid building without a fixed building type has nothing to show, so it is hidden just as
    // an invalid one is.
    if (IsValidData(building) && building->GetFixedBuildingType() != nullptr) {
        QueueAnimeBuilding(building);
    } else {
        QueueAnimeHideBuilding(building, nullptr);
    }
}

void AnimeQueue::QueueAnimeUnit(const CUnitData* unit) {
    if (unit == nullptr) {
        return;
    }
    // This test comes before the validity test, so a garrison updates its home building and gets
    // no unit record of its own, shown or hidden.
    if (unit->IsGarrison()) {
        // A garrison is drawn as its building.
        QueueAnimeBuildingUpdate(unit->GetHome());
        return;
    }
    // A unit that has just been cleared ends up here; the hide record can still take its number.
    if (!IsValidData(unit)) {
        QueueAnimeHideUnit(unit, nullptr);
        return;
    }
    auto* record = new CAnimeUnitData();
    if (record == nullptr) {
        return;
    }
    TakeUnitSnapshot(record->GetSnapshot(), unit);
    Append(record);
}

void AnimeQueue::QueueAnimeHideUnit(const CGameData* unit, const CGameData* cause) {
    auto* record = new CAnimeHideUnitData();
    if (record == nullptr) {
        return;
    }
    record->SetActorNumbers(HiddenObjectNumber(unit), CauseNumber(cause));
    Append(record);
}

void AnimeQueue::QueueAnimeSnapshot() {
    const CGameState& state = GetGameState();
    // The date goes first, ahead of the units and buildings. Year 1560, month 4, day 15 pack to
    // 1560 << 16 | 4 << 8 | 15, which is 102237199.
    QueueAnimeNotify(kNotifyDate,
                     state.GetMonth() << 8 | (state.GetDay() & 0xFF) | state.GetYear() << 16);

    CUnitList units;
    units.SelectFromTable(&CUnitList::HasMilitaryOrder, false);
    for (CGameData* unit : units) {
        QueueAnimeUnit(DowncastIfValid<CUnitData>(unit));
    }

    CChiikiBuildingList buildings;
    buildings.SelectAll();
    for (CGameData* record : buildings) {
        const auto* building = DowncastIfValid<CChiikiBuildingData>(record);
        // A vacant site is passed over without a hide record, unless something is being built on
        // it.
        if (building == nullptr || (building->IsVacant() && !building->IsUnderConstruction())) {
            continue;
        }
        QueueAnimeBuildingUpdate(building);
    }
}

// --- Builders: combat and effects ---------------------------------------------

namespace {

constexpr int kRockAttackStyle = 2;

// The rock route from the regional building the actor's number names to the
// target's centre square, as an arena array of square indexes (-1 for an
// empty slot). Count 0 when any step fails, and when the arena cannot hold
// the array: the effect then falls without a route.
void FillRockSquares(CAnimeRakusekiKougekiData& record, const CGameData* actor,
                     const CGameData* target) {
    if (actor == nullptr) {
        return;
    }
    CChiikiBuildingData* building = GetChiikiBuildingByIndex(actor->GetNumber());
    const auto* object = DowncastIfValid<CMapObjectData>(target);
    if (!IsValidData(building) || object == nullptr) {
        return;
    }
    CSquareData* square = GetSquareAt(object->CenterSquare());
    if (!IsValidData(square)) {
        return;
    }
    CKeldDataList route;
    building->RockRouteTo(route, square);
    const int count = route.GetCount();
    if (count <= 0) {
        return;
    }
    // The size is in bytes, four for each step of the route, and count is known to be above 0
    // here.
    auto* squares = static_cast<std::int32_t*>(AnimeAlloc(sizeof(std::int32_t) * count));
    if (squares == nullptr) {
        return;
    }
    // Valid squares are packed to the front, so the tail has to hold -1 beforehand. A route of 4
    // whose second entry is invalid gives three indexes and then -1, and the count passed on is
    // still 4.
    std::fill(squares, squares + count, -1);
    int filled = 0;
    for (CGameData* entry : route) {
        if (IsValidData(entry)) {
            squares[filled++] = entry->GetIndex();
        }
    }
    record.SetSquares(squares, count);
}

}  // namespace

void AnimeQueue::QueueAnimeKougeki(const CGameData* actor, const CGameData* target, int style) {
    // Rocks have a record type of their own, so no style is stored in it. It is appended even when
    // no route was found.
    if (style == kRockAttackStyle) {
        auto* record = new CAnimeRakusekiKougekiData();
        if (record == nullptr) {
            return;
        }
        record->SetActors(actor, target);
        FillRockSquares(*record, actor, target);
        Append(record);
        return;
    }
    auto* record = new CAnimeKougekiData();
    if (record == nullptr) {
        return;
    }
    record->SetActors(actor, target);
    record->SetStyle(style);
    Append(record);
}

void AnimeQueue::QueueAnimeKousaku(const CGameData* actor, const CGameData* target, int success) {
    auto* record = new CAnimeKousakuData();
    if (record == nullptr) {
        return;
    }
    record->SetActors(actor, target);
    record->SetSuccess(success);
    Append(record);
}

void AnimeQueue::QueueAnimeHakai(const CGameData* actor, const CGameData* target, int style) {
    auto* record = new CAnimeHakaiData();
    if (record == nullptr) {
        return;
    }
    record->SetActors(actor, target);
    record->SetStyle(style);
    Append(record);
}

void AnimeQueue::QueueAnimeIkki(const CGameData* actor, const CGameData* target,
                                std::unique_ptr<IkkiParams> scene) {
    auto* record = new CAnimeIkkiData();
    if (record == nullptr) {
        return;
    }
    record->SetActors(actor, target);
    // The scene's ownership passes to the record. On the early return above, the unique_ptr frees
    // the scene instead.
    record->SetScene(std::move(scene));
    Append(record);
}

void AnimeQueue::QueueAnimeZoomIn(const ZoomInRequest& request) {
    auto* record = new CAnimeZoomInData();
    if (record == nullptr) {
        return;
    }
    record->SetActors(request.attacker, request.defender);
    FillZoomInParams(*record->MakeParams(), request);
    Append(record);
    // The three cues have to follow the zoom-in record in this order. Cue 16 and the end of the
    // group come from separate calls, and the end is what IsZoomInGroupEnd looks for.
    QueueAnimeNotify(kNotifyZoomInCue13, 0);
    QueueAnimeNotify(kNotifyZoomInCue14, 0);
    QueueAnimeNotify(kNotifyZoomInCue15, 0);
}

void AnimeQueue::AppendTacticEffect(const CGameData* actor, const CGameData* target,
                                    int effectKind) {
    auto* record = new CAnimeMapHeihouEffect();
    if (record == nullptr) {
        return;
    }
    record->SetActors(actor, target);
    record->SetEffectKind(effectKind);
    Append(record);
}

// Queues a single effect of the actor's own kind, where the list builders below take their kind
// from the tactic or the caller.
void AnimeQueue::QueueAnimeHeihouEffect(const CGameData* actor, const CGameData* target) {
    AppendTacticEffect(actor, target, kActorTacticEffect);
}

void AnimeQueue::QueueAnimeHeihouEffects(const CGameData* actor, const CKeldDataList& targets,
                                         int tactic) {
    QueueAnimeTacticEffects(actor, targets, HeihouEffectKindOf(tactic));
}

void AnimeQueue::QueueAnimeTacticEffects(const CGameData* actor, const CKeldDataList& targets,
                                         int effectKind) {
    // Three targets give three records with the same actor and kind; an empty list queues nothing.
    for (CGameData* target : targets) {
        AppendTacticEffect(actor, target, effectKind);
    }
}

void AnimeQueue::QueueAnimeDynamicEffect(const CGameData* actor, const CGameData* target,
                                         int effect) {
    auto* record = new CAnimeDynamicEffect();
    if (record == nullptr) {
        return;
    }
    record->SetActors(actor, target);
    record->SetEffectNumber(effect);
    Append(record);
}

void AnimeQueue::QueueAnimeMapDamage(const CGameData* actor, const CGameData* target, int actor1,
                                     int actor2, int actor3, int target1, int target2,
                                     int target3) {
    auto* record = new CAnimeMapDamageData();
    if (record == nullptr) {
        return;
    }
    record->SetActors(actor, target);
    // The order is fixed: the actor's three values, then the target's three.
    record->SetValues({actor1, actor2, actor3, target1, target2, target3});
    Append(record);
}

void AnimeQueue::QueueAnimeMeireiDemo(const CGameData* unit, int orderKind) {
    auto* record = new CAnimeMeireiDemo();
    if (record == nullptr) {
        return;
    }
    // An order demonstration concerns one unit, so there is no target.
    record->SetActors(unit, nullptr);
    record->SetOrderKind(orderKind);
    Append(record);
}

void AnimeQueue::QueueAnimeUnitEncounter(const CGameData* unit, const CGameData* other) {
    auto* record = new CAnimeUnitEncounter();
    if (record == nullptr) {
        return;
    }
    record->SetActors(unit, other);
    Append(record);
}

void AnimeQueue::QueueAnimePoint(const CSquareData* square) {
    if (!IsValidData(square)) {
        return;
    }
    auto* record = new CAnimePointData();
    if (record == nullptr) {
        return;
    }
    // The map's point sound.
    constexpr int kPointSoundId = 2;
    // With this kind the square blinks on the small map and the sound plays as well; where there
    // is no main map to blink on, the sound remains.
    record->Set(kPointBlink, square->GetPoint(), kPointSoundId);
    Append(record);
}
