// The speaker's panel: where it stands, what it shows of the speaker, and
// its name and force label cut to their fields.

#include "ui/dialogs/bushou_message_dlg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/visual_object_list.h"
#include "game/world/records/force_data.h"
#include "game/world/records/person_data.h"
#include "tests/fixtures/small_world.h"
#include "tests/ui/narration_fixture.h"
#include "ui/pictures/motion_vo.h"

using namespace platform;
using narrationtest::Log;
using narrationtest::NarrationTest;

namespace {

// The two-byte suffix expected after a force's name in the label; the cases below join it to the
// name to build the expected text.
constexpr const char* kArmy = "\xad\x78";

// Gathers the objects whose sprite has the given picture number, in the order of the dialog's
// list. The test of the seven-piece strip counts on that order running from left to right.
std::vector<const CVisualObject*> ObjectsOfPicture(CKeldDlg& dialog, std::int32_t picture) {
    std::vector<const CVisualObject*> out;
    for (const CVisualObject* object : dialog.GetVisualObjectList()->GetObjects()) {
        if (object->GetSprite() != nullptr && object->GetSprite()->GetPictureId() == picture) {
            out.push_back(object);
        }
    }
    return out;
}

// Finds an object by the address of its sprite. Null means the dialog does not show that sprite at
// all, which the test of the force label uses as an answer.
const CVisualObject* ObjectShowing(CKeldDlg& dialog, const CDIB* sprite) {
    for (const CVisualObject* object : dialog.GetVisualObjectList()->GetObjects()) {
        if (object->GetSprite() == sprite) {
            return object;
        }
    }
    return nullptr;
}

// Packs x, y and layer into one value, so that a mismatch prints all three. A null object gives an
// empty vector, which fails the comparison without being dereferenced.
std::vector<int> Place(const CVisualObject* object) {
    return object != nullptr ? std::vector<int>{object->x_, object->y_, object->layer_}
                             : std::vector<int>{};
}

class BushouMessageTest : public NarrationTest {
protected:
    void SetUp() override {
        NarrationTest::SetUp();
        // The tags run from 1 to 4 (168 - 167 = 1). The width of 24 is also the step at which the
        // strip of picture 169 repeats.
        for (const int picture : {168, 169, 170, 171}) {
            AddNumbered(picture, 24, 16, picture - 167);
        }
    }
};

// Builds the panel once for each position code and checks every piece relative to the panel's
// corner, so the low and the high place share one set of offsets.
TEST_F(BushouMessageTest, PositionCode3InTheLowBitsStandsLow) {
    struct Case {
        int position;
        int top;
    };
    // The codes show how many bits count. 19 is 16 + 3 and 0x103 is 256 + 3, both with 3 in the
    // low four bits, and both stand low. 11 is 8 + 3: its low three bits are 3 as well, yet it
    // stands high, so the bit worth 8 has to be compared too.
    for (const Case c : {Case{3, 480}, Case{19, 480}, Case{0x103, 480}, Case{0, 260}, Case{2, 260},
                         Case{11, 260}, Case{13, 260}}) {
        SCOPED_TRACE(c.position);
        CBushouMessageDlg dialog(nullptr, 5, "a\nb\nc\nd", -1, c.position, "F");
        const DibRect& r = dialog.GetTextRect();
        // The rectangle is known before the window exists. Its width of 856 - 168 = 688 is centred
        // on a 1024-pixel screen: (1024 - 688) / 2 = 168.
        EXPECT_EQ((std::vector<int>{r.left, r.top, r.right, r.bottom}),
                  (std::vector<int>{168, c.top, 856, c.top + 248}));
        ASSERT_NE(dialog.Create(), 0);
        EXPECT_EQ(Place(ObjectsOfPicture(dialog, 168).at(0)), (std::vector<int>{168, c.top, 1}));
        const std::vector<const CVisualObject*> strip = ObjectsOfPicture(dialog, 169);
        ASSERT_EQ(strip.size(), 7u);
        // Seven pieces of 24 fill the gap exactly: from 376 they reach 376 + 7 * 24 = 544, where
        // picture 170 begins.
        for (int i = 0; i < 7; ++i) {
            EXPECT_EQ(Place(strip[static_cast<std::size_t>(i)]),
                      (std::vector<int>{168 + 376 + 24 * i, c.top + 72, 1}));
        }
        EXPECT_EQ(Place(ObjectsOfPicture(dialog, 170).at(0)),
                  (std::vector<int>{168 + 544, c.top + 72, 1}));
        EXPECT_EQ(Place(ObjectsOfPicture(dialog, 171).at(0)),
                  (std::vector<int>{168 + 328, c.top + 32, 1}));
        EXPECT_EQ(Place(ObjectShowing(dialog, &dialog.GetForceText())),
                  (std::vector<int>{168 + 340, c.top + 64, 2}));
        EXPECT_EQ(Place(ObjectShowing(dialog, &dialog.GetNameText())),
                  (std::vector<int>{168 + 236, c.top + 56, 2}));
        EXPECT_EQ(Place(ObjectShowing(dialog, &dialog.GetPageText())),
                  (std::vector<int>{168 + 264, c.top + 124, 2}));
        const CMotionVO* marker = nullptr;
        // The marker is found by its type, as no getter is used for it here. If several objects
        // had that type, the last one in the list would be taken.
        for (CVisualObject* object : dialog.GetVisualObjectList()->GetObjects()) {
            if (auto* motion = dynamic_cast<CMotionVO*>(object)) {
                marker = motion;
            }
        }
        ASSERT_NE(marker, nullptr);
        EXPECT_EQ(Place(marker), (std::vector<int>{168 + 464, c.top + 192, 3}));
        EXPECT_EQ(marker->GetPatternCount(), 14);
    }
}

// One ruler with a force and one empty person cover what the panel reads from a person, with the
// flag deciding whether the force is named.
TEST_F(BushouMessageTest, ThePersonGivesNameFaceAndForce) {
    fixtures::SmallWorld world;
    CPersonData* ruler = world.AddPerson(1, kStatusRuler);
    ruler->SetFamilyNameText("Ab");
    ruler->SetGivenNameText("Cd");
    ruler->SetFace(12);
    CForceData* force = world.AddForce(0, ruler);
    world.AddUnit(0, force, ruler, 1000, 3, 3);
    // These checks guard the setup: without a top force, or with an empty person that counted as
    // valid, the cases below would test something else.
    ASSERT_EQ(ruler->GetTopForce(), force);
    CPersonData* empty = world.AddPerson(2, kStatusEmpty);
    empty->SetFace(7);
    ASSERT_TRUE(IsValidData(force));
    ASSERT_FALSE(IsValidData(empty));
    struct Case {
        const char* what;
        const CPersonData* person;
        int flag;
        std::string name;
        std::string label;
        int face;
    };
    // The label needs both the flag and a valid person. A missing name becomes a single space and
    // not an empty string. The face is read even from a person that is not valid, hence 7, while
    // no person at all gives -1.
    const Case cases[] = {
        {"with the force", ruler, 1, "AbCd", force->NameText() + kArmy, 12},
        {"without", ruler, 0, "AbCd", "", 12},
        {"a person that is not valid", empty, 1, " ", "", 7},
        {"no person", nullptr, 1, " ", "", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CBushouMessageDlg dialog(c.person, "text", -1, 0, c.flag);
        EXPECT_EQ(dialog.GetName(), c.name);
        EXPECT_EQ(dialog.GetForceLabel(), c.label);
        EXPECT_EQ(dialog.GetFace(), c.face);
        ASSERT_NE(dialog.Create(), 0);
        // The badge and the label show only with a label.
        EXPECT_EQ(ObjectsOfPicture(dialog, 171).size(), c.label.empty() ? 0u : 1u);
        // Without a label the text object is absent from the list, not merely blank.
        EXPECT_EQ(ObjectShowing(dialog, &dialog.GetForceText()) != nullptr, !c.label.empty());
    }
}

// Exercises the constructor that takes the name and the force as plain strings, where over-long
// input has to be cut without splitting a double-byte character.
TEST_F(BushouMessageTest, NameAndForceLabelAreCutToTheirFieldsWhole) {
    struct Case {
        const char* what;
        const char* name;
        const char* force;
        std::string shownName;
        std::string label;
    };
    // "a" and double-byte characters: bytes 20 and 22 are lead bytes.
    std::string wide = "a";
    // One letter and twelve pairs make 25 bytes, longer than either field. The odd start puts a
    // lead byte on the last place of each field, so that byte is dropped: 20 leaves 19 and 22
    // leaves 21.
    for (int i = 0; i < 12; ++i) {
        wide += "\xa4\xa4";
    }
    // In the third case 21 letters and the two-byte suffix would need 23 bytes. One byte of the 22
    // is still free, but half a suffix may not be shown, so the label ends after the letters. With
    // no force name, null or empty, the suffix is left out as well.
    const Case cases[] = {
        {"long", wide.c_str(), wide.c_str(), wide.substr(0, 19), wide.substr(0, 21)},
        {"fits", "abc", "xyz", "abc", std::string("xyz") + kArmy},
        {"the suffix goes whole", "n", "abcdefghijklmnopqrstu", "n", "abcdefghijklmnopqrstu"},
        {"none", nullptr, nullptr, " ", ""},
        {"empty", "", "", " ", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CBushouMessageDlg dialog(c.name, 3, "text", -1, 0, c.force);
        EXPECT_EQ(dialog.GetName(), c.shownName);
        EXPECT_EQ(dialog.GetForceLabel(), c.label);
    }
}

// Sound numbers 0 to 164 are played and those on either side, -1 and 165, are not. The log is
// compared as a whole, so a second play or any other logged call would fail the test too.
TEST_F(BushouMessageTest, TheVoicePlaysOnceOnChannel0AndNoMusicChanges) {
    for (const int sound : {0, 164, 165, -1}) {
        SCOPED_TRACE(sound);
        // The log belongs to the fixture and is shared by the four passes; clearing it leaves the
        // calls of this pass alone.
        log_.clear();
        CBushouMessageDlg dialog(nullptr, 3, "a", sound, 0, nullptr);
        ASSERT_NE(dialog.Create(), 0);
        Send(dialog, WM_KEYDOWN, VK_RETURN, 1);
        // A key release carries bits 30 and 31 set, for a key that was down and is now going up,
        // with a repeat count of 1 in the low bits. One Enter closes the panel, as the text has a
        // single page.
        Send(dialog, WM_KEYUP, VK_RETURN, static_cast<LPARAM>(0xC0000001u));
        EXPECT_EQ(dialog.GetSafeHwnd(), 0u);
        EXPECT_EQ(dialog.GetMusic(), 27);
        EXPECT_EQ(log_, sound >= 0 && sound <= 164
                            ? Log{"PlaySoundOnChannel 0 " + std::to_string(sound) + " 0"}
                            : Log{});
    }
}

}  // namespace
