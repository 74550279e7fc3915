// Animation records played on the display table and the map's object
// controller: marches, unit and building states, hidden objects, notify
// codes, texts, speech plates, points and the zoom-in group's records.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/flow/process/ikki_params.h"
#include "map/anime/anime_message_data.h"
#include "map/anime/anime_unit_records.h"
#include "map/objects/map_geometry.h"
#include "map/view/anime_building_records.h"
#include "map/view/anime_notify_data.h"
#include "map/view/anime_panel_records.h"
#include "map/view/anime_scene_records.h"
#include "scenes/effects/live_message_vo.h"
#include "scenes/figures/map_unit_motion_vo.h"
#include "tests/map/anime_record_fixture.h"
#include "ui/dialogs/message_api.h"
#include "ui/dialogs/message_windows.h"

namespace {

using maptest::AnimeRecordTest;

// Records live on the heap because they end through their own Delete. A test that makes one must
// hand it to Play or call Delete itself, exactly once.
template <class Record>
Record* Make() {
    auto* record = new Record;
    // EXPECT is used because the ASSERT macros return without a value and so can't stand in a
    // function that returns one.
    EXPECT_NE(record, nullptr);
    return record;
}

// Plays a record as the player loop does: Execute, then Delete.
int Play(CAnimeData* record, MapDisplayTable* table, MapVOController* controller) {
    // The result is kept in a local because the record must not be touched after Delete. Tests
    // likewise copy out whatever they need from a record before playing it.
    const int result = record->Execute(table, controller);
    record->Delete();
    return result;
}

// Builds a call in the form the media log uses, the name followed by its numbers with single
// spaces: Line("PlaySoundAt", {9, 5, 6, -1, 0}) gives "PlaySoundAt 9 5 6 -1 0".
std::string Line(const char* op, std::initializer_list<int> values) {
    std::string line = op;
    for (const int value : values) {
        line.append(" ").append(std::to_string(value));
    }
    return line;
}

// Takes the common base, so unit and building records both pass through it. The key is the number
// under which the view cancels sounds and the media log names a sound's owner.
int KeyOf(const CKeldMapData& record) {
    return record.GetKey();
}

// The root is cut down, not rounded: (70000, 70000) is about 98994.95 away and gives 98994. In the
// last row each axis differs by 4000000000, which a 32-bit int can't hold, and the true distance
// of about 5.66 billion is held at INT32_MAX.
TEST(MapPixelDistanceTest, TheRootOfTheSquaresIsTakenIn64Bits) {
    const struct {
        CIntPoint a;
        CIntPoint b;
        int distance;
    } cases[] = {
        {{0, 0}, {287, 0}, 287},
        {{0, 0}, {288, 0}, 288},
        {{0, 0}, {0, -288}, 288},
        {{100, 100}, {303, 303}, 287},  // 203 * 203 * 2 = 82418
        {{0, 0}, {204, 204}, 288},      // 83232
        {{-50000, 0}, {50000, 0}, 100000},
        // dx * dx alone passes 32 bits.
        {{0, 0}, {70000, 70000}, 98994},
        {{-2000000000, -2000000000}, {2000000000, 2000000000}, INT32_MAX},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MapPixelDistance(c.a, c.b), c.distance) << c.b.x << "," << c.b.y;
    }
}

// The limit applies to the straight distance, not to each axis: (203, 203) is 287 pixels and
// walks, (204, 204) is 288 and is rebuilt. The settled position takes the new place either way;
// the stored one stays at the start during a walk and moves along only on a rebuild.
TEST_F(AnimeRecordTest, AUnitMovedLessThan288PixelsWalksThereAndFartherIsRebuilt) {
    const struct {
        int dx;
        int dy;
        bool rebuilt;
    } cases[] = {
        {287, 0, false},
        {288, 0, true},
        {203, 203, false},
        {204, 204, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
        // Figures and logged calls of the row before would otherwise be counted in this one.
        view_.list.RemoveAll(true);
        media.calls.clear();
        const MapUnitSnapshot before = UnitSnapshot();
        CKeldMapUnitData& record = ShowUnit(before);
        ASSERT_FALSE(view_.FindFigures(&record).empty());

        auto* state = Make<CAnimeUnitData>();
        state->GetSnapshot() = before;
        state->GetSnapshot().position =
            CIntPoint(before.position.x + c.dx, before.position.y + c.dy);
        // Copied now, since Play deletes the state and its snapshot with it.
        const CIntPoint moved = state->GetSnapshot().position;
        EXPECT_EQ(Play(state, &table_, &view_), kAnimeDone);

        EXPECT_EQ(record.GetSettledPosition(), moved);
        EXPECT_EQ(record.GetStoredPosition(), c.rebuilt ? moved : before.position);
        // A rebuilt unit's figures stand at the new place at once.
        const std::vector<CVisualObject*> figures = view_.FindFigures(&record);
        ASSERT_FALSE(figures.empty());
        // The x moves in the table are at least 203 pixels, so a band of 100 around one place
        // can't take in the other. A walking unit's figures must still be near the start.
        const int nearX = c.rebuilt ? moved.x : before.position.x;
        for (CVisualObject* figure : figures) {
            EXPECT_LT(std::abs(figure->x_ - nearX), 100);
        }
        // A rebuild silences the unit once; a walk leaves its sounds running.
        EXPECT_EQ(media.Of("StopSoundsOfOwner").size(), c.rebuilt ? 1u : 0u);
    }
}

// One record type covers both directions: a state inside the view puts the unit's objects on the
// map, and a state far outside removes them while the display record still takes the new position.
TEST_F(AnimeRecordTest, AUnitStateShowsAHiddenUnitAndTakesOneOutOfViewOffTheMap) {
    auto* first = Make<CAnimeUnitData>();
    first->GetSnapshot() = UnitSnapshot();
    EXPECT_EQ(Play(first, &table_, &view_), kAnimeDone);
    CKeldMapUnitData& record = *MapDisplayTable::GetUnitData(kUnitIndex);
    EXPECT_TRUE(record.IsShown());
    EXPECT_FALSE(view_.FindFigures(&record).empty());

    auto* away = Make<CAnimeUnitData>();
    away->GetSnapshot() = UnitSnapshot();
    away->GetSnapshot().position = CIntPoint(5000, 4000);
    EXPECT_EQ(Play(away, &table_, &view_), kAnimeDone);
    EXPECT_TRUE(view_.FindObjectVOs(&record).empty());
    // The log isn't cleared between the two states, so this single entry also shows that the first
    // appearance stopped no sounds.
    EXPECT_EQ(media.Of("StopSoundsOfOwner"),
              std::vector<std::string>{Line("StopSoundsOfOwner", {KeyOf(record), 6})});
    EXPECT_EQ(record.GetStoredPosition(), CIntPoint(5000, 4000));
}

// The works sound is owned by the unit's key, which is how StopSoundsOfOwner finds it again.
// Constructing alone plays sound 21, and constructing with obstacle work plays 22.
TEST_F(AnimeRecordTest, AUnitThatStartsOrStopsBuildingChangesItsWorksLoop) {
    CKeldMapUnitData& record = ShowUnit(UnitSnapshot());
    const int key = KeyOf(record);
    const platform::Point point = record.GetScreenPoint();
    const std::string stop = Line("StopSoundsOfOwner", {key, 6});
    // The steps run on the same record and depend on their order, as what is heard follows from
    // the change since the step before. A change stops the unit's sounds first and then starts the
    // new one, even when nothing was playing, as in the first step.
    const struct {
        int markers;
        std::vector<std::string> calls;
    } steps[] = {
        {kMarkerConstructing, {stop, Line("PlaySoundAt", {21, point.x, point.y, key, 1})}},
        // Nothing the map shows changed: nothing is heard.
        {kMarkerConstructing, {}},
        // Back to marching: the loop stops and nothing new starts.
        {0, {stop}},
        {kMarkerConstructing | kMarkerObstacleWork,
         {stop, Line("PlaySoundAt", {22, point.x, point.y, key, 1})}},
    };
    for (const auto& step : steps) {
        media.calls.clear();
        auto* state = Make<CAnimeUnitData>();
        state->GetSnapshot() = UnitSnapshot();
        state->GetSnapshot().markerBits = step.markers;
        EXPECT_EQ(Play(state, &table_, &view_), kAnimeDone);
        EXPECT_EQ(media.calls, step.calls) << step.markers;
    }
}

// A march records the destination as settled at once but leaves the stored position at the start,
// while the figures are flagged as walking. The facing is worked out from the start towards the
// destination.
TEST_F(AnimeRecordTest, AMarchSettlesTheUnitAndSetsItsFiguresWalking) {
    CKeldMapUnitData& record = ShowUnit(UnitSnapshot());
    auto* march = Make<CAnimeIdouData>();
    const CIntPoint destination(520, 300);
    march->Set(kUnitIndex, destination, {0, 0, 0, 0, 0}, 1);
    EXPECT_EQ(Play(march, &table_, &view_), kAnimeDone);

    EXPECT_EQ(record.GetSettledPosition(), destination);
    EXPECT_EQ(record.GetStoredPosition(), UnitSnapshot().position);
    EXPECT_EQ(record.GetFacing(), DirectionCode(UnitSnapshot().position, destination));
    for (int part = 0; part < kSnapshotPartCount; ++part) {
        EXPECT_EQ(record.GetPartAction(part), 0);
    }
    const std::vector<CVisualObject*> figures = view_.FindFigures(&record);
    ASSERT_FALSE(figures.empty());
    for (CVisualObject* figure : figures) {
        EXPECT_NE(figure->userFlags_ & kVOWalking, 0u);
    }
    // The figures were kept and not rebuilt, so nothing the unit was sounding is cut off.
    EXPECT_TRUE(media.Of("StopSoundsOfOwner").empty());
}

// The 16s are figure kinds that differ from those shown, and this forces new figures even though
// the unit only marches. The engaged flag keeps the facing at 2 whatever the direction of the
// destination.
TEST_F(AnimeRecordTest, AMarchWithOtherFiguresRebuildsAndAnEngagedUnitKeepsItsFacing) {
    MapUnitSnapshot engaged = UnitSnapshot();
    engaged.displayFlags |= kDisplayEngaged;
    CKeldMapUnitData& record = ShowUnit(engaged);
    auto* march = Make<CAnimeIdouData>();
    march->Set(kUnitIndex, CIntPoint(400, 420), {16, 16, 16, 16, 16}, 1);
    EXPECT_EQ(Play(march, &table_, &view_), kAnimeDone);

    EXPECT_EQ(record.GetFacing(), 2);
    EXPECT_EQ(record.GetFigureKind(0), 16);
    // The stopped sounds are the mark of a rebuild; the march with unchanged figures logs none.
    EXPECT_EQ(media.Of("StopSoundsOfOwner"),
              std::vector<std::string>{Line("StopSoundsOfOwner", {KeyOf(record), 6})});
    const std::vector<CVisualObject*> figures = view_.FindFigures(&record);
    ASSERT_FALSE(figures.empty());
    for (CVisualObject* figure : figures) {
        // The kind can be read only from the motion class, so a figure of another class ends the
        // test here instead of being dereferenced as null.
        auto* soldier = dynamic_cast<CMapUnitMotionVO*>(figure);
        ASSERT_NE(soldier, nullptr);
        EXPECT_EQ(soldier->GetKind(), 16);
    }
}

// A march that was never set has unit index -1. It still has to report kAnimeDone, like a march
// that did its work, and create no objects.
TEST_F(AnimeRecordTest, AMarchOfAnUnknownUnitDoesNothing) {
    auto* march = Make<CAnimeIdouData>();
    EXPECT_EQ(march->GetUnitIndex(), -1);
    EXPECT_EQ(Play(march, &table_, &view_), kAnimeDone);
    EXPECT_TRUE(view_.list.GetObjects().empty());
}

TEST_F(AnimeRecordTest, HidingAShownUnitCancelsItsSoundsRemovesItAndResetsTheRecord) {
    CKeldMapUnitData& record = ShowUnit(UnitSnapshot());
    // Taken before the hide is played, because hiding resets the record.
    const int key = KeyOf(record);
    auto* hide = Make<CAnimeHideUnitData>();
    // Units are addressed by their index plus 250, while buildings use their number as it is. The
    // -1 leaves the second actor empty.
    hide->SetActorNumbers(kUnitIndex + 250, -1);
    EXPECT_EQ(Play(hide, &table_, &view_), kAnimeDone);
    EXPECT_EQ(view_.cancelled, std::vector<int>{key});
    EXPECT_TRUE(view_.list.GetObjects().empty());
    EXPECT_FALSE(record.IsShown());

    // Hidden already: nothing more.
    auto* again = Make<CAnimeHideUnitData>();
    again->SetActorNumbers(kUnitIndex + 250, -1);
    EXPECT_EQ(Play(again, &table_, &view_), kAnimeDone);
    // The count is still the 1 from the first hide, so a repeated hide must not cancel the key
    // again.
    EXPECT_EQ(view_.cancelled.size(), 1u);
}

// Buildings follow the same path as units: a state shows a hidden building, and a hide cancels its
// key, removes its objects and marks the record as not shown. Appearing makes no sound.
TEST_F(AnimeRecordTest, ABuildingStateShowsAHiddenBuildingAndHidingTakesItAway) {
    AddBuildingPictures(BuildingSnapshot());
    auto* state = Make<CAnimeBuildingData>();
    state->GetSnapshot() = BuildingSnapshot();
    EXPECT_EQ(Play(state, &table_, &view_), kAnimeDone);
    CKeldMapBuildingData& record = *MapDisplayTable::GetBuildingData(kBuildingNumber);
    EXPECT_TRUE(record.IsShown());
    EXPECT_FALSE(view_.FindObjectVOs(&record).empty());
    EXPECT_TRUE(media.calls.empty());

    const int key = KeyOf(record);
    auto* hide = Make<CAnimeHideBuildingData>();
    hide->SetActorNumbers(kBuildingNumber, -1);
    EXPECT_EQ(Play(hide, &table_, &view_), kAnimeDone);
    EXPECT_EQ(view_.cancelled, std::vector<int>{key});
    EXPECT_TRUE(view_.FindObjectVOs(&record).empty());
    EXPECT_FALSE(record.IsShown());
}

// A lower stage means heavier damage. With the maximum set to 100, a durability of 10 lands in
// stage 0, while the undamaged building must start above 0 or there would be no fall to hear.
TEST_F(AnimeRecordTest, ABuildingThatFallsToALowerDamageStageCollapsesAudibly) {
    maptest::ScopedBuildingMaximum maximum(BuildingSnapshot().buildingKind, 100);
    MapBuildingSnapshot damaged = BuildingSnapshot();
    damaged.durability = 10;
    // Pictures are added for both states, as the building is shown whole first and damaged
    // afterwards.
    AddBuildingPictures(BuildingSnapshot());
    AddBuildingPictures(damaged);
    CKeldMapBuildingData& record = *MapDisplayTable::GetBuildingData(kBuildingNumber);
    // The building is put on the map directly instead of through a record, so the fall is the
    // first state change played.
    CopyBuildingSnapshot(record, BuildingSnapshot());
    ASSERT_EQ(view_.ShowBuilding(&record, true), 1);
    const int whole = record.DamageStage();
    ASSERT_GT(whole, 0);

    auto* fall = Make<CAnimeBuildingData>();
    fall->GetSnapshot() = damaged;
    EXPECT_EQ(Play(fall, &table_, &view_), kAnimeDone);
    EXPECT_EQ(record.DamageStage(), 0);
    const platform::Point point = record.GetScreenPoint();
    // The collapse sounds once at the building's screen point with -1 as owner, so it isn't tied
    // to the building's key. Nothing else may be logged, not even a stop.
    EXPECT_EQ(media.calls,
              std::vector<std::string>{Line("PlaySoundAt", {24, point.x, point.y, -1, 0})});

    // Repaired: rebuilt, but nothing collapses.
    media.calls.clear();
    auto* repair = Make<CAnimeBuildingData>();
    repair->GetSnapshot() = BuildingSnapshot();
    EXPECT_EQ(Play(repair, &table_, &view_), kAnimeDone);
    EXPECT_EQ(record.DamageStage(), whole);
    EXPECT_TRUE(media.calls.empty());
}

// Of these codes the step yields kAnimeHold and the pause kAnimePause; the others finish at once.
// The value of a sound pause is only tested for zero: 0 restores the media state, while 1 and -3
// both save it with a plain 1.
TEST_F(AnimeRecordTest, NotifyCodesHoldPauseOrActOnSoundAndMusic) {
    const struct {
        int code;
        int value;
        int result;
        std::vector<std::string> calls;
    } cases[] = {
        {kNotifyDate, 0x07D00B0B, kAnimeDone, {}},
        {kNotifyRequest2, 0, kAnimeDone, {}},
        {kNotifyStep, 0, kAnimeHold, {}},
        {kNotifyRequest4, 0, kAnimeDone, {}},
        {kNotifyRequest5, 0, kAnimeDone, {}},
        {kNotifyUnused6, 0, kAnimeDone, {}},
        {kNotifyPause, 0, kAnimePause, {}},
        {kNotifyMusic, 12, kAnimeDone, {"ChangeBgm 12 1"}},
        {kNotifySoundPause, 1, kAnimeDone, {"SaveMediaState 1"}},
        {kNotifySoundPause, 0, kAnimeDone, {"RestoreMediaState"}},
        {kNotifySoundPause, -3, kAnimeDone, {"SaveMediaState 1"}},
        {kNotifyZoomInCue13, 0, kAnimeDone, {}},
        {kNotifyZoomInCue16, 0, kAnimeDone, {}},
        {kNotifyZoomInEnd, 0, kAnimeDone, {}},
    };
    for (const auto& c : cases) {
        media.calls.clear();
        auto* notify = Make<CAnimeNotifyData>();
        notify->Set(c.code, c.value);
        EXPECT_EQ(Play(notify, &table_, &view_), c.result) << c.code;
        EXPECT_EQ(media.calls, c.calls) << c.code;
    }
}

// The order matters: the state has to be saved before the movie starts and restored after it ends.
// The null controller shows that a movie needs no map view.
TEST_F(AnimeRecordTest, AMovieNotifyPlaysTheMovieWithTheSoundsSavedAround) {
    auto* movie = Make<CAnimeNotifyData>();
    movie->Set(kNotifyMovie, 20);
    EXPECT_EQ(Play(movie, &table_, nullptr), kAnimeDone);
    const std::vector<std::string> expected = {"SaveMediaState 1", "PlayMovie 20",
                                               "RestoreMediaState"};
    EXPECT_EQ(media.calls, expected);
}

// The windows a message record opens, with the message-list mode each
// was opened in.
class WindowLog : public IMessageWindows {
public:
    // Registers this log as the message window service for as long as it lives, so a test creates
    // it before playing a message.
    WindowLog() : use_(*this) {}
    void RunNarration(const std::string& text, int sound, int music) override {
        Note("Narration", text, {sound, music});
    }
    void RunPersonMessage(const std::string& text, CPersonData*, int sound, int position,
                          int forceFlag) override {
        Note("PersonMessage", text, {sound, position, forceFlag});
    }
    void RunNamedMessage(const std::string& name, int face, const std::string& text, int sound,
                         int position, const std::string& secondName) override {
        Note("NamedMessage " + name + "/" + secondName, text, {face, sound, position});
    }
    void RunStillNarration(int picture, int kind, const std::string& text, int sound,
                           int music) override {
        Note("StillNarration", text, {picture, kind, sound, music});
    }
    // The two windows that ask something give a fixed answer, -1 or false, and leave no entry in
    // the log.
    int RunSelectDlg(const std::vector<std::string>&, const std::string&,
                     const SelectCheck&) override {
        return -1;
    }
    bool AskYesNo(const std::string&) override { return false; }

    std::vector<std::string> windows;

private:
    void Note(const std::string& what, const std::string& text, std::initializer_list<int> values) {
        std::string line = what + " [" + text + "]";
        for (const int value : values) {
            line.append(" ").append(std::to_string(value));
        }
        // The mode is read while the window is being opened. A check after the call would miss a
        // mode that was changed and then put back.
        line += " mode " + std::to_string(GetMessageListMode());
        windows.push_back(line);
    }
    // Declared last on purpose to keep: members are built in this order and destroyed in reverse,
    // so the list of windows exists before the service can be called and outlasts it.
    platform::ScopedService<IMessageWindows> use_;
};

// The picture and the face choose the window: neither gives a narration, a face alone a named
// message, and a picture a still narration, where the face number 2 is passed on as the kind. Both
// starting modes are tried, and the window must see mode 0 in each.
TEST_F(AnimeRecordTest, AMessageOpensItsWindowOutsideListModeAndPutsTheModeBack) {
    WindowLog log;
    const struct {
        int face;
        int picture;
        std::string window;
    } cases[] = {
        {-1, -1, "Narration [text] 4 5 mode 0"},
        {12, -1, "NamedMessage Speaker/Realm [text] 12 4 6 mode 0"},
        {2, 300, "StillNarration [text] 300 2 4 5 mode 0"},
    };
    for (const int mode : {0, 1}) {
        for (const auto& c : cases) {
            log.windows.clear();
            const int previous = SetMessageListMode(mode);
            auto* message = Make<CAnimeMessageData>();
            message->Set("text", "Speaker", c.face, 4, 5, 6, "Realm", c.picture);
            EXPECT_EQ(Play(message, &table_, &view_), kAnimeDone);
            // Has to come before the next line, which puts back the mode from before this row and
            // would hide a record that failed to restore its own.
            EXPECT_EQ(GetMessageListMode(), mode);
            SetMessageListMode(previous);
            EXPECT_EQ(log.windows, std::vector<std::string>{c.window});
        }
    }
}

// The place is half the facing, rounded down: 3 gives 1 and 7 gives 3. Facings -1 and 8 lie
// outside 0 to 7 and fall back to place 0. An anchor that can't be used doesn't drop the plate; it
// loses its map number and stands at the given point.
TEST_F(AnimeRecordTest, ASpeechPlateHangsOnItsShownAnchorOrStandsAtItsMapPoint) {
    // A unit's facing gives its plate's first place (0 and 1 place 0, 2
    // and 3 place 1, ...; a unit facing no direction place 0); a plate at a
    // map point takes place 3.
    const struct {
        const char* what;
        int facing;
        int anchor;
        bool attached;
        int placement;
    } cases[] = {
        {"a shown unit facing 0", 0, kUnitIndex + 250, true, 0},
        {"a shown unit facing 3", 3, kUnitIndex + 250, true, 1},
        {"a shown unit facing 7", 7, kUnitIndex + 250, true, 3},
        {"a shown unit facing no direction", -1, kUnitIndex + 250, true, 0},
        {"a shown unit facing past the directions", 8, kUnitIndex + 250, true, 0},
        {"no anchor", 0, -1, false, 3},
        {"an anchor without a shown record", 0, 300, false, 3},
        {"an anchor out of range", 0, 1050, false, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        view_.list.RemoveAll(true);
        MapUnitSnapshot snapshot = UnitSnapshot();
        snapshot.facing = 0;
        CKeldMapUnitData& unit = ShowUnit(snapshot);
        // Figures are made only for a direction; the record may hold any.
        snapshot.facing = static_cast<int16_t>(c.facing);
        CopyUnitSnapshot(unit, snapshot);
        auto* plate = Make<CAnimeMapMessageData>();
        plate->Set(1, -1, 0, "hello", "Speaker", 4, {200, 150}, c.anchor, 0);
        EXPECT_EQ(Play(plate, &table_, &view_), kAnimeDone);
        const std::vector<CVisualObject*> messages = view_.WithFlags(kTagLiveMessage);
        ASSERT_EQ(messages.size(), 1u);
        auto* message = dynamic_cast<CMapLiveMessageVO*>(messages[0]);
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->GetMapNumber(), c.attached ? kUnitIndex + 250 : -1);
        EXPECT_EQ(message->GetPlacement(), c.placement);
        // The exact position is worked out below for place 0 and for plates at a map point; the
        // other places are checked by number only.
        if (c.attached && c.placement != 0) {
            continue;
        }
        int width = 0;
        int height = 0;
        message->GetSpriteSize(&width, &height);
        if (c.attached) {
            const platform::Point anchor = unit.GetScreenPoint();
            // The plate's right edge lies 30 pixels to the right of the anchor, so its left edge
            // depends on the width. A plate at a map point instead starts a fixed 54 pixels left
            // of it, here at 146.
            EXPECT_EQ(message->x_, anchor.x + 30 - width);
            EXPECT_EQ(message->y_, anchor.y);
        } else {
            EXPECT_EQ(message->x_, 200 - 54);
            EXPECT_EQ(message->y_, 150);
        }
    }
}

// A unit facing 0 puts its plate left of it; near the view's left edge
// that place would run past the edge, and the plate takes a place on the
// screen instead; with room on the left it keeps its first place.
TEST_F(AnimeRecordTest, ASpeechPlateNearTheViewsEdgeTakesAPlaceOnTheScreen) {
    // The number is the space between the view's left edge and the unit. In place 0 the plate
    // starts at anchor.x + 30 - width, so 40 pixels of room hold a plate of at most 70, while 600
    // hold one of up to 630.
    for (const int room : {40, 600}) {
        SCOPED_TRACE(room);
        view_.list.RemoveAll(true);
        MapUnitSnapshot snapshot = UnitSnapshot();
        snapshot.facing = 0;
        CKeldMapUnitData& unit = ShowUnit(snapshot);
        const platform::Point anchor = unit.GetScreenPoint();
        // The view is laid around the anchor, so the unit has to be shown first. It stays 1024 by
        // 768, with 300 pixels above the unit, so only the left side is tight.
        view_.view = {anchor.x - room, anchor.y - 300, anchor.x - room + 1024, anchor.y + 468};
        auto* plate = Make<CAnimeMapMessageData>();
        plate->Set(1, -1, 0, "hello", "Speaker", 4, {0, 0}, kUnitIndex + 250, 0);
        EXPECT_EQ(Play(plate, &table_, &view_), kAnimeDone);
        const std::vector<CVisualObject*> messages = view_.WithFlags(kTagLiveMessage);
        ASSERT_EQ(messages.size(), 1u);
        auto* message = dynamic_cast<CMapLiveMessageVO*>(messages[0]);
        ASSERT_NE(message, nullptr);
        DibRect shown{};
        ASSERT_EQ(message->GetPlateRect(&shown), 1);
        EXPECT_GE(shown.left, view_.view.left);
        EXPECT_GE(shown.top, view_.view.top);
        EXPECT_LE(shown.right, view_.view.right);
        EXPECT_LE(shown.bottom, view_.view.bottom);
        // With little room the plate only has to lie inside the view; which place it takes is left
        // open.
        if (room > 400) {
            EXPECT_EQ(message->GetPlacement(), 0);
        }
    }
    view_.view = {0, 0, 1024, 768};
}

// Both the kind and the sound number must allow it: a blink with sound -1 is silent, and so are
// kinds 0 and 3 with a valid sound. The sound belongs to no owner, hence the -1.
TEST_F(AnimeRecordTest, APointSoundsAtItsSquaresCentreForKindsOneAndTwo) {
    const CIntPoint square(4, 6);
    const CIntPoint centre = SquareToScreenCenter(square);
    const struct {
        int kind;
        int sound;
        std::vector<std::string> calls;
    } cases[] = {
        {kPointBlink, 2, {Line("PlaySoundAt", {2, centre.x, centre.y, -1, 0})}},
        {kPointSound, 9, {Line("PlaySoundAt", {9, centre.x, centre.y, -1, 0})}},
        {kPointBlink, -1, {}},
        {0, 2, {}},
        {3, 2, {}},
    };
    for (const auto& c : cases) {
        media.calls.clear();
        auto* point = Make<CAnimePointData>();
        point->Set(c.kind, square, c.sound);
        EXPECT_EQ(Play(point, &table_, &view_), kAnimeDone);
        EXPECT_EQ(media.calls, c.calls) << c.kind << " " << c.sound;
    }
}

// The list answers by position: a type for each record, a code for notifies alone, and -1 for an
// index on either side of the group. Asking it to show a record that isn't a message, or an index
// out of range, must open nothing.
TEST_F(AnimeRecordTest, TheZoomInGroupIsReadByTypeAndOnlyItsMessagesAreShown) {
    WindowLog log;
    std::vector<CAnimeData*> group;
    auto* message = Make<CAnimeMessageData>();
    message->Set("cry", "", -1, 0, 0, 0, "", -1);
    group.push_back(message);
    for (const int code : {kNotifyZoomInCue14, kNotifyZoomInEnd}) {
        auto* notify = Make<CAnimeNotifyData>();
        notify->Set(code, 0);
        group.push_back(notify);
    }
    group.push_back(Make<CAnimeUnitData>());

    AnimeZoomInRecordList list(group);
    EXPECT_EQ(list.GetCount(), 4);
    const int types[] = {kAnimeMessage, kAnimeNotify, kAnimeNotify, kAnimeUnit, -1};
    const int codes[] = {-1, kNotifyZoomInCue14, kNotifyZoomInEnd, -1, -1};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(list.GetRecordType(i), types[i]) << i;
        EXPECT_EQ(list.GetNotifyCode(i), codes[i]) << i;
    }
    EXPECT_EQ(list.GetRecordType(-1), -1);
    for (int i = -1; i < 5; ++i) {
        list.ShowMessage(i);
    }
    EXPECT_EQ(log.windows, std::vector<std::string>{"Narration [cry] 0 0 mode 0"});

    // The zoom-in record hands the group on; without a block it runs nothing.
    auto* zoom = Make<CAnimeZoomInData>();
    // Called directly and not through Play, since the record is still needed after Execute. The
    // result tells the caller that a zoom-in scene is to be run with the group.
    EXPECT_EQ(zoom->Execute(&table_, &view_), kAnimeZoomInGo);
    zoom->RunScene(group);
    // Still the one window from the list above, so running the scene without a block showed
    // nothing, not even the group's message.
    EXPECT_EQ(log.windows.size(), 1u);
    ZoomInSceneParams* params = zoom->MakeParams();
    ASSERT_NE(params, nullptr);
    EXPECT_EQ(params->sceneKind, -1);
    EXPECT_EQ(params->records, nullptr);
    // The block from MakeParams is read before this point and never freed by the test. The group's
    // records are deleted separately below, as neither the list nor the zoom-in record takes them
    // over.
    zoom->Delete();
    for (CAnimeData* record : group) {
        record->Delete();
    }
}

// A duel record starts with no script, and playing it then simply finishes. The second record is
// deleted without being played, so what it covers is the hand-over and release of the script, not
// a duel.
TEST_F(AnimeRecordTest, ADuelWithoutAScriptRunsNothingAndOneWithOneOwnsIt) {
    auto* none = Make<CAnimeIkkiData>();
    EXPECT_EQ(none->GetScene(), nullptr);
    EXPECT_EQ(Play(none, &table_, &view_), kAnimeDone);
    // The record frees its script when deleted (the leak checker sees it).
    auto* owned = Make<CAnimeIkkiData>();
    owned->SetScene(std::make_unique<IkkiParams>(0));
    EXPECT_NE(owned->GetScene(), nullptr);
    owned->Delete();
}

// The records accept a null controller: changes to the display table still happen, and the parts
// that would draw or sound are left out.
TEST_F(AnimeRecordTest, WithoutAViewTheRecordsStillKeepTheDisplayTableInStep) {
    auto* unit = Make<CAnimeUnitData>();
    unit->GetSnapshot() = UnitSnapshot();
    EXPECT_EQ(Play(unit, &table_, nullptr), kAnimeDone);
    CKeldMapUnitData& record = *MapDisplayTable::GetUnitData(kUnitIndex);
    EXPECT_TRUE(record.IsShown());
    EXPECT_EQ(record.GetStoredPosition(), UnitSnapshot().position);

    auto* march = Make<CAnimeIdouData>();
    march->Set(kUnitIndex, CIntPoint(600, 300), {0, 0, 0, 0, 0}, 1);
    EXPECT_EQ(Play(march, &table_, nullptr), kAnimeDone);
    EXPECT_EQ(record.GetSettledPosition(), CIntPoint(600, 300));

    auto* building = Make<CAnimeBuildingData>();
    building->GetSnapshot() = BuildingSnapshot();
    EXPECT_EQ(Play(building, &table_, nullptr), kAnimeDone);
    EXPECT_TRUE(MapDisplayTable::GetBuildingData(kBuildingNumber)->IsShown());

    auto* hide = Make<CAnimeHideUnitData>();
    // The second number names the building shown just above; the check that follows looks at the
    // unit alone.
    hide->SetActorNumbers(kUnitIndex + 250, kBuildingNumber);
    EXPECT_EQ(Play(hide, &table_, nullptr), kAnimeDone);
    EXPECT_FALSE(record.IsShown());

    auto* plate = Make<CAnimeMapMessageData>();
    plate->Set(0, -1, 0, "text", "name", 1, {10, 10}, -1, 0);
    EXPECT_EQ(Play(plate, &table_, nullptr), kAnimeDone);
    // The fixture's view was never passed in, so an object in its list or a logged call would mean
    // that a record had reached it by another way.
    EXPECT_TRUE(view_.list.GetObjects().empty());
    EXPECT_TRUE(media.calls.empty());
}

}  // namespace
