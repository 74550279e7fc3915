// The windows as the message API opens them, run to their end by the timer.

#include "ui/dialogs/narration_windows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/world/records/item_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/world_tables.h"
#include "tests/fixtures/small_world.h"
#include "tests/ui/narration_fixture.h"
#include "ui/dialogs/still_narration_dlg.h"

using narrationtest::Log;
using narrationtest::NarrationTest;

namespace {

class NarrationWindowsTest : public NarrationTest {
protected:
    // Finds the entry anywhere in log_, whatever else was logged around it, but only as a whole
    // string.
    bool Logged(const std::string& entry) const {
        return std::find(log_.begin(), log_.end(), entry) != log_.end();
    }
};

// The voice is played in the first run, so the missing ChangeBgm is due to the number 27 and not
// to a run that did nothing. Clearing log_ keeps that run's entries out of the second run's
// checks.
TEST_F(NarrationWindowsTest, TheMusicIsHandedOnUnlessItIs27) {
    SetSpeed(0);
    media_.changedMusicPlays = false;
    RunNarration("a", 3, 27);
    EXPECT_TRUE(Logged("PlayVoice 3"));
    EXPECT_FALSE(Logged("ChangeBgm 27 0"));
    log_.clear();
    RunNarration("a", 3, 6);
    EXPECT_TRUE(Logged("ChangeBgm 6 0"));
    EXPECT_TRUE(Logged("PlayBgm 9 1"));
}

// The whole log is compared, so the two messages may log nothing besides their sounds 7 and 8, in
// that order.
TEST_F(NarrationWindowsTest, SpeakersSpeakOnChannel0) {
    SetSpeed(0);
    RunNamedMessage("n", 2, "a", 7, 3, "f");
    RunPersonMessage("a", nullptr, 8, 0, 1);
    EXPECT_EQ(log_, (Log{"PlaySoundOnChannel 0 7 0", "PlaySoundOnChannel 0 8 0"}));
}

// A null person or item gives kind -1, which sets it apart from the stills of a real face or item.
TEST_F(NarrationWindowsTest, TheEventStillsAreTheFaceAndTheItemsPicture) {
    fixtures::SmallWorld world;
    CPersonData* person = world.AddPerson(4, kStatusOfficer);
    person->SetFace(33);
    const NarrationStill face = PersonFaceStill(person);
    EXPECT_EQ(face.picture, 33);
    EXPECT_EQ(face.kind, CStillNarrationDlg::kFaceA);
    EXPECT_EQ(PersonFaceStill(nullptr).kind, -1);
    EXPECT_EQ(ItemStill(nullptr).kind, -1);
    const NarrationStill item = ItemStill(GetItemData(0));
    EXPECT_EQ(item.kind, CStillNarrationDlg::kItemStill);
    EXPECT_EQ(item.picture, GetItemData(0)->GetValueC());
}

}  // namespace
