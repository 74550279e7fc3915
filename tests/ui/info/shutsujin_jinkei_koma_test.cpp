// The formation board's officer piece: its hit area, its picture, and the
// name and tactic it draws over it.

#include "ui/info/shutsujin_jinkei_koma.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "framework/dib_rect.h"
#include "game/storage/byte_cursor.h"
#include "game/world/records/heihou_data.h"
#include "game/world/records/jinkei_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"
#include "platform/codepage950.h"
#include "tests/fixtures/small_world.h"
#include "tests/framework/screen_rect.h"
#include "tests/ui/plate_pictures.h"
#include "ui/text/keld_text.h"

namespace {

// Each test picture is numbered with a tag, so that pixels read back tell which of the two
// pictures the piece has loaded.
constexpr int kOfficerTag = 1;
constexpr int kCommanderTag = 2;
// Tactic 2 is allowed in formation 3 only, tactic 5 nowhere.
constexpr int kFormation = 3;
// The pair gives one tactic on each side of the formation check: with formation 3 set, tactic 2 is
// drawn as allowed and tactic 5 as barred.
constexpr int kAllowedTactic = 2;
constexpr int kBarredTactic = 5;

// Turns a literal into the code page the game's texts use, where each of the Chinese characters
// here takes two bytes. The result is dereferenced unchecked, so the text must be one that code
// page 950 can express.
std::string Big5(const char* utf8) {
    return *platform::Utf8ToCp950(utf8);
}

// The tactics' names: message 1151 + 3 x index.
class TacticNames : public IMessageTextSource {
public:
    std::string MessageText(std::int32_t id) override {
        const auto it = names_.find(id);
        // An id without an entry gives an empty text, so a lookup of another tactic's name would
        // draw nothing.
        return it != names_.end() ? it->second : std::string();
    }
    // The ids are offsets from the first name: 3 x 2 = 6 for the allowed tactic and 3 x 5 = 15 for
    // the barred one.
    std::map<std::int32_t, std::string> names_ = {
        {CHeihouData::kNameMessage + 3 * kAllowedTactic, Big5("字體")},
        {CHeihouData::kNameMessage + 3 * kBarredTactic, Big5("中文")}};
};

// A tactic whose formation marks allow only |formation| (-1: none).
void LoadTactic(int index, int formation) {
    // Starting from zeros means that no formation is allowed until its bit is set, which is how -1
    // yields a tactic barred everywhere.
    std::vector<std::uint8_t> bytes(CHeihouData::kScenarioRecordSize, 0);
    if (formation >= 0) {
        // The marks are the last bytes of the record, one bit per formation, lowest bit first.
        // Formation 3 falls in mark byte 3 / 8 = 0 with the value 1 << 3 = 8.
        bytes[CHeihouData::kScenarioRecordSize - CHeihouData::kFormationMarkBytes +
              static_cast<std::size_t>(formation / 8)] =
            static_cast<std::uint8_t>(1 << (formation % 8));
    }
    CByteCursor cursor(static_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    // Fills the entry that GetHeihouData hands out, so a piece that looks the tactic up by index
    // meets these marks.
    GetHeihouData(index)->Load(cursor, index);
}

// Draws a piece on the screen and compares it with the same picture and texts put together by hand
// from the helpers below.
class KomaTest : public PlateTest {
protected:
    // Pictures and tactics are in place before a test creates its first piece. The pictures are
    // 240 wide, enough for two frames of 120.
    KomaTest() {
        AddNumbered(CShutsujinJinkeiKoma::kOfficerPicture, 240, 80, kOfficerTag);
        AddNumbered(CShutsujinJinkeiKoma::kCommanderPicture, 240, 80, kCommanderTag);
        LoadTactic(kAllowedTactic, kFormation);
        LoadTactic(kBarredTactic, -1);
        officer_ = world_.AddPerson(7, kStatusOfficer);
        SetName(Big5("中文"), Big5("字"));
    }

    // Family and given name are set separately, but the layout goes by their joined length, so
    // tests can split a name as they like.
    void SetName(const std::string& family, const std::string& given) {
        officer_->SetFamilyNameText(family.c_str());
        officer_->SetGivenNameText(given.c_str());
    }
    // The link word holds a typed id, kind and index together; a negative tactic is stored as 0,
    // which means none.
    static void SetWorkingTactic(CPersonData* officer, int tactic) {
        officer->SetLinkWord(tactic < 0 ? 0 : MakeTypedId(kKindHeihou, tactic));
    }

    // A text and its area, measured from the piece's top left corner rather than from the
    // screen's.
    struct Box {
        int x;
        int y;
        int width;
        int height;
        std::string text;
    };
    // The piece's picture column at (kX, kY), as the piece should draw it.
    void DrawFrame(std::int32_t picture, bool highlighted) {
        CPhasedSprite frame;
        ASSERT_TRUE(frame.SetImage(picture));
        frame.SetRowCount(1);
        frame.SetColumnCount(2);
        // The two frames lie side by side: column 0 is the normal picture, column 1 the
        // highlighted one.
        frame.SetColumnPhase(highlighted ? 1 : 0);
        frame.Draw(kX, kY, kScreen);
    }
    // Texts centred in their boxes over the piece at (kX, kY).
    void DrawBoxes(const std::vector<Box>& boxes, int color, int outline) {
        // Must follow DrawFrame, as the texts go over the picture and would be covered in the
        // other order.
        for (const Box& box : boxes) {
            CKeldText text;
            text.LayoutText(box.text, box.width, box.height, color, 0, CKeldText::kCentre);
            text.SetShadowColor(-1);
            text.SetOutlineColor(outline);
            text.Draw(kX + box.x, kY + box.y, kScreen);
        }
    }
    // Copies the pixels out, so a result outlives the next repainting of the background. The image
    // size is in bytes and a pixel takes two, hence the division.
    std::vector<std::uint16_t> Screen() const {
        const auto* bits = reinterpret_cast<const std::uint16_t*>(screen_.GetBits());
        return {bits, bits + screen_.GetImageSize() / 2};
    }

    static constexpr int kX = 300;
    static constexpr int kY = 200;
    fixtures::SmallWorld world_;
    TacticNames names_;
    // Declared after names_ so that the source exists before it is registered and is destroyed
    // after the registration ends.
    platform::ScopedService<IMessageTextSource> useNames_{names_};
    CPersonData* officer_ = nullptr;
};

TEST_F(KomaTest, TheTopCornersAreCutOffTheHitArea) {
    struct Case {
        int x;
        int y;
        bool hit;
    };
    // Two blocks are cut away, x 0 to 28 and x 92 to 120, both for y 0 to 30. The points sit on
    // either side of each edge: 28 misses and 29 hits at the top, 30 misses and 31 hits down the
    // side. The outer edges count as inside, so (120, 80) hits and (121, 40) does not.
    const Case cases[] = {
        {0, 0, false},    {28, 30, false}, {92, 0, false},  {120, 30, false},
        {14, 15, false},  {29, 0, true},   {91, 30, true},  {60, 0, true},
        {0, 31, true},    {120, 31, true}, {120, 80, true}, {0, 80, true},
        {121, 40, false}, {60, 81, false}, {-1, 50, false}, {60, -1, false},
    };
    // A piece without an officer answers alike, so the hit area depends on neither picture nor
    // officer.
    CShutsujinJinkeiKoma empty;
    CShutsujinJinkeiKoma shown;
    shown.SetOfficer(officer_, false);
    for (const Case& c : cases) {
        EXPECT_EQ(empty.HitTest(c.x, c.y), c.hit) << c.x << ", " << c.y;
        EXPECT_EQ(shown.HitTest(c.x, c.y), c.hit) << c.x << ", " << c.y;
    }
}

TEST_F(KomaTest, ResetClearsTheBoardStateAndKeepsThePicture) {
    CShutsujinJinkeiKoma piece;
    // The size is known before an officer, and with it a picture, has been set.
    EXPECT_EQ(piece.GetWidth(), 120);
    EXPECT_EQ(piece.GetHeight(), 80);
    // Everything set from here on differs from its cleared value, so a field that Reset missed
    // would show.
    piece.SetOfficer(officer_, true);
    piece.SetFormation(GetJinkeiData(kFormation));
    piece.SetLifted(true);
    piece.SetHovered(true);
    piece.SetGrabOffset({12, 34});
    piece.SetSavedDepth(5);
    piece.SetTargetCell(4);
    // Kept to compare the pointer afterwards: Reset must leave this very picture in place, not
    // load an equal one.
    const CPhasedSprite* picture = piece.GetPicture();
    ASSERT_NE(picture, nullptr);
    piece.Reset();
    EXPECT_EQ(piece.GetOfficer(), nullptr);
    EXPECT_EQ(piece.GetFormation(), nullptr);
    EXPECT_FALSE(piece.IsCommander());
    EXPECT_FALSE(piece.IsLifted());
    EXPECT_FALSE(piece.IsHovered());
    EXPECT_EQ(piece.GetGrabOffset().x, 0);
    EXPECT_EQ(piece.GetGrabOffset().y, 0);
    EXPECT_EQ(piece.GetSavedDepth(), 0);
    EXPECT_EQ(piece.GetTargetCell(), CShutsujinJinkeiKoma::kNoCell);
    EXPECT_EQ(piece.GetPicture(), picture);
}

TEST_F(KomaTest, ThePictureIsTheOfficersOrTheCommandersInTwoFrames) {
    for (const bool commander : {false, true}) {
        SCOPED_TRACE(commander ? "commander" : "officer");
        const int tag = commander ? kCommanderTag : kOfficerTag;
        CShutsujinJinkeiKoma piece;
        piece.SetOfficer(officer_, commander);
        EXPECT_EQ(piece.IsCommander(), commander);
        const CPhasedSprite* picture = piece.GetPicture();
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->GetFrameCount(), 2);
        EXPECT_EQ(picture->GetWidth(), 120);
        EXPECT_EQ(picture->GetHeight(), 80);
        const CMemDIB* dib = picture->GetMemDIB();
        ASSERT_NE(dib, nullptr);
        // The bitmap behind the picture keeps its full 240, while the picture reports the 120 of a
        // single frame.
        EXPECT_EQ(dib->GetWidth(), 240);
        EXPECT_EQ(dib->GetHeight(), 80);
        EXPECT_EQ(dib->GetDepth(), 8);
        EXPECT_EQ(PaletteTag(dib), tag);
        // The points include the first and last pixel, and x 119 and 120 on both sides of the seam
        // between the frames.
        for (const auto& [x, y] : {std::pair{0, 0}, {119, 40}, {120, 0}, {239, 79}, {63, 17}}) {
            EXPECT_EQ(At(dib, x, y), Numbered(tag, x, y)) << x << ", " << y;
        }
        // No officer, no picture.
        piece.SetOfficer(nullptr, commander);
        EXPECT_EQ(piece.GetPicture(), nullptr);
    }
}

// Every box is centred on x = 60, the middle of the piece. Four characters share one box from 12
// to 108, three get a box of 32 each over the same span, two get 36 each from 24 to 96, and the
// tactic stands above them from 34 to 86.
TEST_F(KomaTest, TheNameStandsInBoxesByItsLengthAndTheTacticOverIt) {
    struct Case {
        const char* what;
        const char* family;
        const char* given;
        int tactic;
        bool highlighted;
        // Boxes relative to the piece, the name's first, then the tactic's.
        std::vector<Box> boxes;
        // The name's colour and outline; the tactic has a colour of its own because one that the
        // formation bars is set apart from the name.
        int color;
        int outline;
        int tacticColor;
        // Highlighted by being lifted rather than by the mouse resting on it.
        bool lifted = false;
    };
    const std::string zhong = Big5("中");
    const std::string wen = Big5("文");
    const std::string zi = Big5("字");
    const std::string ti = Big5("體");
    const std::string allowed = Big5("字體");
    const std::string barred = Big5("中文");
    const Case cases[] = {
        {"four characters",
         "中文",
         "字體",
         kAllowedTactic,
         false,
         {{12, 40, 96, 32, zhong + wen + zi + ti}, {34, 12, 52, 28, allowed}},
         13,
         0,
         13},
        {"three characters",
         "中",
         "文字",
         kAllowedTactic,
         false,
         {{12, 40, 32, 32, zhong},
          {44, 40, 32, 32, wen},
          {76, 40, 32, 32, zi},
          {34, 12, 52, 28, allowed}},
         13,
         0,
         13},
        {"two characters, highlighted",
         "中",
         "文",
         kAllowedTactic,
         true,
         {{24, 40, 36, 32, zhong}, {60, 40, 36, 32, wen}, {34, 12, 52, 28, allowed}},
         7,
         4,
         7},
        {"a tactic the formation bars, lifted",
         "中",
         "文字",
         kBarredTactic,
         true,
         {{12, 40, 32, 32, zhong},
          {44, 40, 32, 32, wen},
          {76, 40, 32, 32, zi},
          {34, 12, 52, 28, barred}},
         7,
         4,
         10,
         true},
        {"no tactic",
         "中文",
         "字",
         -1,
         false,
         {{12, 40, 32, 32, zhong}, {44, 40, 32, 32, wen}, {76, 40, 32, 32, zi}},
         13,
         0,
         0},
        // Another length draws neither name nor tactic.
        {"one character", "中", "", kAllowedTactic, false, {}, 13, 0, 0},
        {"three bytes", "中", "A", kAllowedTactic, false, {}, 13, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetName(Big5(c.family), Big5(c.given));
        SetWorkingTactic(officer_, c.tactic);
        CShutsujinJinkeiKoma piece;
        piece.SetOfficer(officer_, false);
        // Needed for the colour of the tactic, as its marks are checked against the piece's
        // formation.
        piece.SetFormation(GetJinkeiData(kFormation));
        if (c.lifted) {
            // Lifting and hovering lead to the same highlighted look, so one case goes through the
            // first and the rest through the second.
            piece.SetLifted(true);
        } else {
            piece.SetHovered(c.highlighted);
        }

        MakeBackground(screen_, 16, 1024, 768);
        DrawFrame(CShutsujinJinkeiKoma::kOfficerPicture, c.highlighted);
        const std::vector<std::uint16_t> pictureOnly = Screen();
        // The tactic's box is the last in the list and is split off to get its own colours. The
        // check for an empty list matters for names of unsuitable length, which have a tactic but
        // no boxes to take from.
        std::vector<Box> nameBoxes = c.boxes;
        std::vector<Box> tacticBox;
        if (c.tactic >= 0 && !nameBoxes.empty()) {
            tacticBox.push_back(nameBoxes.back());
            nameBoxes.pop_back();
        }
        DrawBoxes(nameBoxes, c.color, c.outline);
        // A barred tactic, colour 10, keeps outline 0 even on a highlighted piece, where the name
        // has outline 4.
        DrawBoxes(tacticBox, c.tacticColor, c.tacticColor == 10 ? 0 : c.outline);
        const std::vector<std::uint16_t> expected = Screen();
        // Guards the comparison itself: the expected texts must have changed some pixels, or, with
        // no boxes, none.
        EXPECT_EQ(expected != pictureOnly, !c.boxes.empty());

        // Repaints the same background, so that what the piece draws does not land on top of the
        // expected image.
        MakeBackground(screen_, 16, 1024, 768);
        piece.Draw(kX, kY, kScreen);
        EXPECT_TRUE(Screen() == expected);
    }
}

// The officer carries two different tactics, the barred one as his own and the allowed one as his
// working tactic, so the result shows which of them the piece picked.
TEST_F(KomaTest, StandingTacticModeShowsTheOwnTacticOfAnOfficerInARow) {
    CForceData* force = world_.AddForce(0, world_.AddPerson(1, kStatusOfficer));
    CUnitData* unit = world_.AddUnit(3, force, officer_, 1000, 2, 2);
    unit->SetFormationIndex(kFormation);
    officer_->SetUnitPosition(1);
    officer_->SetOwnTacticIndex(kBarredTactic);
    SetWorkingTactic(officer_, kAllowedTactic);

    CShutsujinJinkeiKoma piece;
    piece.SetOfficer(officer_, true);
    piece.SetFormation(GetJinkeiData(kFormation));
    EXPECT_EQ(piece.ShownTactic(), GetHeihouData(kAllowedTactic));
    piece.SetStandingTacticMode(true);
    // Without a military order the officer stands in no row.
    EXPECT_EQ(piece.ShownTactic(), nullptr);
    // The order gives the officer a row, and his own tactic appears without the piece being set up
    // again. Row 3 is ruled out first because the test needs him in one of the others.
    unit->SetOrderType(38, false);
    ASSERT_NE(officer_->GetUnitRow(), 3);
    EXPECT_EQ(piece.ShownTactic(), GetHeihouData(kBarredTactic));
    // With no tactic of his own nothing is shown; the working tactic is still set but does not
    // step in.
    officer_->SetOwnTacticIndex(-1);
    EXPECT_EQ(piece.ShownTactic(), nullptr);

    // A tactic the formation bars is drawn in colour 15 in this mode.
    officer_->SetOwnTacticIndex(kBarredTactic);
    SetName(Big5("中文"), Big5("字體"));
    MakeBackground(screen_, 16, 1024, 768);
    DrawFrame(CShutsujinJinkeiKoma::kCommanderPicture, false);
    DrawBoxes({{12, 40, 96, 32, Big5("中文字體")}}, 13, 0);
    // The other test has colour 10 for a barred tactic; here the mode makes it 15, while the name
    // stays at 13.
    DrawBoxes({{34, 12, 52, 28, Big5("中文")}}, 15, 0);
    const std::vector<std::uint16_t> expected = Screen();
    MakeBackground(screen_, 16, 1024, 768);
    piece.Draw(kX, kY, kScreen);
    EXPECT_TRUE(Screen() == expected);
}

TEST_F(KomaTest, NothingIsDrawnWithoutOfficerOrOutsideTheClip) {
    MakeBackground(screen_, 16, 1024, 768);
    const std::vector<std::uint16_t> before = Screen();
    CShutsujinJinkeiKoma empty;
    empty.Draw(kX, kY, kScreen);
    EXPECT_TRUE(Screen() == before);
    CShutsujinJinkeiKoma piece;
    piece.SetOfficer(officer_, false);
    // The piece covers x 300 to 419 and y 200 to 279. These clips begin at x = 420 and at y = 280,
    // the first column and row past it, so nothing may change.
    piece.Draw(kX, kY, DibRect{kX + 120, 0, 1024, 768});
    piece.Draw(kX, kY, DibRect{0, kY + 80, 1024, 768});
    EXPECT_TRUE(Screen() == before);
    // Moved one column to the left, the clip takes in x = 419, and that single column must be
    // drawn. It also shows that the empty results above come from the clip and not from a piece
    // that cannot draw.
    piece.Draw(kX, kY, DibRect{kX + 119, 0, 1024, 768});
    EXPECT_FALSE(Screen() == before);
}

}  // namespace
