// The zoom-in scene's fixed choices, its field pieces, its formations and
// the names it shows.

#include <gtest/gtest.h>

#include <Library/KelCalc/KelCalc.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "framework/picture_bank.h"
#include "game/storage/byte_cursor.h"
#include "game/world/records/heihou_data.h"
#include "game/world/records/square_data.h"
#include "game/world/records/world_tables.h"
#include "platform/codepage950.h"
#include "platform/service.h"
#include "scenes/zoom_in/zoom_in_backdrop.h"
#include "scenes/zoom_in/zoom_in_formations.h"
#include "scenes/zoom_in/zoom_in_scene_params.h"
#include "scenes/zoom_in/zoom_in_scene_rules.h"
#include "scenes/zoom_in/zoom_in_unit_motion_vo.h"
#include "tests/fixtures/record_writers.h"
#include "tests/scenes/zoom_in_scene_fixture.h"

namespace {

TEST(ZoomInRules, TheStrengthPicksTheNumberOfHits) {
    // The cases sit on both sides of each limit. The first limit belongs to the lower band (2500
    // gives 2, 2501 gives 3), while the later ones open the higher band (4499 gives 3, 4500 gives
    // 4). A negative strength falls into the lowest band.
    const std::pair<int, int> cases[] = {{0, 2},     {2500, 2},  {2501, 3},  {4499, 3},  {4500, 4},
                                         {6499, 4},  {6500, 5},  {8999, 5},  {9000, 6},  {12499, 6},
                                         {12500, 7}, {19999, 7}, {20000, 8}, {90000, 8}, {-5, 2}};
    for (const auto& [strength, hits] : cases) {
        EXPECT_EQ(ZoomInHitCount(strength), hits) << strength;
    }
}

TEST(ZoomInRules, CasualtyPartsAddUpToTheCasualtiesAndStayNearTheEvenShare) {
    struct Case {
        int casualties;
        int hits;
    };
    for (const Case c : {Case{1234, 2}, Case{9999, 8}, Case{7, 8}, Case{0, 3}, Case{31, 3},
                         Case{100000, 7}, Case{50, 0}}) {
        // Seeding anew for each case keeps the random draws of one case from depending on the
        // cases before it.
        game_srand(77);
        const std::vector<int> parts = SplitCasualties(c.casualties, c.hits);
        // Zero hits still give one part, so that 50 casualties with 0 hits are not lost from the
        // sum. The same lower limit of 1 keeps the division for base from dividing by zero.
        ASSERT_EQ(static_cast<int>(parts.size()), std::max(c.hits, 1)) << c.casualties;
        EXPECT_EQ(std::accumulate(parts.begin(), parts.end(), 0), c.casualties) << c.casualties;
        const int base = c.casualties / std::max(c.hits, 1);
        for (int part : parts) {
            EXPECT_GE(part, 0) << c.casualties;
            // Each share is within a tenth (and the rest) of the even one.
            EXPECT_LE(part, base + base / 5 + 8 * base / 10 + 8) << c.casualties;
        }
    }
}

TEST(ZoomInRules, AFailedTacticBurstsAtFixedPlacesBySideKind) {
    struct Case {
        int sideKind;
        int x[3];
        int y[3];
    };
    for (const Case& c :
         {Case{-1, {413, 520, 627}, {60, 113, 166}}, Case{0, {413, 520, 627}, {60, 113, 166}},
          Case{1, {438, 548, 669}, {-148, -97, -39}}, Case{2, {372, 544, 724}, {-57, 32, 121}}}) {
        // The hits are counted down, so 3 hits left is the first burst and reads index 0, and 1
        // left is the last and reads index 2.
        for (int hitsLeft = 3; hitsLeft >= 1; --hitsLeft) {
            int x = 0;
            int y = 0;
            ZoomInFixedBurstPlace(c.sideKind, hitsLeft, &x, &y);
            EXPECT_EQ(x, c.x[3 - hitsLeft]) << c.sideKind << " " << hitsLeft;
            EXPECT_EQ(y, c.y[3 - hitsLeft]) << c.sideKind << " " << hitsLeft;
        }
    }
}

TEST(ZoomInRules, TheSoundSetFollowsTheOutcome) {
    struct Case {
        ZoomInSoundChoice choice;
        std::vector<int> set;
    };
    // Every set opens with 92 and closes with 115, 116, 117. When the fourth value is true the
    // middle holds a sound that varies, then 119 and 113; when false it holds 114 alone. After 118
    // and 120 comes the last value, unless it is -1, and then 130 if the fifth value is true. The
    // vectors are compared whole, so the order counts too.
    const Case cases[] = {
        {{0, 2, 17, true, true, -1}, {92, 48, 76, 94, 119, 113, 118, 120, 130, 115, 116, 117}},
        {{0, 2, 17, false, false, -1}, {92, 48, 76, 114, 118, 120, 115, 116, 117}},
        {{2, 2, 19, true, false, 139}, {92, 52, 80, 95, 119, 113, 118, 120, 139, 115, 116, 117}},
        {{15, 13, 21, true, false, -1}, {92, 54, 82, 96, 119, 113, 118, 120, 115, 116, 117}},
        {{15, 15, 22, false, true, 134}, {92, 55, 83, 114, 118, 120, 134, 130, 115, 116, 117}},
        {{7, 7, 17, false, false, -1}, {92, 49, 84, 114, 118, 120, 115, 116, 117}},
        {{6, 9, 18, false, false, -1}, {92, 49, 77, 114, 118, 120, 115, 116, 117}},
        {{13, 15, 20, false, false, -1}, {92, 51, 81, 114, 118, 120, 115, 116, 117}},
        {{9, 14, 20, false, false, -1}, {92, 50, 78, 114, 118, 120, 115, 116, 117}},
        {{10, 16, 20, false, false, -1}, {92, 51, 79, 114, 118, 120, 115, 116, 117}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MakeZoomInSoundSet(c.choice), c.set)
            << c.choice.sceneKind << " " << c.choice.attackerFigureKind;
    }
    EXPECT_EQ(ZoomInAmbientLoop(true), 162);
    EXPECT_EQ(ZoomInAmbientLoop(false), 163);
}

TEST(ZoomInRules, OfficersShowOnFootMountedOrNotAtAll) {
    struct Case {
        int sceneKind;
        int sideKind;
        int kind;
    };
    // Side kinds 1 and 2 change the result from 0 to 1, but scene kinds 12 and 15 give -1 whatever
    // the side kind: {15, 1} is -1 although {3, 1} is 1.
    for (const Case& c : {Case{0, -1, 0}, Case{0, 0, 0}, Case{3, 1, 1}, Case{11, 2, 1},
                          Case{12, -1, -1}, Case{15, 1, -1}}) {
        EXPECT_EQ(ZoomInOfficerFigureKind(c.sceneKind, c.sideKind), c.kind) << c.sceneKind;
    }
}

// ---- Names ------------------------------------------------------------------------

std::string Text(const std::array<char, kZoomInNameSize>& field) {
    return std::string(ZoomInNameOf(field));
}

TEST(ZoomInNames, AForceNameTakesItsSuffixAndFitsItsFieldOnACharacterBoundary) {
    const std::string force = "\xad\x78";  // the force suffix
    struct Case {
        std::string name;
        std::string text;
    };
    const std::string han = "\xb1\x69";  // one two-byte character
    // This grows to 30 bytes. One single byte more makes 31, which still fits; one more two-byte
    // character makes 32, so that character is dropped whole and 30 bytes remain.
    std::string fifteen;
    for (int i = 0; i < 15; ++i) {
        fifteen += han;
    }
    const Case cases[] = {
        {"Wei", "Wei" + force},
        {"", force},
        // 29 bytes and the suffix: 31, the whole field but its terminator.
        {std::string(29, 'a'), std::string(29, 'a') + force},
        // 30 bytes: the suffix no longer fits whole and is left out.
        {std::string(30, 'a'), std::string(30, 'a')},
        // 31 bytes ending in a character: the text stops before its lead
        // byte would be the last.
        {"a" + fifteen, "a" + fifteen},
        {fifteen + "b", fifteen + "b"},
        {fifteen + han, fifteen},
    };
    for (const Case& c : cases) {
        const std::array<char, kZoomInNameSize> field = MakeZoomInNameText(c.name, force);
        // The last byte must stay zero even for the 32-byte name, so that the text in the field is
        // ended in every case.
        EXPECT_EQ(field.back(), '\0') << c.name.size();
        EXPECT_EQ(Text(field), c.text) << c.name.size();
        // Cutting the text at its own length must change nothing. If it ended in half a character,
        // CutAtByteLimit would drop that byte and the sizes would differ.
        const std::string shown = Text(field);
        EXPECT_EQ(platform::CutAtByteLimit(shown, shown.size()).size(), shown.size())
            << "ends in a lone lead byte: " << c.name.size();
    }
}

// The tactics' names as a scenario's messages give them: tactic n is
// message 1151 + 3 n.
class TacticNameTexts : public IMessageTextSource {
public:
    // Turns the message id back into the tactic number: 1157 is 1151 + 3 x 2 and gives the name of
    // tactic 2. Ids below the first name, or between two names such as 1158, give an empty text,
    // so a wrong id shows up as a missing name.
    std::string MessageText(int32_t id) override {
        const int n = (id - CHeihouData::kNameMessage) / 3;
        return id >= CHeihouData::kNameMessage && (id - CHeihouData::kNameMessage) % 3 == 0
                   ? platform::Utf8ToCp950("法").value_or("") + std::to_string(n)
                   : std::string();
    }
};

// The banner names the tactic as the world's table does, whatever names the
// data gives its tactics, so that the scene, the log and the officers'
// lines name one tactic alike.
TEST(ZoomInNames, TheBannerNamesTheTacticOfTheWorldsTable) {
    struct Case {
        int sceneKind;
        int tactic;  // -1: none
    };
    // Kinds 0 to 11 carry the number of their tactic, while 12 to 15 stand for tactics 31 to 34.
    // The kinds just outside, -1 and 16, must give code -1 and an empty name.
    const Case cases[] = {{0, 0},   {1, 1},   {2, 2},   {3, 3},   {4, 4},   {5, 5},
                          {6, 6},   {7, 7},   {8, 8},   {9, 9},   {10, 10}, {11, 11},
                          {12, 31}, {13, 32}, {14, 33}, {15, 34}, {-1, -1}, {16, -1}};
    TacticNameTexts texts;
    // The service refers to texts, which is declared first and therefore destroyed after it.
    platform::ScopedService<IMessageTextSource> useTexts(texts);
    std::vector<CHeihouData> saved;
    for (int i = 0; i < kHeihouCount; ++i) {
        // The table is shared by the whole process, so each entry is copied before Load overwrites
        // it. The entry is written out as a scenario record and read back at once, which keeps its
        // other data and takes the name from the message texts above.
        saved.push_back(*GetHeihouData(i));
        const std::vector<uint8_t> record = fixtures::HeihouScenarioRecord(*GetHeihouData(i));
        CByteCursor cursor(record.data(), record.size());
        GetHeihouData(i)->Load(cursor, i);
    }
    for (const Case& c : cases) {
        const std::string name =
            c.tactic >= 0 ? platform::Utf8ToCp950("法").value_or("") + std::to_string(c.tactic)
                          : std::string();
        // These checks are EXPECT and not ASSERT on purpose: a fatal failure would leave the test
        // here and skip the loop below that puts the table back.
        EXPECT_EQ(ZoomInTacticCode(c.sceneKind), c.tactic) << c.sceneKind;
        EXPECT_EQ(ZoomInTacticName(c.sceneKind), name) << c.sceneKind;
    }
    for (int i = 0; i < kHeihouCount; ++i) {
        *GetHeihouData(i) = saved[static_cast<std::size_t>(i)];
    }
}

// The map turns the tactic into the scene kind, the scene turns the kind
// back into the tactic it names: every tactic with a scene comes back as
// itself, and every scene kind has its tactic.
TEST(ZoomInNames, ASceneKindNamesTheTacticItCameFrom) {
    std::set<int> kinds;
    // The loop goes one past the table at both ends, so -1 and kHeihouCount are asked for as well.
    // Should either give a kind, that kind would have to lead back to the same number.
    for (int tactic = -1; tactic <= kHeihouCount; ++tactic) {
        const int kind = ZoomInSceneKindOf(tactic);
        if (kind >= 0) {
            EXPECT_EQ(ZoomInTacticCode(kind), tactic) << tactic;
            // insert reports false for a kind already in the set, which catches two tactics
            // sharing one scene.
            EXPECT_TRUE(kinds.insert(kind).second) << "two tactics with kind " << kind;
        }
    }
    // The loop above rules out shared kinds and this one rules out gaps, so together they show
    // that each kind belongs to exactly one tactic.
    for (int kind = 0; kind < kZoomInSceneKindCount; ++kind) {
        EXPECT_EQ(kinds.count(kind), 1u) << "no tactic shows kind " << kind;
    }
}

TEST(ZoomInNames, AFieldWithoutTerminatorIsReadToItsEndOnly) {
    std::array<char, kZoomInNameSize> full{};
    // With no zero byte in the field, the array's size is the only thing that ends the read; a
    // plain C string read would run on past the array.
    full.fill('x');
    EXPECT_EQ(ZoomInNameOf(full).size(), static_cast<std::size_t>(kZoomInNameSize));
    std::array<char, kZoomInNameSize> shortName{};
    shortName[0] = 'A';
    shortName[1] = 'B';
    EXPECT_EQ(ZoomInNameOf(shortName), "AB");
}

// ---- Backdrop ------------------------------------------------------------------------

TEST(ZoomInBackdrop, GroundPiecesFollowTerrainHeightDetailAndSeason) {
    struct Case {
        ZoomInGround ground;
        int sideKind;
        bool attacker;
        int season;
        ZoomInPiece piece;
    };
    // A ground is terrain class, height and detail; a piece is a picture number and its place. On
    // open ground the attacker's piece stands at x 24 and the defender's at 144. For class 0 the
    // height counts as well as the season: in season 2, height 4 gives picture 18 and height 3
    // gives 12. An empty piece means that nothing is drawn, as for the attacker against side kinds
    // 1 and 2.
    const Case cases[] = {
        {{0, 4, 0}, -1, true, 2, {18, 24, 104}},
        {{0, 4, 0}, -1, true, 3, {20, 24, 104}},
        {{0, 3, 0}, -1, true, 2, {12, 24, 104}},
        {{0, 3, 0}, -1, false, 0, {11, 144, 104}},
        {{0, 5, 0}, -1, false, 1, {17, 144, 104}},
        {{1, 4, 0}, 0, true, 0, {8, 24, 104}},
        {{1, 1, 0}, 0, false, 0, {7, 144, 104}},
        {{2, 0, 0}, -1, false, 3, {5, 144, 104}},
        {{2, 0, 0}, -1, true, 2, {2, 24, 104}},
        {{3, 0, 1}, -1, true, 0, {24, 24, 104}},
        {{3, 0, 2}, -1, true, 0, {22, 24, 104}},
        {{4, 0, 4}, -1, false, 0, {29, 144, 104}},
        {{4, 0, 2}, -1, true, 0, {26, 24, 104}},
        {{5, 0, 3}, -1, true, 0, {32, 24, 104}},
        {{5, 0, 0}, -1, false, 0, {31, 144, 104}},
        {{6, 0, 0}, -1, false, 0, {1, 144, 104}},
        {{-1, 0, 0}, -1, true, 0, {0, 24, 104}},
        // Garrisons.
        {{2, 0, 0}, 1, true, 0, {}},
        {{2, 0, 0}, 2, true, 0, {}},
        {{2, 0, 0}, 1, false, 0, {50, 144, 0}},
        {{2, 0, 0}, 2, false, 0, {52, 144, 24}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GroundPiece(c.ground, c.sideKind, c.attacker, c.season), c.piece)
            << c.ground.terrainClass << " " << c.sideKind << " " << c.attacker << " " << c.season;
    }
}

TEST(ZoomInBackdrop, ASquareGivesItsClassHeightAndLandStyle) {
    struct Case {
        std::uint8_t terrain;
        std::uint8_t height;
        std::uint8_t corners;    // picture value A
        std::uint8_t landStyle;  // picture value B
        ZoomInGround ground;
    };
    // The terrain byte is a finer code than the class, so 12 becomes kGrass and 10 becomes kWater.
    // The land style passes into detail unchanged, except that 0xFF becomes -1.
    const Case cases[] = {
        {10, 1, 0, 3, {CSquareData::kWater, 1, 3}},
        // The raised corners do not pick the variant.
        {10, 1, 3, 0, {CSquareData::kWater, 1, 0}},
        {6, 2, 4, 1, {CSquareData::kSwamp, 2, 1}},
        // Shallows count as grass.
        {12, 1, 0, 2, {CSquareData::kGrass, 1, 2}},
        {0, 4, 0, 0xFF, {CSquareData::kForest, 4, -1}},
    };
    for (const Case& c : cases) {
        // One square record of 14 bytes. Counted from 0, the corners are at 6, the height at 8,
        // the terrain at 9 and the land style at 10. The order must match what LoadScenario reads,
        // and cursor.Ok() below fails if the record is too short.
        const std::uint8_t bytes[] = {0, 0,        0,         0,           0xFF, 0xFF, c.corners,
                                      0, c.height, c.terrain, c.landStyle, 0xFF, 0xFF, 0};
        CByteCursor cursor(bytes, sizeof bytes);
        CSquareData square;
        square.LoadScenario(cursor, 0);
        ASSERT_TRUE(cursor.Ok());
        const ZoomInGround g = ZoomInGroundOf(&square);
        // int{} makes the message print the byte as a number; a uint8_t would be written as a
        // character.
        EXPECT_EQ(g.terrainClass, c.ground.terrainClass) << int{c.terrain};
        EXPECT_EQ(g.height, c.ground.height) << int{c.terrain};
        EXPECT_EQ(g.detail, c.ground.detail) << int{c.terrain} << " " << int{c.landStyle};
    }
    // A missing square gives class -1, for which GroundPiece still has a picture: 0 on the
    // attacker's side in the test above.
    EXPECT_EQ(ZoomInGroundOf(nullptr).terrainClass, -1);
}

TEST(ZoomInBackdrop, JoinedEdgeAndBuildingPieces) {
    struct Joined {
        ZoomInGround attacker;
        ZoomInGround defender;
        ZoomInPiece piece;
    };
    // When both grounds are class 4, detail 3 on either side picks the picture: neither gives 34,
    // the defender alone 37, both 38, the attacker alone 41, all at (64, 104). Detail 4 does not
    // count as 3, so the second case gives 35 where detail 3 gave 39 in the first. An attacker on
    // class 5 or 6 gets no joined piece here.
    for (const Joined& c :
         {Joined{{1, 0, 0}, {4, 0, 3}, {39, 120, 200}}, Joined{{0, 0, 0}, {4, 0, 4}, {35, 72, 184}},
          Joined{{2, 0, 0}, {5, 0, 3}, {43, 176, 176}},
          Joined{{3, 0, 0}, {5, 0, 1}, {42, 176, 176}},
          Joined{{4, 0, 3}, {1, 0, 0}, {40, 160, 192}},
          Joined{{4, 0, 1}, {2, 0, 0}, {36, 120, 168}}, Joined{{4, 0, 3}, {4, 0, 3}, {38, 64, 104}},
          Joined{{4, 0, 3}, {4, 0, 0}, {41, 64, 104}}, Joined{{4, 0, 0}, {4, 0, 3}, {37, 64, 104}},
          Joined{{4, 0, 0}, {4, 0, 0}, {34, 64, 104}}, Joined{{5, 0, 0}, {1, 0, 0}, {}},
          Joined{{6, 0, 0}, {4, 0, 0}, {}}}) {
        EXPECT_EQ(JoinedPiece(c.attacker, c.defender), c.piece)
            << c.attacker.terrainClass << " " << c.defender.terrainClass;
    }
    struct Edge {
        ZoomInGround ground;
        bool attacker;
        ZoomInPiece piece;
    };
    // The side sets the place, y 184 for the attacker and 144 for the defender. Class 5 shares
    // picture 46 with class 4 on the attacker's side, but as defender it has its own, 49 for
    // detail 3 and 48 for detail 1.
    for (const Edge& c :
         {Edge{{0, 0, 0}, true, {44, 144, 184}}, Edge{{3, 0, 0}, false, {45, 144, 144}},
          Edge{{4, 0, 0}, true, {46, 144, 184}}, Edge{{4, 0, 0}, false, {47, 144, 144}},
          Edge{{5, 0, 3}, true, {46, 144, 184}}, Edge{{5, 0, 3}, false, {49, 144, 144}},
          Edge{{5, 0, 1}, false, {48, 144, 144}}, Edge{{6, 0, 0}, true, {}}}) {
        EXPECT_EQ(EdgePiece(c.ground, c.attacker), c.piece) << c.ground.terrainClass;
    }
    struct Building {
        int sideKind;
        bool attacker;
        ZoomInPiece piece;
    };
    // Side kind 0 has a building piece on both sides. Kinds 1 and 2 have one on the attacker's
    // side only, since the defender's half is already covered by ground piece 50 or 52 from
    // GroundPiece.
    for (const Building& c :
         {Building{0, true, {55, 80, 168}}, Building{1, true, {51, 0, 152}},
          Building{2, true, {53, 24, 192}}, Building{-1, true, {}},
          Building{0, false, {54, 200, 120}}, Building{1, false, {}}, Building{2, false, {}}}) {
        EXPECT_EQ(BuildingPiece(c.sideKind, c.attacker), c.piece) << c.sideKind << c.attacker;
    }
}

class ZoomInBackdropDraw : public ZoomInArchiveTest {};

TEST_F(ZoomInBackdropDraw, TheFieldIsDarkenedAndItsPiecesDrawnInOrder) {
    CMemDIB background;
    ASSERT_TRUE(background.Create(16, 1024, 768, nullptr, true));
    background.Fill(0x80F8F8F8u);
    // The fill colour is read back from the bitmap, so the test does not depend on how Fill turns
    // the 32-bit value into a 16-bit pixel.
    const std::uint16_t white = *reinterpret_cast<std::uint16_t*>(background.GetBits());
    ZoomInBackdrop b;
    b.attacker = {2, 0, 0};
    b.defender = {2, 0, 0};
    b.season = 0;
    ASSERT_TRUE(ComposeBackdrop(background, b));
    auto pixel = [&](int x, int y) {
        // The row offset is added before the cast, because the row length is in bytes while x
        // counts 16-bit pixels.
        return reinterpret_cast<std::uint16_t*>(background.GetBits() +
                                                y * background.GetRowLength())[x];
    };
    // Away from the pieces the screen is darkened, not blacked out.
    const std::uint16_t dark = pixel(1000, 700);
    EXPECT_NE(dark, white);
    EXPECT_NE(dark, 0);
    // The low five bits hold one whole colour channel, so comparing them shows a darker shade;
    // whole pixel values mix three channels.
    EXPECT_LT(dark & 0x1F, white & 0x1F);
    // The attacker's ground (picture 0) at (24, 104), the defender's (1)
    // at (144, 104); the edges 45 and 44 over them.
    EXPECT_NE(pixel(25, 105), dark);
    EXPECT_NE(pixel(145, 105), dark);
    // This point lies one pixel inside the corner of edge 45, which EdgePiece puts at (144, 144).
    EXPECT_NE(pixel(145, 145), pixel(25, 105));
}

TEST_F(ZoomInBackdropDraw, AMissingPieceStopsTheField) {
    CMemDIB background;
    ASSERT_TRUE(background.Create(16, 1024, 768, nullptr, true));
    ZoomInBackdrop b;
    b.attacker = {2, 0, 0};
    b.defender = {2, 0, 0};
    b.defenderSideKind = 0;  // building piece 54
    // The archive now holds picture 0 alone, so building piece 54 cannot be found. The whole
    // composition must then report failure and not pass off a field with a gap as finished.
    Write("G_ZoomIn.qv", fixtures::MakeIndexedArchive({fixtures::FlatPicture(4, 4, 3)}));
    EXPECT_FALSE(ComposeBackdrop(background, b));
}

// ---- Formations ----------------------------------------------------------------------

class ZoomInFormations : public ZoomInSceneTest {
protected:
    ZoomInFormations() {
        // Loads the figure kinds that the formations below are built from; a test that uses
        // another kind has to load it itself. EXPECT is used because ASSERT returns from the
        // function, which a constructor does not allow.
        for (int kind : {2, 11, 13, 17, 18, 19}) {
            EXPECT_TRUE(LoadFigureSprites(kind)) << kind;
        }
    }

    struct Made {
        int layer;
        int rank;
        int group;
        int x;
        int y;
    };
    static std::vector<Made> Figures(const ZoomInFigureList& links) {
        std::vector<Made> out;
        for (const ZoomInFigureLink* l = links.get(); l != nullptr; l = l->next.get()) {
            // A link without a figure fails the test but is then skipped, so the walk goes on
            // without following a null pointer.
            EXPECT_NE(l->figure, nullptr);
            if (l->figure != nullptr) {
                out.push_back({l->figure->layer_, l->rank, l->group, l->figure->x_, l->figure->y_});
            }
        }
        // The links are newest first: back to the order they were made.
        std::reverse(out.begin(), out.end());
        return out;
    }
    static std::vector<int> Layers(const std::vector<Made>& made) {
        std::vector<int> out;
        for (const Made& m : made) {
            out.push_back(m.layer);
        }
        return out;
    }
    // Both ends are included: Range(204, 233) gives 30 layers.
    static std::vector<int> Range(int first, int last) {
        std::vector<int> out;
        for (int i = first; i <= last; ++i) {
            out.push_back(i);
        }
        return out;
    }

    // A member of the derived fixture, so it is destroyed before objects_ in the base, which holds
    // the figures that the links point to.
    ZoomInFigureList links_;
};

TEST_F(ZoomInFormations, SceneKindZeroPutsThirtyAttackersInTwoRanks) {
    ASSERT_EQ(BuildAttackerFormation(links_, &objects_, {0, 2, -1}), 30);
    const std::vector<Made> made = Figures(links_);
    ASSERT_EQ(made.size(), 30u);
    EXPECT_EQ(Layers(made), Range(204, 233));
    for (int n = 0; n < 30; ++n) {
        // Figure 17 is the third in the second rank: i is 1 and k is 2, so its group is 0 and it
        // stands at (268, 330), give or take 8 for the jitter. Each rank splits into three groups
        // of five.
        const int i = n / 15;
        const int k = n % 15;
        const Made& m = made[static_cast<std::size_t>(n)];
        EXPECT_EQ(m.rank, i);
        EXPECT_EQ(m.group, k / 5);
        EXPECT_LE(std::abs(m.x - (248 + i * -28 + k * 24)), 8) << n;
        EXPECT_LE(std::abs(m.y - (292 + i * 14 + k * 12)), 8) << n;
    }
}

TEST_F(ZoomInFormations, TheLinesAndBlocksMoveWithTheBuildingTheWedgesAndShipsStay) {
    struct Case {
        bool attacker;
        ZoomInSide side;
        int x;  // where the first figure stands, give or take its jitter
        int y;
    };
    // Places that move are written as base and shift, such as 248 - 120 for attackers at side kind
    // 1. The plain numbers belong to formations that stay put, even where the side kind is 1, as
    // for scene kinds 3, 6 and 12.
    const Case cases[] = {
        {true, {1, 2, 1}, 248 - 120, 292 - 90},
        {true, {0, 2, 0}, 248, 292},
        {true, {10, 11, 1}, 276 - 120, 278 - 90},
        {true, {3, 2, 1}, 256, 280},
        {true, {6, 11, 1}, 192, 248},
        {true, {12, 13, 1}, 152, 328},
        {false, {0, 17, 0}, 432 + 32, 200 - 16},
        {false, {0, 18, 1}, 432 + 48, 200 - 174},
        {false, {4, 17, 1}, 432 - 48, 200 + 24},
        {false, {0, 19, 0}, 480, 168},
    };
    for (const Case& c : cases) {
        // The links go first, so that none is left pointing to a figure that RemoveAll has taken
        // away.
        links_.reset();
        objects_.RemoveAll(true);
        const int made = c.attacker ? BuildAttackerFormation(links_, &objects_, c.side)
                                    : BuildDefenderFormation(links_, &objects_, c.side);
        // This must be fatal, since front() on an empty list below would be undefined.
        ASSERT_GT(made, 0) << c.side.sceneKind << " " << c.side.figureKind;
        const Made first = Figures(links_).front();
        EXPECT_LE(std::abs(first.x - c.x), 8) << c.side.sceneKind << " " << c.side.figureKind;
        EXPECT_LE(std::abs(first.y - c.y), 8) << c.side.sceneKind << " " << c.side.figureKind;
    }
}

TEST_F(ZoomInFormations, DefendersOnLandStackTheirLinesDownward) {
    ASSERT_EQ(BuildDefenderFormation(links_, &objects_, {0, 17, -1}), 45);
    const std::vector<Made> made = Figures(links_);
    // Three lines of 15 make the 45. Layers rise within a line, but each further line starts 15
    // lower, at 87, 72 and 57, and stands 28 to the right and 14 higher on the screen.
    std::vector<int> expected = Range(87, 101);
    for (int layer : Range(72, 86)) {
        expected.push_back(layer);
    }
    for (int layer : Range(57, 71)) {
        expected.push_back(layer);
    }
    EXPECT_EQ(Layers(made), expected);
    EXPECT_LE(std::abs(made[0].x - 432), 8);
    EXPECT_LE(std::abs(made[15].x - (432 + 28)), 8);
    EXPECT_LE(std::abs(made[15].y - (200 - 14)), 8);
}

TEST_F(ZoomInFormations, WallGarrisonsHoldThirtyNineFigures) {
    ASSERT_EQ(BuildDefenderFormation(links_, &objects_, {0, 18, 2}), 39);
    std::vector<Made> made = Figures(links_);
    // The 39 figures are four short lines of three, then three long lines of nine: 12 + 27. Each
    // line starts lower than the one before, by 3 layers among the short ones and by 9 among the
    // long ones.
    std::vector<int> expected;
    for (int first : {99, 96, 93, 90}) {
        for (int layer : Range(first, first + 2)) {
            expected.push_back(layer);
        }
    }
    for (int first : {81, 72, 63}) {
        for (int layer : Range(first, first + 8)) {
            expected.push_back(layer);
        }
    }
    EXPECT_EQ(Layers(made), expected);
    // The wall stands still: no jitter, figure step (12, 6), second line
    // behind at (+16, -8).
    EXPECT_EQ(made[0].x, 494);
    EXPECT_EQ(made[0].y, 25);
    EXPECT_EQ(made[2].x, 494 + 24);
    EXPECT_EQ(made[3].x, 494 + 16);
    EXPECT_EQ(made[3].y, 25 - 8);
    // Figure 6 opens the third short line, far to the right in a group of its own. Figure 12 is
    // the first of the long lines, after 4 x 3 short-line figures.
    EXPECT_EQ(made[6].x, 854);
    EXPECT_EQ(made[6].rank, 2);
    EXPECT_EQ(made[6].group, 2);
    EXPECT_EQ(made[12].rank, 1);
    EXPECT_EQ(made[12].group, 1);

    links_.reset();
    objects_.RemoveAll(true);
    ASSERT_EQ(BuildAttackerFormation(links_, &objects_, {3, 11, 2}), 39);
    made = Figures(links_);
    // The attackers' 39 layers rise in one run across all lines, and their second line steps the
    // opposite way, by (-16, +8).
    EXPECT_EQ(Layers(made), Range(204, 242));
    EXPECT_EQ(made[0].x, 141);
    EXPECT_EQ(made[3].x, 141 - 16);
    EXPECT_EQ(made[3].y, 199 + 8);
}

TEST_F(ZoomInFormations, SceneKindTenMakesThreeBlocksOfTwelve) {
    ASSERT_EQ(BuildAttackerFormation(links_, &objects_, {10, 11, -1}), 36);
    const std::vector<Made> made = Figures(links_);
    // The blocks are not evenly spaced, 52 apart and then 164, so their places are listed and not
    // computed.
    const int blockX[] = {276, 328, 492};
    for (int n = 0; n < 36; ++n) {
        const Made& m = made[static_cast<std::size_t>(n)];
        const int block = n / 12;
        EXPECT_EQ(m.rank, block) << n;
        EXPECT_EQ(m.group, block) << n;
        // Evaluated from left to right: for figure 20, 20 % 12 is 8 and 8 / 6 is 1, so it stands
        // in the second line of block 1. Its k is 2 and its x is 328 - 28 + 48 = 348.
        const int line = n % 12 / 6;
        const int k = n % 6;
        EXPECT_LE(std::abs(m.x - (blockX[block] + line * -28 + k * 24)), 8) << n;
    }
}

TEST_F(ZoomInFormations, ShipsStandInTwoLinesWithTheirWakes) {
    ASSERT_EQ(BuildDefenderFormation(links_, &objects_, {12, 19, -1}), 13);
    const std::vector<Made> made = Figures(links_);
    EXPECT_EQ(Layers(made).front(), 95);
    // Figure 7 is in the second line, as its rank shows; its layer is below the first line's 95
    // and it stands 104 further right.
    EXPECT_EQ(made[7].layer, 89);
    EXPECT_EQ(made[7].rank, 1);
    EXPECT_LE(std::abs(made[7].x - (480 + 104)), 8);
    for (const ZoomInFigureLink* l = links_.get(); l != nullptr; l = l->next.get()) {
        EXPECT_NE(l->companion, nullptr);
    }
}

TEST_F(ZoomInFormations, UnknownKindsPlaceNobody) {
    struct Case {
        bool attacker;
        ZoomInSide side;
    };
    // The cases take scene kinds outside 0 to 15, figure kinds -1, 23 and 7, and side kinds above
    // 2. No reset is needed between them, because each must leave links_ null.
    for (const Case& c : {Case{true, {16, 2, -1}}, Case{true, {-1, 2, -1}}, Case{true, {0, 23, -1}},
                          Case{true, {0, 2, 3}}, Case{false, {0, -1, -1}}, Case{false, {0, 17, 5}},
                          Case{false, {0, 23, -1}}, Case{true, {7, 7, -1}}}) {
        const int made = c.attacker ? BuildAttackerFormation(links_, &objects_, c.side)
                                    : BuildDefenderFormation(links_, &objects_, c.side);
        EXPECT_EQ(made, 0) << c.side.sceneKind << " " << c.side.figureKind;
        EXPECT_EQ(links_, nullptr);
    }
}

TEST_F(ZoomInFormations, FiguresThatCannotBeMadeAreLeftOut) {
    // Without the attackers' stand picture no figure is made and no empty
    // link is kept.
    ClearZoomInSprites();
    // The sprites loaded by the constructor are cleared before this, so that none of them can
    // stand in for the picture taken away here.
    UnregisterImage(kZoomInAttackerStandSlot);
    // The count covers figures really made, not the places of the formation, so it is 0 and not
    // 30.
    EXPECT_EQ(BuildAttackerFormation(links_, &objects_, {0, 3, -1}), 0);
    EXPECT_EQ(links_, nullptr);
}

}  // namespace
