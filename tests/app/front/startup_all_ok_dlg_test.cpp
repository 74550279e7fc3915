// The confirmation before a new game under SDL's dummy driver: the player
// forces' names and faces in the world's order, the owner map from the
// world and the scenario's initial owners, the settings rows, and the two
// ways on with the start sound.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/front/startup_all_ok_dlg.h"
#include "game/world/records/city_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_state.h"
#include "game/world/records/person_data.h"
#include "game/world/records/scenario_info.h"
#include "tests/app/front_end_dlg_fixture.h"
#include "tests/fixtures/small_world.h"

using namespace frontendtest;
using modalsteps::Push;

namespace {

using AllOkDlg = CStartupAllOKDlg;

// Sounds asked of the media manager, as "channel:id:loop".
class SoundLog : public MediaLog {
public:
    void PlaySoundOnChannel(int channel, int id, int loop) override {
        // The request is only noted and not passed on to the base class, so a test can compare the
        // exact calls in order. Channel 0, sound 158 and loop 0 become "0:158:0".
        sounds.push_back(std::to_string(channel) + ":" + std::to_string(id) + ":" +
                         std::to_string(loop));
    }
    std::vector<std::string> sounds;
};

// Fixture that gives each test its own small world. Tests fill in forces, cities, scenario colours
// and options first, then queue steps and call RunStartupAllOKDlg, since the dialog shows what it
// finds in them.
class StartupAllOKDlgTest : public FrontEndDlgTest {
protected:
    void SetUp() override {
        FrontEndDlgTest::SetUp();
        world_ = std::make_unique<fixtures::SmallWorld>();
        // The owner map's marker for colour v is picture 3739 + v, so a marker's picture id gives
        // away the colour used.
        for (int v = 0; v < 10; ++v) {
            AddNumbered(3739 + v, 8, 8, v % 9 + 1);
        }
        AddNumbered(3735, 1024, 42, 4);
    }
    void TearDown() override {
        // The world goes before the base fixture is torn down, the reverse of the order in SetUp.
        world_.reset();
        FrontEndDlgTest::TearDown();
    }

    // Adds force i with person i + 1 as its ruler, so different forces get different rulers. The
    // player mark is only ever set here; for a computer force it stays as AddForce leaves it.
    CForceData* Force(int i, bool player, int colour) {
        CForceData* force = world_->AddForce(i, world_->AddPerson(i + 1, kStatusRuler));
        force->SetColour(colour);
        if (player) {
            force->SetPlayerControlled(true);
        }
        return force;
    }

    std::unique_ptr<fixtures::SmallWorld> world_;
    // Must come before useSounds_, which is built with a reference to it.
    SoundLog sounds_;
    platform::ScopedService<IMediaManager> useSounds_{sounds_};
    FiguresView view_;
    ViewDocument document_{&view_};
    ActiveDocument active_{&document_};
};

TEST(PaddedForceName, NamesBelowEightBytesAreCentredOnEight) {
    struct Case {
        const char* name;
        const char* shown;
    };
    // The padding goes in front only and is (9 - length) / 2 spaces, rounded down: 3 for "ab", 4
    // for "a" and 1 for "abcdefg". From eight bytes on the name stays as it is.
    for (const Case& c : {Case{"ab", "   ab"}, Case{"a", "    a"}, Case{"abcdefg", " abcdefg"},
                          Case{"abcdef", " abcdef"}, Case{"abcdefgh", "abcdefgh"},
                          Case{"abcdefghij", "abcdefghij"}, Case{"", "    "}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AllOkDlg::PaddedForceName(c.name), c.shown);
    }
}

TEST_F(StartupAllOKDlgTest, ShowsThePlayerForcesTheOwnersAndTheSettings) {
    CForceData* first = Force(3, true, 5);
    // A computer force numbered between no two player forces but below both: it must not be
    // counted or move the names of forces 3 and 7.
    Force(1, false, 6);
    CForceData* second = Force(7, true, 2);
    // City 0 belongs to the first force, whose colour 5 must win. City 1 exists without an owner
    // and so falls back to the scenario's colour 7.
    world_->AddBuilding(0, first, -1, 2, 2, 0);
    world_->AddBuilding(1, nullptr, -1, 5, 2, 0);
    GetScenarioInfo().cityColours[1] = 7;
    // 255 stands for no owner, so city 2 gets no marker.
    GetScenarioInfo().cityColours[2] = 255;
    GetScenarioInfo().cityColours[4] = 8;
    GetGameState().difficulty = 1;
    GetGameState().scenarioMode = 0;
    options_.Put(GameOption::kMessageSpeed, 2);
    options_.Put(GameOption::kGameReport, 1);
    // Music off and sound on give the last two rows different texts, so a mix-up between them
    // would show.
    options_.Put(GameOption::kPlayBGM, 0);
    options_.Put(GameOption::kPlaySound, 1);
    Push<AllOkDlg>([&](AllOkDlg& d) {
        // Both names are read by index below, so the count has to hold first.
        ASSERT_EQ(d.GetShownForceCount(), 2);
        EXPECT_EQ(d.GetShownForceName(0), AllOkDlg::PaddedForceName(first->NameText()));
        EXPECT_EQ(d.GetShownForceName(1), AllOkDlg::PaddedForceName(second->NameText()));
        struct Marker {
            int city;
            int picture;
        };
        // City 0 by its owner's colour, city 1 unowned by the scenario's
        // first owner; city 4 is no valid city and keeps the scenario's.
        for (const Marker& m : {Marker{0, 3739 + 5}, Marker{1, 3739 + 7}, Marker{4, 3739 + 8}}) {
            SCOPED_TRACE(m.city);
            ASSERT_NE(d.GetOwnerMap().GetMarker(m.city), nullptr);
            EXPECT_EQ(d.GetOwnerMap().GetMarker(m.city)->GetSprite()->GetPictureId(), m.picture);
        }
        EXPECT_EQ(d.GetOwnerMap().GetMarker(2), nullptr);
        // The first settings row's band, left of its title.
        EXPECT_EQ(ScreenPixel(10, 490), PicturePixel(3735, 64, 0, 474, 10, 490));
        // The texts are written as bytes because they are compared byte for byte. The loop below
        // indexes this list up to kSettingRows, so a new settings row needs an entry here too.
        const std::vector<std::string> expected = {"\xb0\xaa\xaf\xc5",
                                                   "\xa5\x76\xb9\xea",
                                                   "\xbc\xc8\xb0\xb1",
                                                   "\xad\x6e\xac\xf9",
                                                   "OFF",
                                                   "ON"};
        for (int row = 0; row < AllOkDlg::kSettingRows; ++row) {
            EXPECT_EQ(d.GetSettingText(row), expected[static_cast<std::size_t>(row)]) << row;
        }
        d.NotifyCommand(AllOkDlg::kBackId);
    });
    EXPECT_EQ(RunStartupAllOKDlg(), AllOkDlg::kBackResult);
    EXPECT_TRUE(sounds_.sounds.empty());
    EXPECT_EQ(view_.extras, (std::vector<int>{1, 0}));
}

// The map's extra part, and with it the last-added city's marker, shows
// when the force of state title 4 is the player's.
TEST_F(StartupAllOKDlgTest, TheMapsExtraPartFollowsThePlayersHoldOfTitleFour) {
    // The extra city has an owner colour in all three rounds, so a missing marker can only come
    // from the title or the player mark.
    GetScenarioInfo().cityColours[CStartupCityMap::kExtraCity] = 3;
    struct Case {
        int title;
        bool player;
        bool shown;
    };
    // Neither condition is enough alone: title 4 under a computer force and title 5 under the
    // player both leave the marker out.
    for (const Case& c : {Case{4, true, true}, Case{4, false, false}, Case{5, true, false}}) {
        SCOPED_TRACE(c.title * 10 + (c.player ? 1 : 0));
        CForceData* force = Force(2, c.player, 1);
        force->SetKokugouIndex(c.title);
        Push<AllOkDlg>([c](AllOkDlg& d) {
            EXPECT_EQ(d.GetOwnerMap().GetMarker(CStartupCityMap::kExtraCity) != nullptr, c.shown);
            d.NotifyCommand(AllOkDlg::kBackId);
        });
        EXPECT_EQ(RunStartupAllOKDlg(), AllOkDlg::kBackResult);
    }
}

TEST_F(StartupAllOKDlgTest, StartPlaysTheStartSoundOnEffectChannelZero) {
    Force(0, true, 1);
    struct Case {
        int command;
        int result;
        std::vector<std::string> sounds;
    };
    // Only the start command makes a sound; going back and closing leave the log empty.
    for (const Case& c : {Case{AllOkDlg::kStartId, 0, {"0:158:0"}}, Case{AllOkDlg::kBackId, 1, {}},
                          Case{CStartupDlg::kCloseId, -1, {}}}) {
        SCOPED_TRACE(c.command);
        // The log lives as long as the fixture, so without this the start sound of the first round
        // would still be there in the next two.
        sounds_.sounds.clear();
        Push<AllOkDlg>([c](AllOkDlg& d) { d.NotifyCommand(c.command); });
        EXPECT_EQ(RunStartupAllOKDlg(), c.result);
        EXPECT_EQ(sounds_.sounds, c.sounds);
    }
}

}  // namespace
