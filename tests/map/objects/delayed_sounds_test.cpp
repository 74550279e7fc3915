/*
 * Checks the table that holds sounds back until their delay has passed. Add either plays a sound
 * at once or stores it in a slot with its two keys, Tick runs the delays down and plays what is
 * due, and Cancel frees slots by key. A recorder stands in as the media manager and notes each
 * sound started, so the tests can compare what was played and when.
 */
#include "map/objects/delayed_sounds.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/world/files/media_manager_service.h"
#include "platform/service.h"

namespace {

struct Played {
    int sound;
    int x;
    int y;
    int owner;
    int loop;

    friend bool operator==(const Played&, const Played&) = default;
};

// Notes every positional sound started.
class SoundRecorder : public CNullMediaManager {
public:
    // Installs the recorder as the media manager for as long as it lives.
    SoundRecorder() : use_(*this) {}

    int PlaySoundAt(int id, int x, int y, int owner, int loop) override {
        played.push_back({id, x, y, owner, loop});
        return 0;
    }

    std::vector<Played> played;

private:
    platform::ScopedService<IMediaManager> use_;
};

class DelayedSounds : public ::testing::Test {
protected:
    // Declared before the table, so the recorder is in place first and outlives it.
    SoundRecorder media_;
    CDelayedSoundTable table_;
};

// Zero and negative delays both play inside Add and take no slot. The keys serve only for
// cancelling: the sound itself starts with owner -1 and loop 0.
TEST_F(DelayedSounds, ASoundWithoutDelayPlaysAtOnceWithoutOwnerOrLoop) {
    EXPECT_EQ(table_.Add(30, CIntPoint(120, 340), 0x150001, -1, 0), 1);
    EXPECT_EQ(table_.Add(31, CIntPoint(5, 6), 0x150001, -1, -20), 1);
    EXPECT_EQ(media_.played, (std::vector<Played>{{30, 120, 340, -1, 0}, {31, 5, 6, -1, 0}}));
    EXPECT_EQ(table_.CountUsed(), 0);
}

// The delay runs down by the elapsed time of each frame; a sound plays on
// the first frame whose elapsed time is above what is left, so one whose
// delay runs out exactly plays a frame later.
TEST_F(DelayedSounds, ADelayedSoundPlaysOnTheFrameAfterItsDelayRanOut) {
    ASSERT_EQ(table_.Add(24, CIntPoint(10, 20), 0x140003, -1, 300), 1);
    EXPECT_EQ(table_.CountUsed(), 1);
    table_.Tick(100);
    // 300 less 100 leaves 200, and 200 is not above 200, so the sound waits with 0 left. The next
    // frame's 100 is above 0 and plays it.
    table_.Tick(200);
    EXPECT_TRUE(media_.played.empty());
    table_.Tick(100);
    EXPECT_EQ(media_.played, (std::vector<Played>{{24, 10, 20, -1, 0}}));
    EXPECT_EQ(table_.CountUsed(), 0);
    table_.Tick(100);
    EXPECT_EQ(media_.played.size(), 1u);
}

// With frames of 100, the delay of 50 is due in the first, 150 in the second with 50 left, and 250
// in the third. The fourth frame adds nothing.
TEST_F(DelayedSounds, SoundsFallDueInTheOrderOfTheirDelays) {
    table_.Add(1, CIntPoint(), 0, 0, 250);
    table_.Add(2, CIntPoint(), 0, 0, 50);
    table_.Add(3, CIntPoint(), 0, 0, 150);
    std::vector<int> order;
    for (int frame = 0; frame < 4; ++frame) {
        table_.Tick(100);
        for (const Played& p : media_.played) {
            order.push_back(p.sound);
        }
        // Emptied after each frame, or a sound would be counted again in the next.
        media_.played.clear();
    }
    EXPECT_EQ(order, (std::vector<int>{2, 3, 1}));
}

// A full table drops a delayed sound and says so; a sound without delay
// still plays, and a freed slot takes the next one.
TEST_F(DelayedSounds, AFullTableDropsDelayedSoundsButStillPlaysImmediateOnes) {
    for (int i = 0; i < CDelayedSoundTable::kSlotCount; ++i) {
        // Each slot gets its own first key, so the cancel below frees exactly one.
        ASSERT_EQ(table_.Add(40, CIntPoint(i, 0), 0x150000 | i, -1, 1000), 1) << i;
    }
    EXPECT_EQ(table_.CountUsed(), CDelayedSoundTable::kSlotCount);
    EXPECT_EQ(table_.Add(41, CIntPoint(), 7, 7, 300), 0);
    EXPECT_EQ(table_.Add(42, CIntPoint(1, 2), 7, 7, 0), 1);
    EXPECT_EQ(media_.played, (std::vector<Played>{{42, 1, 2, -1, 0}}));

    table_.Cancel(0x150000 | 17);
    EXPECT_EQ(table_.Add(43, CIntPoint(), 8, 8, 300), 1);
    EXPECT_EQ(table_.CountUsed(), CDelayedSoundTable::kSlotCount);
    media_.played.clear();
    // 301 is above 300, so sound 43 plays, while the others still have 1000 - 301 = 699 left.
    table_.Tick(301);
    EXPECT_EQ(media_.played, (std::vector<Played>{{43, 0, 0, -1, 0}}));
}

TEST_F(DelayedSounds, CancelFreesEverySlotThatEitherKeyNames) {
    const int unit = 0x150004;
    const int building = 0x140009;
    table_.Add(1, CIntPoint(), unit, -1, 200);
    table_.Add(2, CIntPoint(), building, unit, 200);
    table_.Add(3, CIntPoint(), building, -1, 200);
    table_.Add(4, CIntPoint(), 0x150005, building, 200);
    // Sound 1 carries this key first and sound 2 carries it second, so both go, and 3 and 4 stay.
    table_.Cancel(unit);
    EXPECT_EQ(table_.CountUsed(), 2);
    table_.Cancel(0x7777);
    EXPECT_EQ(table_.CountUsed(), 2);
    // Both remaining sounds fall due in the same frame and play in the order they were added.
    // Playing frees their slots, so only sound 5 is left to cancel below.
    table_.Tick(201);
    std::vector<int> sounds;
    for (const Played& p : media_.played) {
        sounds.push_back(p.sound);
    }
    EXPECT_EQ(sounds, (std::vector<int>{3, 4}));

    table_.Add(5, CIntPoint(), 0x150005, building, 200);
    table_.Cancel(building);
    EXPECT_EQ(table_.CountUsed(), 0);
}

// The shared table outlives this test, so the counts are taken relative to its earlier state and
// the added sound is cancelled again.
TEST_F(DelayedSounds, TheRunsTableIsOneObject) {
    CDelayedSoundTable& table = GetDelayedSoundTable();
    EXPECT_EQ(&table, &GetDelayedSoundTable());
    const int before = table.CountUsed();
    ASSERT_EQ(table.Add(9, CIntPoint(), 0x7ABC, 0x7ABC, 500), 1);
    EXPECT_EQ(table.CountUsed(), before + 1);
    table.Cancel(0x7ABC);
    EXPECT_EQ(table.CountUsed(), before);
}

}  // namespace
