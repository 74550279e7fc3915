/*
 * Runs a whole zoom-in scene inside a test and leaves plain values to compare. SetUp() writes the
 * archives and makes the scratch folder the installed data folder; a test can then describe a
 * scene with Params() and FakeRecords and run it through Probe::DoModal(). In each frame the
 * dialog steps first, then the probe polls its phase, figure lists and object list, while
 * SceneSounds logs the calls that reach the media manager service. Sounds and phases are both
 * stamped with platform::timeGetTime(), so their times can be set against each other.
 */
#pragma once
// The zoom-in scene dialog under test: small zoom-in archives in a scratch
// data folder, a fake of the records that follow the zoom-in record, a
// recorder of the sounds and of the sound state, and a probe that notes,
// frame by frame, the phases, the figures, the bursts, the hit numbers and
// the counter.

#include <SDL.h>

#include <gtest/gtest.h>

#include <Library/KelCalc/KelCalc.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/world/files/media_manager_service.h"
#include "game/world/files/scenario_file.h"
#include "platform/clock.h"
#include "platform/window/messages.h"
#include "scenes/zoom_in/zoom_in_dlg.h"
#include "scenes/zoom_in/zoom_in_effects.h"
#include "scenes/zoom_in/zoom_in_launchers.h"
#include "scenes/zoom_in/zoom_in_numbers.h"
#include "scenes/zoom_in/zoom_in_unit_motion_vo.h"
#include "tests/fixtures/picture_archive_writer.h"
#include "tests/fixtures/scratch_folder.h"
#include "tests/ui/keld_dlg_fixture.h"
#include "tests/ui/scripted_dlg.h"

namespace zoomintest {

struct SceneRecord {
    int type;
    int code;
    static SceneRecord Notify(int code) { return {IZoomInRecordList::kNotifyRecord, code}; }
    static SceneRecord Message() { return {IZoomInRecordList::kMessageRecord, 0}; }
};

class FakeRecords : public IZoomInRecordList {
public:
    explicit FakeRecords(std::vector<SceneRecord> records) : records_(std::move(records)) {}
    int GetCount() const override { return static_cast<int>(records_.size()); }
    int GetRecordType(int i) const override {
        return records_.at(static_cast<std::size_t>(i)).type;
    }
    int GetNotifyCode(int i) const override {
        return records_.at(static_cast<std::size_t>(i)).code;
    }
    void ShowMessage(int i) override { shown.push_back(i); }
    std::vector<int> shown;

private:
    std::vector<SceneRecord> records_;
};

// Each noted call becomes one line, such as "play 2 139 0" for channel, sound and loop, so the
// order of calls can be compared as text. No sound is played.
class SceneSounds : public CNullMediaManager {
public:
    void PlaySoundOnChannel(int channel, int id, int loop) override {
        Note("play " + std::to_string(channel) + " " + std::to_string(id) + " " +
             std::to_string(loop));
    }
    void StopSoundOnChannel(int channel, int) override { Note("stop " + std::to_string(channel)); }
    bool SaveSoundState(CSoundSnapshot*) override {
        Note("save");
        return true;
    }
    bool RestoreSoundState(const CSoundSnapshot&) override {
        Note("restore 1");
        return true;
    }
    bool LoadEffects(const int* ids, int count) override {
        loaded.assign(ids, ids + count);
        Note("load");
        return true;
    }
    bool FreeEffects() override {
        Note("free");
        return true;
    }
    void StopAmbientLoop(int steps) override { Note("stop ambient " + std::to_string(steps)); }

    // When |line| was noted first; 0 when never.
    std::uint32_t TimeOf(const std::string& line) const {
        const auto it = std::find(log.begin(), log.end(), line);
        return it == log.end() ? 0 : times[static_cast<std::size_t>(it - log.begin())];
    }

    // log and times are parallel: entry i of one belongs to entry i of the other. Add lines
    // through Note() only, or TimeOf() returns the wrong moment.
    std::vector<std::string> log;
    std::vector<std::uint32_t> times;
    std::vector<int> loaded;

private:
    void Note(std::string line) {
        log.push_back(std::move(line));
        times.push_back(platform::timeGetTime());
    }
};

// Everything is gathered by looking after each frame, so an object that comes and goes within one
// OnFrame() leaves no trace. Peaks are kept, since a reading taken after the scene would miss what
// has gone by then.
class Probe : public CZoomInDlg {
public:
    using CZoomInDlg::CZoomInDlg;

    // Stops a scene that does not finish: frame 6001 ends the loop with -7, so that a test fails
    // instead of hanging.
    static constexpr int kFrameLimit = 6000;

    void OnFrame() override {
        // Comparing the phase around the base call catches a change made inside it. A phase set
        // before the first frame is not listed, and of two changes in one frame only the last is.
        const int before = GetPhase();
        CZoomInDlg::OnFrame();
        const std::uint32_t now = platform::timeGetTime();
        if (GetPhase() != before) {
            phases.push_back({GetPhase(), now});
            if (GetPhase() == kClose && pressAtClose) {
                // The press goes straight to the handler, not through the SDL queue, so the dialog
                // gets it in the same frame that enters the phase.
                OnMessage(platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, 0);
            }
        }
        attackers = std::max(attackers, GetAttackerCount());
        defenders = std::max(defenders, GetDefenderCount());
        // A count of 0 is ignored, so the last real count and the last filled list of parts
        // survive if the dialog clears its own.
        if (GetPhase() == kHits && GetHitCount() > 0) {
            hits = GetHitCount();
            if (!GetCasualtyParts().empty()) {
                parts = GetCasualtyParts();
            }
        }
        // Counts the figures falling at the same moment; fallen keeps the peak, not the sum. If 2
        // fall in one frame, 3 in the next and then 1, it ends at 3.
        int falling = 0;
        for (const ZoomInFigureLink* l = GetDefenders().get(); l != nullptr; l = l->next.get()) {
            if (l->figure != nullptr && l->figure->GetAction() == CZoomInUnitMotionVO::kFall) {
                ++falling;
            }
        }
        fallen = std::max(fallen, falling);
        for (const ZoomInFigureLink* l = GetAttackers().get(); l != nullptr; l = l->next.get()) {
            attackerFigures.insert(l->figure);
        }
        Watch();
        // The hook runs after Watch() and before frames is raised, so it sees this frame's counts,
        // and a frames value of 0 on its first call.
        if (onFrame) {
            onFrame(*this);
        }
        if (++frames > kFrameLimit) {
            EndModalLoop(-7);
        }
    }
    int DoModal() override {
        const int result = CZoomInDlg::DoModal();
        ended = platform::timeGetTime();
        return result;
    }

    std::vector<int> PhaseOrder() const {
        std::vector<int> out;
        for (const auto& [phase, at] : phases) {
            out.push_back(phase);
        }
        return out;
    }
    std::uint32_t PhaseTime(int phase) const {
        for (const auto& [p, at] : phases) {
            if (p == phase) {
                return at;
            }
        }
        return 0;
    }

    std::vector<std::pair<int, std::uint32_t>> phases;
    std::function<void(Probe&)> onFrame;
    // A left press as the last phase begins, which ends the scene at once:
    // the tests that do not time that phase are spared its four seconds.
    bool pressAtClose = true;
    int frames = 0;
    int attackers = 0;
    int defenders = 0;
    int hits = 0;
    std::vector<int> parts;
    int fallen = 0;
    std::vector<std::pair<int, int>> bursts;
    int hitNumbers = 0;
    int arrows = 0;
    std::set<const CZoomInUnitMotionVO*> attackerFigures;
    int counterValue = 0;
    std::uint32_t ended = 0;

private:
    // New bursts (by their centre) and new hit numbers; the counter's value.
    void Watch() {
        auto* list = dynamic_cast<CMotionVOList*>(GetVisualObjectList());
        if (list == nullptr) {
            return;
        }
        std::set<const CMotionVO*> now;
        bool newNumber = false;
        for (CMotionVO* object : list->GetMotionObjects()) {
            now.insert(object);
            const bool fresh = seen_.count(object) == 0;
            if (auto* burst = dynamic_cast<CZoomInEffectMotionVO*>(object)) {
                // A burst counts only in the frame where it is first seen; without a sprite then,
                // it is not added later. A 16 x 16 sprite at (100, 60) gives the centre (108, 68).
                if (fresh && burst->GetKind() == 0 && burst->GetSprite() != nullptr) {
                    bursts.push_back({burst->x_ + burst->GetSprite()->GetWidth() / 2,
                                      burst->y_ + burst->GetSprite()->GetHeight() / 2});
                }
            } else if (dynamic_cast<CZoomInArrowMotionVO*>(object) != nullptr) {
                arrows += fresh ? 1 : 0;
            } else if (dynamic_cast<CZoomInNumberSmallMotionVO*>(object) != nullptr) {
                // Small digits first seen in the same frame raise hitNumbers by 1 together, so
                // three new digits count as one number, and so do two numbers that start in one
                // frame.
                newNumber = newNumber || fresh;
            } else if (auto* digit = dynamic_cast<CZoomInNumberMotionVO*>(object)) {
                counterValue = std::max(counterValue, digit->GetValue());
            }
        }
        hitNumbers += newNumber ? 1 : 0;
        // Replacing the set, not adding to it, drops objects that are gone, so a later object at a
        // reused address counts as new.
        seen_ = std::move(now);
    }

    std::set<const CMotionVO*> seen_;
};

// One mouse button event at (500, 400).
inline void PushButton(Uint8 button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = keldtest::MainSdlWindowId();
    e.button.button = button;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = 500;
    e.button.y = 400;
    // ASSERT_EQ leaves only this function; a caller that must not go on has to check for the fatal
    // failure itself.
    ASSERT_EQ(SDL_PushEvent(&e), 1);
}

}  // namespace zoomintest

class ZoomInDlgTest : public keldtest::KeldDlgTest {
protected:
    void SetUp() override {
        KeldDlgTest::SetUp();
        // A fixed seed starts the global random stream at the same point in each test, so scenes
        // repeat.
        game_srand(4321);
        WriteArchives();
        // Must be read before the scratch folder takes its place, or TearDown() would have nothing
        // to put back.
        previous_ = GetInstalledDataFolder();
        SetInstalledDataFolder(folder_.path());
    }
    void TearDown() override {
        SetInstalledDataFolder(previous_);
        KeldDlgTest::TearDown();
    }

    // A scene of two officers of force flag 3 against a unit in the field.
    static ZoomInSceneParams Params(int sceneKind, int attackerKind, int defenderKind, int flags) {
        ZoomInSceneParams p;
        p.sceneKind = sceneKind;
        p.attackerFigureKind = attackerKind;
        p.defenderFigureKind = defenderKind;
        p.officerCount = 2;
        p.forceFlag = 3;
        p.nameLetters = {4, 5, -1, -1, -1};
        p.strength = 3000;
        p.casualties = 1200;
        p.flags = flags;
        // strcpy checks no bounds: a longer name must still fit its array together with the
        // closing zero.
        std::strcpy(p.attackerForceName.data(), "Wei");
        std::strcpy(p.defenderForceName.data(), "Wu");
        std::strcpy(p.attackerUnitName.data(), "First");
        std::strcpy(p.defenderUnitName.data(), "Second");
        return p;
    }

    // sounds_ and clock_ stand before mediaUse_ and clockUse_, so they are built first and
    // destroyed last, and outlive their use as services.
    zoomintest::SceneSounds sounds_;
    platform::FakeClock clock_{1000};
    fixtures::ScratchFolder folder_;
    fixtures::ScratchFolder empty_;

private:
    // "G_ZoomIn.qv": pieces 64 x 32, strips of 8 (16 for arrows) cells of
    // 8 x 8, plates 64 x 16, the digit strips at their size; picture i in
    // colour i % 250 + 1. "G_DynEff.qv": 16 x 16 pictures. Palettes graded.
    void WriteArchives() {
        std::vector<fixtures::ArchivePicture> pictures;
        for (int i = 0; i < 145; ++i) {
            const auto colour = static_cast<std::uint8_t>(i % 250 + 1);
            std::uint32_t w = 8;
            std::uint32_t h = 64;
            if (i < 58) {
                w = 64;
                h = 32;
            } else if (i == 120 || i == 121) {
                // 4 wide and still 64 high: cut into 16, a cell is 4 x 4.
                w = 4;
            } else if (i == 141 || i == 142) {
                w = 64;
                h = 16;
            } else if (i == 143) {
                w = 48;
                // Eleven cells of 48 x 96: the digits 0 to 9 and a second 0 for the counter's
                // wrap.
                h = 96 * 11;
            } else if (i == 144) {
                w = 20;
                h = 28 * 10;
            }
            pictures.push_back(fixtures::FlatPicture(w, h, colour));
        }
        ASSERT_TRUE(fixtures::WriteArchiveFile(folder_ / "G_ZoomIn.qv",
                                               fixtures::MakeIndexedArchive(pictures)));
        std::vector<fixtures::ArchivePalette> palettes;
        for (int i = 0; i < 102; ++i) {
            palettes.push_back(fixtures::GradePalette(static_cast<std::uint8_t>(i)));
        }
        ASSERT_TRUE(fixtures::WriteArchiveFile(folder_ / "P_ZoomIn.qv",
                                               fixtures::MakePaletteSection(palettes)));
        std::vector<fixtures::ArchivePicture> effects;
        // Four pictures for each of the 28 effects make 112, with colours 1 to 112.
        for (int i = 0; i < 112; ++i) {
            effects.push_back(fixtures::FlatPicture(16, 16, static_cast<std::uint8_t>(i + 1)));
        }
        ASSERT_TRUE(fixtures::WriteArchiveFile(folder_ / "G_DynEff.qv",
                                               fixtures::MakeIndexedArchive(effects)));
        std::vector<fixtures::ArchivePalette> effectPalettes;
        for (int e = 0; e < 28; ++e) {
            // Grades 200 to 227 stay clear of the scene palettes' 0 to 101, so a palette taken
            // from the wrong archive shows.
            effectPalettes.push_back(fixtures::GradePalette(static_cast<std::uint8_t>(200 + e)));
        }
        ASSERT_TRUE(fixtures::WriteArchiveFile(folder_ / "P_DynEff.qv",
                                               fixtures::MakePaletteSection(effectPalettes)));
    }

    platform::ScopedService<IMediaManager> mediaUse_{sounds_};
    platform::ScopedService<platform::Clock> clockUse_{clock_};
    std::filesystem::path previous_;
};
