// The player's side of the world's rules when no screen is up, and the
// recorder that tests install in its place.
#include <gtest/gtest.h>

#include "game/world/forces/data_dialogs.h"
#include "game/world/forces/order_dialogs.h"
#include "game/world/records/data_list.h"
#include "game/world/records/person_data.h"
#include "game/world/records/world_messages.h"
#include "tests/fixtures/world_recorder.h"

namespace {

TEST(WorldServices, HeadlessAnswersChangeNothing) {
    EXPECT_FALSE(WorldMessages().AskYesNo({6066}, kMessagePosition));
    EXPECT_EQ(WorldMessages().RunSelectDlg({"a", "b"}, {9055}, 0), 0);
    CPersonData person;
    // picked starts on a real person, so the check below can tell a pointer left alone from one
    // cleared by the refused pick.
    CPersonData* picked = &person;
    CKeldDataList list;
    list.AddTail(&person);
    EXPECT_FALSE(DataDialogs().PickPerson(picked, list, 7090, 2));
    EXPECT_EQ(picked, &person);
    // The selection starts with one row so that the empty list afterwards means something: a
    // dialog that is not run still clears the caller's selection.
    CKeldDataList selection;
    selection.AddTail(&person);
    EXPECT_EQ(DataDialogs().RunKokugouListDlg(list, kSelectOneRow, 8166, selection), kDialogNotRun);
    EXPECT_TRUE(selection.IsEmpty());
    EXPECT_EQ(OrderDialogs().RunHoryoShoguuDlg(&person), kDialogNotRun);
}

TEST(WorldServices, RecorderAnswersInTurnAndLeavesWithItsScope) {
    CPersonData a;
    CPersonData b;
    {
        fixtures::WorldRecorder recorder;
        recorder.yesNo = {true};
        // A scripted null acts as a refused pick: the second PickPerson returns false, while the
        // first returns true and moves picked from a to b.
        recorder.picks = {&b, nullptr};
        CKeldDataList list;
        CPersonData* picked = &a;
        EXPECT_TRUE(DataDialogs().PickPerson(picked, list, 7090, 2));
        EXPECT_EQ(picked, &b);
        EXPECT_FALSE(DataDialogs().PickPerson(picked, list, 7090, 2));
        EXPECT_TRUE(WorldMessages().AskYesNo({6066}, 5));
        EXPECT_FALSE(WorldMessages().AskYesNo({6066}, 5));  // script used up
        WorldMessages().ShowNarrationOrQueue({7102, {&a, &b}, {300, 400}}, {9725, {&b}}, kNewsEntry,
                                             nullptr, &b, kMessagePosition, kDefaultStyle);
        // Ids holds one entry per call in call order, with the refused pick and the unscripted
        // answer included. The narration passes two messages but adds a single entry under the
        // first one's id, 7102; the second one's id is kept in listId, while numbers and records
        // come from the first.
        EXPECT_EQ(recorder.Ids(), (std::vector<uint32_t>{7090, 7090, 6066, 6066, 7102}));
        const fixtures::WorldCall& pair = recorder.calls.back();
        EXPECT_EQ(pair.listId, 9725u);
        EXPECT_EQ(pair.numbers, (std::vector<int>{300, 400}));
        EXPECT_EQ(pair.records, (std::vector<const CGameData*>{&a, &b}));
    }
    EXPECT_FALSE(WorldMessages().AskYesNo({6066}, 5));
}

}  // namespace
