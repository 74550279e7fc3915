// The duel scene run modally on SDL's dummy video driver under a fake clock
// (each pass of the modal loop sleeps one millisecond), over picture and
// palette archives written into a scratch data folder, with the game's
// random stream seeded and a media manager that notes what it was asked.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Library/KelCalc/KelCalc.h"
#include "framework/back_buffer.h"
#include "framework/picture_bank.h"
#include "framework/virtual_window.h"
#include "game/flow/process/ikki_params.h"
#include "game/messages/message_engine.h"
#include "game/world/files/media_manager_service.h"
#include "game/world/files/scenario_file.h"
#include "platform/clock.h"
#include "platform/service.h"
#include "scenes/duel/ikki_dlg.h"
#include "scenes/duel/ikki_message_dlg.h"
#include "scenes/effects/dynamic_effect_vo.h"
#include "tests/fixtures/message_assembler.h"
#include "tests/fixtures/pack_writer.h"
#include "tests/fixtures/picture_archive_writer.h"
#include "tests/fixtures/scratch_folder.h"
#include "tests/ui/keld_dlg_fixture.h"

namespace {

// A channel and sound number kept together as one request. The defaulted comparison matches both
// members, so the right sound on the wrong channel counts as a different request.
struct ChannelSound {
    int channel;
    int sound;
    bool operator==(const ChannelSound&) const = default;
};

// Stands in for the game's media manager and keeps two records. The list of pairs answers whether
// a sound was asked for on a channel, and the list of strings keeps the order of the calls. The
// load, save, restore and free calls report success, so the scene goes on as if sound worked.
class MediaLog : public CNullMediaManager {
public:
    void PlaySoundOnChannel(int channel, int id, int) override {
        played.push_back({channel, id});
        calls.push_back("play " + std::to_string(id));
    }
    bool SaveSoundState(CSoundSnapshot* snapshot) override {
        // A marker value for the scene to hand back later. "restore 7" in the call list then shows
        // that the snapshot restored is the one that was filled here, not a fresh one.
        snapshot->valid = 7;
        calls.push_back("save");
        return true;
    }
    bool RestoreSoundState(const CSoundSnapshot& snapshot) override {
        calls.push_back("restore " + std::to_string(snapshot.valid));
        return true;
    }
    bool LoadEffects(const int*, int count) override {
        calls.push_back("load " + std::to_string(count));
        return true;
    }
    bool FreeEffects() override {
        calls.push_back("free");
        return true;
    }
    void PlayAmbientLoop(int id, int) override { calls.push_back("ambient " + std::to_string(id)); }
    void StopAmbientLoop(int) override { calls.push_back("ambient off"); }

    // Looks through all requests since the list was last cleared, whatever their order. A test
    // that runs several scenes clears the list before each run, or an earlier scene's sound would
    // satisfy a later check.
    bool Played(int channel, int sound) const {
        for (const ChannelSound& s : played) {
            if (s == ChannelSound{channel, sound}) {
                return true;
            }
        }
        return false;
    }
    std::vector<ChannelSound> played;
    std::vector<std::string> calls;
};

// Message 1 reads one line; message 2 two lines.
constexpr std::uint32_t kOneLine = 1;

// The scene with what a test looks at, taken each frame; a run that does
// not end by itself is ended after a long while so that it fails its test.
class Probe : public CIkkiDlg {
public:
    using CIkkiDlg::CIkkiDlg;

    // Runs the real frame first and then samples the scene, so the records show the state the
    // frame left behind. The phase is read on both sides of the call, which dates the change to
    // phase 4 with the time of the very frame that made it.
    void OnFrame() override {
        const int phaseBefore = GetPhase();
        CIkkiDlg::OnFrame();
        const std::uint32_t now = platform::timeGetTime();
        if (GetPhase() == 4 && phaseBefore != 4) {
            phaseFourAt = now;
        }
        // Each sequence once: it is gone for a frame at least before the
        // next one starts.
        const CDynamicEffectVO* sequence = GetSequence();
        if (sequence != nullptr && sequence != lastSequence) {
            effects.push_back(sequence->GetEffect());
        }
        // Set to null as well when no sequence is running, so that a later sequence is counted
        // even if it happens to be allocated at the address of the one before.
        lastSequence = sequence;
        for (int side = 0; side < 2; ++side) {
            if (CIkkiUnitVO* duelist = GetDuelist(side)) {
                auto& seen = actions[side];
                // Notes an action only when it differs from the last one noted, so a stand lasting
                // hundreds of frames is one entry. The list runs on over all duelists of a side,
                // and frames without a duelist add nothing.
                if (seen.empty() || seen.back() != duelist->GetAction()) {
                    seen.push_back(duelist->GetAction());
                }
            }
        }
        for (int side = 0; side < 2; ++side) {
            CIkkiUnitVO* duelist = GetDuelist(side);
            // A missing duelist counts as not gliding and not fading. A stretch is therefore
            // closed and recorded even if the figure is removed in the frame that ends it.
            Track(duelist != nullptr && duelist->IsGliding(), now, &walkFrom[side], &walks);
            Track(duelist != nullptr && duelist->IsFading(), now, &fadeFrom[side], &fades);
            if (duelist != nullptr) {
                heights[side] = duelist->GetSprite()->GetHeight();
            }
            warColors[side] = GetPanel(side).GetWarText().GetDefaultColor();
        }
        // Height 0 means not taken yet, so the values come from the first frame of phase 3 and
        // stay. The heights and colours above go on being overwritten and end up holding those of
        // the last frame.
        if (GetPhase() == 3 && scriptHeights[0] == 0) {
            scriptHeights[0] = heights[0];
            scriptHeights[1] = heights[1];
            scriptWarColors[0] = warColors[0];
            scriptWarColors[1] = warColors[1];
        }
        // Once set, the flag stays set, so a window that shows itself for even one sampled frame
        // is caught. A zero handle means that the test watches nothing.
        if (watched != 0 && VwIsWindowVisible(watched) != 0) {
            watchedShown = true;
        }
        stamina[0] = GetPanel(0).Stamina();
        stamina[1] = GetPanel(1).Stamina();
        // Stops a scene that hangs. The count is then 20001, which fails the check that frames are
        // below the limit, so the stop cannot pass for a normal end.
        if (++frames > kFrameLimit) {
            EndModalLoop(2);
        }
    }
    // Runs the speech with the guarded dialog below in its own modal loop, nested in the scene's
    // frame. It returns once the speech has closed, so the clock difference is the full time on
    // screen. The page count is read while the dialog object still exists.
    void RunSpeech(const std::string& text, int side) override {
        const std::uint32_t start = platform::timeGetTime();
        Speech speech(text, side, this);
        static_cast<void>(speech.DoModal());
        speeches.push_back({platform::timeGetTime() - start, speech.GetSpeechPageCount()});
    }

    // Lets a test decide whether the button counts as held, without sending any input. The flag
    // has to be set before the modal loop starts if it is to cover the whole run.
    bool IsHeld() const override { return held; }

    // Notes how long each stretch of |on| lasted.
    static void Track(bool on, std::uint32_t now, std::uint32_t* from,
                      std::vector<std::uint32_t>* stretches) {
        // Zero in the start time means that no stretch is open, which works because the fake clock
        // starts at 100000. On at 100500 and off at 102700 records 2200. A stretch still open when
        // the scene ends is not recorded.
        if (on && *from == 0) {
            *from = now;
        } else if (!on && *from != 0) {
            stretches->push_back(now - *from);
            *from = 0;
        }
    }

    struct SpeechRun {
        std::uint32_t ms;
        int pages;
    };
    // A speech that never closes is ended after a long while.
    class Speech : public CIkkiMessageDlg {
    public:
        using CIkkiMessageDlg::CIkkiMessageDlg;
        void OnIdle() override {
            // Keeps a speech that never closes from hanging the run. The scene's own frame limit
            // cannot help here, because the frame that opened the speech does not return until the
            // speech is over.
            if (++idles > 60000) {
                EndModalLoop(2);
            }
            CIkkiMessageDlg::OnIdle();
        }
        int idles = 0;
    };

    static constexpr int kFrameLimit = 20000;
    int frames = 0;
    std::uint32_t phaseFourAt = 0;
    std::vector<int> effects;
    const CDynamicEffectVO* lastSequence = nullptr;
    std::vector<int> actions[2];
    int stamina[2] = {0, 0};
    std::vector<SpeechRun> speeches;
    bool held = false;
    std::uint32_t walkFrom[2] = {0, 0};
    std::uint32_t fadeFrom[2] = {0, 0};
    std::vector<std::uint32_t> walks;
    std::vector<std::uint32_t> fades;
    // The duelists' picture heights and the panels' war-ability colours,
    // when the script begins and at the last frame.
    int scriptHeights[2] = {0, 0};
    int scriptWarColors[2] = {0, 0};
    int heights[2] = {0, 0};
    int warColors[2] = {0, 0};
    platform::Hwnd watched = 0;
    bool watchedShown = false;
};

// Gives each test its own data folder, message archive, clock, media record and random seed, and
// puts back the process-wide settings afterwards. Tests build a script, run it through a probe and
// then read what the probe and the media record noted.
class IkkiSceneTest : public keldtest::KeldDlgTest {
protected:
    void SetUp() override {
        KeldDlgTest::SetUp();
        // Remembered before the scratch folder is installed, because the installed folder is
        // shared by the whole process and has to be put back for the tests that follow.
        previousFolder_ = GetInstalledDataFolder();
        // Fields 0-8 of 96 x 64, every other picture 64 x 16 (8 cells) but
        // the duelists' second set (60-79), 64 x 32.
        std::vector<fixtures::ArchivePicture> pictures;
        for (int i = 0; i < 80; ++i) {
            // The picture's index is its pattern seed, so the pictures differ in content, and a
            // pixel read from the scene tells which field picture was drawn.
            const auto seed = static_cast<std::uint8_t>(i);
            pictures.push_back(i < 9    ? fixtures::PatternPicture(96, 64, seed)
                               : i < 60 ? fixtures::PatternPicture(64, 16, seed)
                                        : fixtures::PatternPicture(64, 32, seed));
        }
        std::vector<fixtures::ArchivePalette> palettes;
        for (int i = 0; i < 19; ++i) {
            // The largest seed is 10 x 18 = 180, which still fits the eight-bit argument.
            palettes.push_back(fixtures::GradePalette(static_cast<std::uint8_t>(10 * i)));
        }
        ASSERT_TRUE(fixtures::WriteArchiveFile(data_ / "G_Ikki.qv",
                                               fixtures::MakeIndexedArchive(pictures)));
        ASSERT_TRUE(fixtures::WriteArchiveFile(data_ / "P_Ikki.qv",
                                               fixtures::MakePaletteSection(palettes)));
        SetInstalledDataFolder(data_.path());

        std::vector<fixtures::MessageCode> messages(3);
        messages[0].Text("none").End();
        messages[1].Text("Have at you!").End();
        messages[2].Text("first").End();
        fixtures::WriteBytes((data_ / "texts.qv").string(),
                             fixtures::BuildMessageArchive(messages));
        engine_ = std::make_unique<CMessageEngine>((data_ / "texts.qv").string().c_str());
        ASSERT_EQ(engine_->Open(0, 100, 0x40000), 1);
        engines_ = std::make_unique<ScopedMessageEngines>(engine_.get(), nullptr);
        // The current random state is kept for TearDown, then a fixed seed is set so that whatever
        // the scene draws at random comes out the same in each run.
        seed_ = game_grand();
        game_srand(4321);
    }
    void TearDown() override {
        game_srand(seed_);
        // The scoped registration was given a raw pointer to the engine, so it has to go first.
        // The other order would leave a registered engine that is already destroyed.
        engines_.reset();
        engine_.reset();
        SetInstalledDataFolder(previousFolder_);
        KeldDlgTest::TearDown();
    }

    // Two duelists of 100 stamina facing each other, a bout started.
    static std::unique_ptr<IkkiParams> Script(int playerSide = 0, int mounted0 = 0,
                                              int mounted1 = 0) {
        // Both duelists are added before the bout start, so a blow appended by the caller finds a
        // target. The mounted values travel as the fifth argument of AddAction, and the closing
        // 100 is the stamina. Callers append strikes, speeches or further duelists to the script
        // they get back, and the scene plays them in that order.
        auto params = std::make_unique<IkkiParams>(1);
        params->SetParams(1, playerSide, 2, 0, 3, 0, -1, 1, -1);
        params->AddAction(0, 5, "A", 80, mounted0, 0, 100);
        params->AddAction(1, 6, "B", 70, mounted1, 0, 100);
        params->AddBoutStart();
        return params;
    }

    // Blocks until the scene has ended, then hands over the probe with its samples. The scene
    // object lives as long as the probe, so a test that checks what the destructor does has to
    // reset the probe first.
    std::unique_ptr<Probe> Run(const IkkiParams& params) {
        auto probe = std::make_unique<Probe>(&params);
        probe->DoModal();
        EXPECT_LT(probe->frames, Probe::kFrameLimit) << "the scene did not end";
        return probe;
    }

    // Starts well above zero because the probe uses time 0 for "not yet". The clock and the media
    // record are each declared before the scoped service that refers to them. Members are
    // destroyed in reverse order, so each service is withdrawn before its object goes.
    platform::FakeClock clock_{100000};
    platform::ScopedService<platform::Clock> clockUse_{clock_};
    MediaLog media_;
    platform::ScopedService<IMediaManager> mediaUse_{media_};
    fixtures::ScratchFolder data_;
    std::filesystem::path previousFolder_;
    std::unique_ptr<CMessageEngine> engine_;
    std::unique_ptr<ScopedMessageEngines> engines_;
    int seed_ = 0;
};

// Result 0 with damage 0 is the miss. Both sides take a turn as striker, since the sound's channel
// is the striker's side plus one: side 0 swings on channel 1, side 1 on channel 2.
TEST_F(IkkiSceneTest, AMissIsASwingWithItsSoundAndAParryAndCostsNoStamina) {
    for (int striker : {0, 1}) {
        auto params = Script();
        params->AddStrike(striker, 0, 0, -1, 0);
        media_.played.clear();
        const auto probe = Run(*params);
        const int target = 1 - striker;
        EXPECT_TRUE(media_.Played(striker + 1, 148)) << striker;
        EXPECT_EQ(probe->stamina[0], 100);
        EXPECT_EQ(probe->stamina[1], 100);
        // The target parries the blow, and nobody reels or falls.
        const std::vector<int>& seen = probe->actions[target];
        EXPECT_NE(std::find(seen.begin(), seen.end(), kIkkiParry), seen.end()) << striker;
        for (int side = 0; side < 2; ++side) {
            for (int action : probe->actions[side]) {
                EXPECT_NE(action, kIkkiReel);
                EXPECT_NE(action, kIkkiFall);
            }
        }
    }
}

// The sequence needs three hits by one striker without a miss of his between them, and a target
// with less stamina than the striker. Four hits play it twice, for hits 1 to 3 and again for hits
// 2 to 4. In "target not behind" both sides stand at 70 after the last blow, and a tie is not
// behind. In "counted per striker" the blow from side 1 does not break side 0's run, which ends at
// 95 against 70.
TEST_F(IkkiSceneTest, ThreeHitsInARowThatLeaveTheTargetBehindPlayTheTripleHitSequence) {
    struct Blow {
        int striker;
        int result;
        int damage;
    };
    const struct {
        const char* name;
        std::vector<Blow> blows;
        int sequences;
    } cases[] = {
        {"three hits", {{0, 1, 10}, {0, 1, 10}, {0, 1, 10}}, 1},
        {"four hits", {{0, 1, 10}, {0, 1, 10}, {0, 1, 10}, {0, 1, 10}}, 2},
        {"a miss between", {{0, 1, 10}, {0, 1, 10}, {0, 0, 0}, {0, 1, 10}}, 0},
        {"target not behind", {{1, 1, 30}, {0, 1, 10}, {0, 1, 10}, {0, 1, 10}}, 0},
        {"counted per striker", {{0, 1, 10}, {1, 1, 5}, {0, 1, 10}, {0, 1, 10}}, 1},
    };
    for (const auto& c : cases) {
        // Nobody falls: only the triple hit plays sequence 27.
        auto params = Script();
        for (const Blow& b : c.blows) {
            params->AddStrike(b.striker, b.result, b.damage, -1, 0);
        }
        const auto probe = Run(*params);
        // Counts number 27 alone, so any other sequence the scene may show does not disturb the
        // result.
        const int triples =
            static_cast<int>(std::count(probe->effects.begin(), probe->effects.end(), 27));
        EXPECT_EQ(triples, c.sequences) << c.name;
    }
}

// Side 0 drops from 100 to 70, then fells its opponent. The second duelist of side 1 brings it 20,
// hence 90, while side 1 starts afresh at 100. The shown counts confirm that only side 1 has
// changed its duelist.
TEST_F(IkkiSceneTest, ASidesSecondDuelistRaisesTheOtherSidesGaugeByTwenty) {
    auto params = Script();
    params->AddStrike(1, 1, 30, -1, 0);
    params->AddStrike(0, 1, 100, -1, 0);
    params->AddAction(1, 7, "C", 60, 0, 0, 100);
    const auto probe = Run(*params);
    EXPECT_EQ(probe->stamina[0], 90);
    EXPECT_EQ(probe->stamina[1], 100);
    EXPECT_EQ(probe->GetPanel(1).GetShownCount(), 2);
    EXPECT_EQ(probe->GetPanel(0).GetShownCount(), 1);

    // A side's first duelist raises nothing, even one that enters after a
    // blow has left the other side short.
    IkkiParams first(1);
    first.SetParams(1, 0, 2, 0, 3, 0, -1, 1, -1);
    first.AddAction(0, 5, "A", 80, 0, 0, 100);
    first.AddBoutStart();
    first.AddStrike(1, 1, 30, -1, 0);
    first.AddAction(1, 6, "B", 70, 0, 0, 100);
    const auto alone = Run(first);
    EXPECT_EQ(alone->stamina[0], 70);
    EXPECT_EQ(alone->stamina[1], 100);
}

// Sound 146 goes to the winner's channel, unless the beaten side is the player's; then 147 goes to
// the loser's channel. With player side 1 and striker 0, side 1 has lost, so 147 is expected on
// channel 2. Player side 2 matches neither duelist and gives the winner's sound.
TEST_F(IkkiSceneTest, TheVictorySoundIsTheWinnersUnlessTheLoserIsThePlayerSide) {
    const struct {
        int playerSide;
        int striker;
        ChannelSound sound;
    } cases[] = {
        {0, 0, {1, 146}}, {1, 0, {2, 147}}, {2, 0, {1, 146}},
        {0, 1, {1, 147}}, {1, 1, {2, 146}}, {2, 1, {2, 146}},
    };
    for (const auto& c : cases) {
        auto params = Script(c.playerSide);
        params->AddStrike(c.striker, 1, 100, -1, 0);
        media_.played.clear();
        const auto probe = Run(*params);
        EXPECT_TRUE(media_.Played(c.sound.channel, c.sound.sound))
            << "player side " << c.playerSide << " striker " << c.striker;
        // The sound of the opposite outcome, which must be absent. If striker 0 wins with 146 on
        // channel 1, the other is 147 on channel 2 - 0 = 2; if 147 was expected, the other is 146
        // on the striker's channel.
        const ChannelSound other{c.sound.sound == 146 ? 2 - c.striker : c.striker + 1,
                                 c.sound.sound == 146 ? 147 : 146};
        EXPECT_FALSE(media_.Played(other.channel, other.sound));
        EXPECT_TRUE(media_.Played(c.striker + 1, 145)) << "the fatal blow";
        EXPECT_EQ(probe->actions[1 - c.striker].back(), kIkkiFall);
    }
}

// Result 3 is the critical hit. The four rows fit 19 + 4 x striker + 2 x mounted0 + mounted1:
// striker 1 with only side 0 mounted gives 19 + 4 + 2 = 25, and striker 0 with both mounted gives
// 22.
TEST_F(IkkiSceneTest, ACriticalHitPlaysTheSequenceOfTheStrikerAndTheMountedSides) {
    const struct {
        int striker;
        int mounted0;
        int mounted1;
        int effect;
    } cases[] = {
        {1, 1, 0, 25},
        {0, 0, 0, 19},
        {0, 1, 1, 22},
        {1, 0, 1, 24},
    };
    for (const auto& c : cases) {
        auto params = Script(0, c.mounted0, c.mounted1);
        params->AddStrike(c.striker, 3, 20, -1, 0);
        const auto probe = Run(*params);
        // Has to stop the test here, since taking the front of an empty vector is undefined.
        ASSERT_FALSE(probe->effects.empty()) << c.striker;
        EXPECT_EQ(probe->effects.front(), c.effect) << c.striker << c.mounted0 << c.mounted1;
        EXPECT_EQ(probe->stamina[1 - c.striker], 80);
    }
}

// A fifth value of 1 selects the pictures 32 high instead of 16, and a health class of 1 or 2
// turns the war ability from colour 7 to colour 2. The script then replaces side 1's duelist, so
// the last-frame values show whether set and colour follow the new duelist. In the first row side
// 1 goes from colour 2 back to 7 because "C" has class 0.
TEST_F(IkkiSceneTest, TheFifthValueTakesTheSecondFigureSetAndTheHealthClassTheHighlight) {
    const struct {
        int fifth[2];
        int health[2];
        int nextFifth;  // of side 1's second duelist
        int heights[2];
        int colors[2];
        int nextHeight;
    } cases[] = {
        {{1, 0}, {0, 2}, 0, {32, 16}, {7, 2}, 16},
        {{0, 1}, {1, 0}, 0, {16, 32}, {2, 7}, 16},
        {{0, 0}, {0, 0}, 1, {16, 16}, {7, 7}, 32},
    };
    for (const auto& c : cases) {
        IkkiParams params(1);
        params.SetParams(1, 0, 2, 0, 3, 0, -1, 1, -1);
        params.AddAction(0, 5, "A", 80, c.fifth[0], c.health[0], 100);
        params.AddAction(1, 6, "B", 70, c.fifth[1], c.health[1], 100);
        params.AddBoutStart();
        params.AddStrike(0, 1, 100, -1, 0);
        params.AddAction(1, 7, "C", 60, c.nextFifth, 0, 100);
        // A blow that leaves its target's war ability highlighted.
        params.AddStrike(1, 1, 10, 33, 1);
        const auto probe = Run(params);
        const std::string name =
            std::to_string(c.fifth[0]) + std::to_string(c.fifth[1]) + std::to_string(c.nextFifth);
        EXPECT_EQ(probe->scriptHeights[0], c.heights[0]) << name;
        EXPECT_EQ(probe->scriptHeights[1], c.heights[1]) << name;
        EXPECT_EQ(probe->scriptWarColors[0], c.colors[0]) << name;
        EXPECT_EQ(probe->scriptWarColors[1], c.colors[1]) << name;
        EXPECT_EQ(probe->heights[0], c.heights[0]) << name;
        EXPECT_EQ(probe->heights[1], c.nextHeight) << name;
        EXPECT_EQ(probe->warColors[0], 2) << name;
        EXPECT_EQ(probe->warColors[1], 7) << name;
    }
}

// The same script runs twice, with and without the button. Held, the walk takes half the time and
// the closing wait vanishes, while the fades stay at one second and the speech at three. The upper
// bounds leave some room because times are sampled once a frame.
TEST_F(IkkiSceneTest, AHeldButtonShortensWaitsAndWalksButNotSpeechesOrFades) {
    const struct {
        bool held;
        std::uint32_t walk;
        std::uint32_t closing;
    } cases[] = {{false, 2200, 1000}, {true, 1100, 0}};
    for (const auto& c : cases) {
        auto params = Script();
        params->AddSpeech(0, {kOneLine});
        params->AddStrike(0, 1, 100, -1, 0);
        // Side 1's fallen duelist fades out, the next fades in.
        params->AddAction(1, 7, "C", 60, 0, 0, 100);
        // Made directly instead of through the shared runner, because the held flag must be set
        // between construction and the modal loop.
        auto probe = std::make_unique<Probe>(params.get());
        probe->held = c.held;
        probe->DoModal();
        ASSERT_LT(probe->frames, Probe::kFrameLimit) << c.held;
        // The fake clock stands still once the loop has returned, so reading it here gives the
        // moment the scene closed.
        const std::uint32_t closing = platform::timeGetTime() - probe->phaseFourAt;
        EXPECT_GE(closing, c.closing) << c.held;
        EXPECT_LT(closing, c.closing + 100) << c.held;
        ASSERT_EQ(probe->walks.size(), 2u) << c.held;
        for (std::uint32_t walk : probe->walks) {
            EXPECT_GT(walk, c.walk - 100) << c.held;
            EXPECT_LT(walk, c.walk + 100) << c.held;
        }
        ASSERT_EQ(probe->fades.size(), 2u) << c.held;
        for (std::uint32_t fade : probe->fades) {
            EXPECT_GE(fade, 1000u) << c.held;
            EXPECT_LT(fade, 1150u) << c.held;
        }
        ASSERT_EQ(probe->speeches.size(), 1u) << c.held;
        EXPECT_GE(probe->speeches[0].ms, 3000u) << c.held;
        EXPECT_LT(probe->speeches[0].ms, 3200u) << c.held;
    }
}

TEST_F(IkkiSceneTest, AOneLineSpeechClosesAfterThreeSecondsAndTheDuelGoesOn) {
    auto params = Script();
    params->AddSpeech(0, {kOneLine});
    params->AddStrike(0, 1, 100, -1, 0);
    const auto probe = Run(*params);
    ASSERT_EQ(probe->speeches.size(), 1u);
    EXPECT_EQ(probe->speeches[0].pages, 1);
    EXPECT_GE(probe->speeches[0].ms, 3000u);
    EXPECT_LT(probe->speeches[0].ms, 3200u);
    // The fall comes from a strike placed after the speech in the script, so it shows that the
    // scene resumed once the nested loop had ended.
    EXPECT_EQ(probe->actions[1].back(), kIkkiFall) << "the blow after the speech";
}

// The page count is the line count divided by three and rounded up: 4 lines need 2 pages and 7
// need 3. An empty text still has one line and one page. The width is that of the text but never
// below 28. The dialogs are only constructed, not run, so these values are ready before a speech
// is shown.
TEST_F(IkkiSceneTest, SpeechPagesAreThreeLinesEachAndAtLeastOne) {
    const struct {
        const char* text;
        int lines;
        int pages;
        int width;
    } cases[] = {
        {"", 1, 1, 28},
        {"one", 1, 1, 28},
        {"one\ntwo", 2, 1, 28},
        {"1\n2\n3", 3, 1, 28},
        {"1\n2\n3\n4", 4, 2, 28},
        {"1\n2\n3\n4\n5\n6\n7", 7, 3, 28},
        {"a line of thirty-two characters.", 1, 1, 32},
    };
    for (const auto& c : cases) {
        CIkkiMessageDlg speech(c.text, 1, nullptr);
        EXPECT_EQ(speech.GetLineCount(), c.lines) << c.text;
        EXPECT_EQ(speech.GetSpeechPageCount(), c.pages) << c.text;
        EXPECT_EQ(speech.GetTextWidth(), c.width) << c.text;
        // Side 1's window moves right by what its text lacks of 336.
        EXPECT_EQ(speech.GetX(), c.width > 28 ? 283 + 336 - c.width : 283) << c.text;
        EXPECT_EQ(speech.GetY(), 166);
    }
    const CIkkiMessageDlg left("x", 0, nullptr);
    EXPECT_EQ(left.GetX(), 223);
    EXPECT_EQ(left.GetY(), 470);
}

// With no duelist and no bout start the scene still has to reach phase 4 and close by itself. The
// time 0 is ruled out first, because it would mean that the phase was never seen.
TEST_F(IkkiSceneTest, AnEmptyScriptEndsOneSecondAfterTheClosingPhaseBegins) {
    IkkiParams params(1);
    params.SetParams(1, 0, 0, 0, 0, 0, -1, 1, -1);
    auto probe = Run(params);
    ASSERT_NE(probe->phaseFourAt, 0u);
    const std::uint32_t closed = platform::timeGetTime();
    EXPECT_GE(closed - probe->phaseFourAt, 1000u);
    EXPECT_LT(closed - probe->phaseFourAt, 1100u);
    probe.reset();
    EXPECT_EQ(media_.calls.back(), "restore 7");
}

// The script differs from a running one by the 0 given to its constructor. A single pass of the
// modal loop would have moved the clock by a millisecond, so the unchanged time shows that no loop
// was entered. The empty slot shows that no duelist picture was loaded either.
TEST_F(IkkiSceneTest, ADisabledScriptRunsNothing) {
    IkkiParams disabled(0);
    disabled.SetParams(1, 0, 0, 0, 0, 0, -1, 1, -1);
    disabled.AddBoutStart();
    const std::uint32_t before = platform::timeGetTime();
    RunIkkiScene(&disabled);
    RunIkkiScene(nullptr);
    EXPECT_TRUE(media_.calls.empty());
    EXPECT_EQ(platform::timeGetTime(), before);
    EXPECT_EQ(GetImageBuffer(30037), nullptr);
}

// Uses one visible and one hidden child window. Afterwards the first must be visible again and the
// second still hidden, so the scene has to bring back what it hid and not simply show everything.
TEST_F(IkkiSceneTest, TheFieldIsDrawnIntoTheBackgroundAndTheWindowsAndSoundStateComeBack) {
    const platform::Hwnd main = VwGetMainWindow();
    const platform::Hwnd shown =
        VwCreateWindowEx(0, "VESK_KELDWINDOW", nullptr, platform::WS_CHILD | platform::WS_VISIBLE,
                         0, 0, 10, 10, main, 0, 0, 0);
    const platform::Hwnd hidden = VwCreateWindowEx(0, "VESK_KELDWINDOW", nullptr,
                                                   platform::WS_CHILD, 0, 0, 10, 10, main, 0, 0, 0);
    ASSERT_NE(shown, 0u);
    ASSERT_NE(hidden, 0u);
    auto params = Script();
    auto probe = std::make_unique<Probe>(params.get());
    probe->watched = shown;
    probe->DoModal();
    EXPECT_FALSE(probe->watchedShown) << "hidden while the scene runs";
    EXPECT_GT(probe->frames, 0);
    const CMemDIB* background = probe->GetBackgroundPicture().GetMemDIB();
    ASSERT_NE(background, nullptr);
    // Grass in spring: field picture 4, whose pixel (x, y) is index
    // (x + 96 y + 4) % 251 + 1 in palette 4 (red = index).
    const auto red = [&](int x, int y) {
        const std::uint16_t pixel = LoadU16(background->GetPixelAddress(24 + x, 104 + y));
        return (pixel >> 10) & 0x1F;
    };
    EXPECT_EQ(red(0, 0), 5 >> 3);
    EXPECT_EQ(red(90, 0), 95 >> 3);
    EXPECT_EQ(red(40, 1), (40 + 96 + 4 + 1) >> 3);
    EXPECT_EQ(media_.calls.front(), "save");
    EXPECT_EQ(media_.calls[1], "load 12");
    EXPECT_EQ(std::count(media_.calls.begin(), media_.calls.end(), "ambient 164"), 1);
    // Destroying the scene triggers the final calls, so the background above had to be read before
    // this. The order matters too: the ambient loop stops, the effects are freed and the saved
    // sound state is restored last.
    probe.reset();
    const std::vector<std::string> last(media_.calls.end() - 3, media_.calls.end());
    EXPECT_EQ(last, (std::vector<std::string>{"ambient off", "free", "restore 7"}));
    EXPECT_EQ(GetImageBuffer(30037), nullptr) << "the slots are released";
    EXPECT_TRUE(VwIsWindowVisible(shown));
    EXPECT_FALSE(VwIsWindowVisible(hidden));
    VwDestroyWindow(shown);
    VwDestroyWindow(hidden);
}

TEST_F(IkkiSceneTest, OverTheDemoPicturesTheFieldReachesTheScreen) {
    // Replaces the scratch folder installed by SetUp, before the scene opens its archives.
    // TearDown restores the folder that was in place before either of them.
    SetInstalledDataFolder(KELD_DEMO_DATA_DIR);
    // A clear point of the field, away from the panels, troops and flags.
    constexpr int kX = 960;
    constexpr int kY = 640;
    const std::uint16_t before = LoadU16(GetBackBuffer()->GetPixelAddress(kX, kY));
    auto params = Script();
    params->AddStrike(0, 1, 100, -1, 0);
    class FieldProbe : public Probe {
    public:
        using Probe::Probe;
        void OnFrame() override {
            Probe::OnFrame();
            // Samples in phase 3 until the screen pixel is other than 0 and then keeps that
            // frame's values. Screen and background are read in the same frame, so their equality
            // shows that the field was copied to the screen at this point.
            if (GetPhase() == 3 && shown == 0) {
                shown = LoadU16(GetBackBuffer()->GetPixelAddress(kX, kY));
                drawn = LoadU16(GetBackgroundPicture().GetMemDIB()->GetPixelAddress(kX, kY));
                figures = GetDuelist(0) != nullptr && GetDuelist(1) != nullptr &&
                          GetTroop(33) != nullptr && GetPanel(0).GetGauge(0) != nullptr;
            }
        }
        std::uint16_t shown = 0;
        std::uint16_t drawn = 0;
        bool figures = false;
    };
    auto probe = std::make_unique<FieldProbe>(params.get());
    probe->DoModal();
    EXPECT_TRUE(probe->figures);
    EXPECT_NE(probe->shown, 0);
    EXPECT_EQ(probe->shown, probe->drawn);
    EXPECT_NE(probe->shown, before);
    EXPECT_EQ(probe->actions[1].back(), kIkkiFall);
    probe.reset();
    EXPECT_EQ(media_.calls.back(), "restore 7");
}

}  // namespace
