// The anime arena and what every record shares: bump allocation aligned for
// any type, the refusal reported once until the next reset, records that
// cannot be made when the arena is spent, the bounded text copies, the
// actor numbers, and the log text's conversion to the report's escapes.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "map/anime/anime_arena.h"
#include "map/anime/anime_data.h"
#include "map/anime/anime_message_data.h"
#include "map/objects/map_display_table.h"
#include "map/view/anime_log_data.h"
#include "map/view/anime_notify_data.h"
#include "tests/fixtures/diagnostic_recorder.h"

namespace {

// These tests drive the shared anime arena and the records made in it, then check two text
// routines against tables of source and expected result. AnimeAlloc and a record's operator new
// draw on the same bytes, and both give null once those are spent. AnimeArenaReset hands the whole
// arena back, so the fixture calls it before and after each test, while its recorder collects the
// refusal reports. Records are ended with Delete, which runs the destructor, before the memory
// under them is reset. The tests without the fixture that make records in the arena reset it
// themselves as their last step.
class AnimeArenaTest : public ::testing::Test {
protected:
    // Bytes left in use by an earlier test would upset the exact counts below, so each test starts
    // from a full arena. The recorder is a member and so already exists when this body runs.
    AnimeArenaTest() { AnimeArenaReset(); }
    ~AnimeArenaTest() override { AnimeArenaReset(); }

    fixtures::DiagnosticRecorder diagnostics_;
};

// Takes the address as an integer and looks at the remainder: zero means the block starts on a
// multiple of the arena's alignment.
bool IsAligned(const void* p) {
    return reinterpret_cast<std::uintptr_t>(p) % kAnimeArenaAlignment == 0;
}

TEST_F(AnimeArenaTest, AResetArenaGrantsEveryByteThenRefusesOneMoreAndReportsOnce) {
    EXPECT_EQ(AnimeArenaRemaining(), kAnimeArenaSize);
    // One grant of the full size shows that the arena keeps none of its bytes for bookkeeping.
    EXPECT_NE(AnimeAlloc(kAnimeArenaSize), nullptr);
    EXPECT_EQ(AnimeArenaRemaining(), 0u);
    EXPECT_TRUE(diagnostics_.seen.empty());

    EXPECT_EQ(AnimeAlloc(1), nullptr);
    EXPECT_EQ(AnimeAlloc(1), nullptr);
    EXPECT_EQ(AnimeAlloc(0x100), nullptr);
    // Three refusals leave one entry, and its text names the first size asked, 1, not the later
    // 0x100.
    ASSERT_EQ(diagnostics_.seen.size(), 1u);
    EXPECT_EQ(diagnostics_.seen[0].category, "anime");
    EXPECT_NE(diagnostics_.seen[0].text.find("size asked 1"), std::string::npos);
    EXPECT_NE(diagnostics_.seen[0].text.find("bytes left 0"), std::string::npos);

    // After a reset the next refusal is told again.
    AnimeArenaReset();
    // This leaves 16 bytes, so asking for 17 misses by one and the report must carry both numbers.
    EXPECT_NE(AnimeAlloc(kAnimeArenaSize - 16), nullptr);
    EXPECT_EQ(AnimeAlloc(17), nullptr);
    ASSERT_EQ(diagnostics_.seen.size(), 2u);
    EXPECT_NE(diagnostics_.seen[1].text.find("size asked 17, bytes left 16"), std::string::npos);
}

TEST_F(AnimeArenaTest, ExactlyTheRemainingBytesFitAndARefusalMovesNothing) {
    void* first = AnimeAlloc(100);
    ASSERT_NE(first, nullptr);
    // The rest is read from the arena, not worked out as the size less 100, because alignment may
    // use up more than the 100 bytes asked for.
    const std::size_t left = AnimeArenaRemaining();
    EXPECT_EQ(AnimeAlloc(left + 1), nullptr);
    EXPECT_EQ(AnimeArenaRemaining(), left);
    void* last = AnimeAlloc(left);
    ASSERT_NE(last, nullptr);
    // The first block after a reset starts the arena, so the end of the last block must lie
    // exactly kAnimeArenaSize bytes after it. A refusal that had moved the position would break
    // this sum.
    EXPECT_EQ(static_cast<std::byte*>(last) + left,
              static_cast<std::byte*>(first) + kAnimeArenaSize);
}

TEST_F(AnimeArenaTest, EveryAllocationIsAlignedForAnyType) {
    std::vector<void*> blocks;
    // Sizes such as 1, 3 and 13 would leave the next block misaligned if the arena advanced by the
    // bare size.
    for (const std::size_t size : {1u, 3u, 8u, 13u, 24u, 1u}) {
        void* block = AnimeAlloc(size);
        ASSERT_NE(block, nullptr);
        EXPECT_TRUE(IsAligned(block)) << size;
        blocks.push_back(block);
    }
    // Later blocks lie at higher addresses: the arena hands memory out in one direction and does
    // not go back to fill gaps.
    for (std::size_t i = 1; i < blocks.size(); ++i) {
        EXPECT_GT(blocks[i], blocks[i - 1]);
    }
    auto* record = new CAnimeMessageData;
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(IsAligned(record));
    record->Delete();
}

TEST_F(AnimeArenaTest, ASpentArenaMakesNoRecordAndTheResetGivesTheSameMemoryBack) {
    auto* first = new CAnimeNotifyData;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetTypeId(), kAnimeNotify);
    EXPECT_EQ(first->GetCode(), -1);
    EXPECT_EQ(first->GetValue(), 0);
    first->Delete();

    // Asking for exactly what is left spends the arena whatever the first record took. From here
    // new yields null and does not throw, so whoever makes a record has to test the pointer before
    // using it.
    ASSERT_NE(AnimeAlloc(AnimeArenaRemaining()), nullptr);
    EXPECT_EQ(new CAnimeNotifyData, nullptr);
    EXPECT_EQ(new CAnimeMessageData, nullptr);

    AnimeArenaReset();
    auto* again = new CAnimeNotifyData;
    // The first record is already deleted, so only its address is compared. Both records were the
    // first allocation after a reset, which is why they must coincide.
    EXPECT_EQ(static_cast<void*>(again), static_cast<void*>(first));
    again->Delete();
}

TEST_F(AnimeArenaTest, DeleteRunsTheDestructorSoAWholeTextIsFreed) {
    // A text longer than any fixed field: the record keeps it whole, and
    // the leak checker sees it freed by Delete.
    const std::string text(600, 'x');
    auto* record = new CAnimeMessageData;
    ASSERT_NE(record, nullptr);
    record->Set(text, "name", 3, 1, 2, 3, "force", -1);
    EXPECT_EQ(record->GetText(), text);
    // Delete has to come before the fixture's reset, because the record itself lies in the arena
    // while its long text has its own heap memory.
    record->Delete();
}

TEST(AnimeTextTest, BoundedCopiesCutOnACharacterBoundaryAndFillWithNul) {
    // The second byte, 0x40, is also a plain ASCII character. A cut between the two would leave a
    // lead byte that swallows whatever byte is put after it.
    const std::string big5Pair = "\xA4\x40";  // one two-byte character
    const struct {
        std::string source;
        std::string kept;
    } cases[] = {
        {"", ""},
        {"abc", "abc"},
        {"abcdefgh", "abcdefgh"},
        {"abcdefghi", "abcdefgh"},
        // The field's last text byte would be a lead byte: the character goes.
        {"abcdefg" + big5Pair, "abcdefg"},
        {"abcdef" + big5Pair + "z", "abcdef" + big5Pair},
        // A lone lead byte at the end of the source is left out too.
        {"ab\xA4", "ab"},
        {std::string("ab\0cd", 5), "ab"},
    };
    // The field has nine bytes, eight for text and one for the closing NUL. Seven letters and a
    // pair make nine text bytes, so the whole pair goes and seven remain; six letters and a pair
    // make eight and stay, and the z after them is dropped.
    for (const auto& c : cases) {
        std::array<char, 9> field;
        // The filler makes any byte the copy leaves untouched show up in the NUL check below.
        field.fill('#');
        CopyAnimeText(field, c.source);
        EXPECT_EQ(AnimeTextOf(field), c.kept) << c.source;
        // Starting at the kept length covers the terminator and all the padding: with seven bytes
        // kept, indexes 7 and 8 must both be NUL.
        for (std::size_t i = c.kept.size(); i < field.size(); ++i) {
            EXPECT_EQ(field[i], '\0') << c.source << " at " << i;
        }
    }
}

TEST(AnimeTextTest, MessageRecordsKeepTheWholeTextAndCutTheNames) {
    auto* record = new CAnimeMessageData;
    ASSERT_NE(record, nullptr);
    const std::string text(250, '\xA4');
    record->Set(text, "ABCDEFGHIJ", 5, 1, 2, 3, "\xA4\x40\xA4\x40\xA4\x40\xA4\x40\xA4\x40", 7);
    EXPECT_EQ(record->GetText().size(), 250u);
    EXPECT_EQ(record->GetSpeakerName(), "ABCDEFGH");
    // Five pairs are ten bytes. The name holds eight, which is four whole pairs.
    EXPECT_EQ(record->GetForceName(), "\xA4\x40\xA4\x40\xA4\x40\xA4\x40");
    EXPECT_EQ(record->GetPicture(), 7);
    record->Delete();

    auto* plate = new CAnimeMapMessageData;
    ASSERT_NE(plate, nullptr);
    // Unlike the message record above, this one limits its text: 200 of the 300 characters stay.
    // The anchor 260 is too large for eight bits and must come back unchanged.
    plate->Set(1, 2, 3, std::string(300, 'y'), "ABCDEFGHIJ", 4, {5, 6}, 260, 2);
    EXPECT_EQ(plate->GetText(), std::string(200, 'y'));
    EXPECT_EQ(plate->GetSpeakerName(), "ABCDEFGH");
    EXPECT_EQ(plate->GetAnchor(), 260);
    plate->Delete();
    AnimeArenaReset();
}

TEST(AnimeExecuteDataTest, ActorsAreMapNumbersAndOnlyKnownOnesHaveDisplayRecords) {
    // This record lives on the stack, so it takes nothing from the arena and needs no Delete.
    CAnimeExecuteData record(kAnimeHideUnit);
    EXPECT_EQ(record.SetActors(nullptr, nullptr), 1);
    EXPECT_EQ(record.GetActorNumber(), kAnimeNoObject);
    EXPECT_EQ(record.GetTargetNumber(), kAnimeNoObject);

    MapDisplayTable table;
    // Map numbers 0 to 249 are buildings and 250 to 1049 are units, whose table index is the
    // number less 250: 1049 gives unit 799. The rows sit on both sides of each border.
    const struct {
        int number;
        CKeldMapData* expected;
    } cases[] = {
        {-1, nullptr},
        {0, MapDisplayTable::GetBuildingData(0)},
        {249, MapDisplayTable::GetBuildingData(249)},
        {250, MapDisplayTable::GetUnitData(0)},
        {1049, MapDisplayTable::GetUnitData(799)},
        {1050, nullptr},
    };
    for (const auto& c : cases) {
        // The target is the mirrored number, so 0 is paired with 1049. Reading the target where
        // the actor is wanted would then find a different record.
        record.SetActorNumbers(c.number, 1049 - c.number);
        EXPECT_EQ(record.GetActorMapData(&table), c.expected) << c.number;
        EXPECT_EQ(record.GetMapDataOf(&table, 0), c.expected) << c.number;
        // Selector 0 means the actor; 2 names neither object and gives null even when both numbers
        // are valid.
        EXPECT_EQ(record.GetMapDataOf(&table, 2), nullptr);
    }
    record.SetActorNumbers(5, 300);
    EXPECT_EQ(record.GetTargetMapData(&table), MapDisplayTable::GetUnitData(50));
    EXPECT_EQ(record.GetActorMapData(nullptr), nullptr);
}

TEST(LogTextTest, EscapeSequencesBecomeTheReportsAndTheRestIsCopied) {
    const std::string e = "\x1B";
    // Closing byte m turns parameter 1 into 28 and 4 into 27, and a longer number keeps its last
    // two digits, 123 becoming 23. A b or s closes two sequences in the result: 4b gives 27m and
    // then 0b, and without digits both stay without digits.
    const struct {
        std::string source;
        std::string converted;
    } cases[] = {
        {"plain", "plain"},
        {e + "[1m", e + "[28m"},
        {e + "[4m", e + "[27m"},
        {e + "[123m", e + "[23m"},
        {e + "[7m", e + "[7m"},
        {e + "[m", e + "[m"},
        {e + "[4b", e + "[27m" + e + "[0b"},
        {e + "[2s", e + "[2m" + e + "[0b"},
        {e + "[b", e + "[m" + e + "[b"},
        {e + "[s", e + "[m" + e + "[b"},
        {e + "[123u", e + "[23u"},
        {e + "[u", e + "[u"},
        {"a" + e + "[1mb" + e + "[0mc", "a" + e + "[28mb" + e + "[0mc"},
        // Another closing byte ends no sequence of ours: copied as it is.
        {e + "[5x", e + "[5x"},
        // An unfinished sequence at the end is left out.
        {"ab" + e + "[12", "ab"},
        {"ab" + e, "ab"},
        {std::string("ab\0cd", 5), "ab"},
        {"\xA4\x40\xA4", "\xA4\x40"},
    };
    for (const auto& c : cases) {
        // The message leaves out the first byte, which is often the escape itself. Each row
        // therefore needs a source of at least one byte, as substr(1) throws on an empty string.
        EXPECT_EQ(ConvertLogText(c.source), c.converted) << c.source.substr(1);
    }
}

TEST(LogTextTest, TheTextStaysInItsFieldAndASequenceThatDoesNotFitIsLeftOut) {
    const std::string e = "\x1B";
    const std::string head(116, 'a');
    // The sequence starts 3 bytes before the field's last text byte.
    EXPECT_EQ(ConvertLogText(head + e + "[1mtail"), head);
    // One that fits whole stays.
    EXPECT_EQ(ConvertLogText(head + e + "[m"), head + e + "[m");
    // A long source is cut at 119 bytes, never inside a character.
    EXPECT_EQ(ConvertLogText(std::string(200, 'b')), std::string(119, 'b'));
    std::string pairs;
    for (int i = 0; i < 100; ++i) {
        pairs += "\xA4\x40";
    }
    // The z takes one byte and 59 pairs take 118, which fills 119 exactly. Without the z a
    // sixtieth pair would be split at byte 119, so the text ends at 118.
    const std::string cut = ConvertLogText("z" + pairs);
    EXPECT_EQ(cut.size(), 119u);
    EXPECT_EQ(cut, "z" + pairs.substr(0, 118));
    const std::string even = ConvertLogText(pairs);
    EXPECT_EQ(even.size(), 118u);

    auto* record = new CAnimeLogData;
    ASSERT_NE(record, nullptr);
    // The source's 4b becomes 27m, five bytes with its escape and bracket, and only three are left
    // after the 116 letters. The record gets the bare letters.
    record->Set(ConvertLogText(head + e + "[4b"), 2, {3, 4}, 7);
    EXPECT_EQ(record->GetText(), head);
    EXPECT_EQ(record->GetLevel(), 2);
    EXPECT_EQ(record->GetForceColour(), 7);
    record->Delete();
    AnimeArenaReset();
}

}  // namespace
