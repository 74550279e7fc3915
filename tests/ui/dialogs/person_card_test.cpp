// The radar chart and the person card: which ability goes to which side of
// the chart, and what the card draws with and without a person.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "framework/dib_rect.h"
#include "framework/phased_sprite.h"
#include "game/world/files/scenario_file.h"
#include "game/world/records/person_data.h"
#include "platform/codepage950.h"
#include "tests/fixtures/picture_archive_writer.h"
#include "tests/fixtures/scratch_folder.h"
#include "tests/framework/screen_rect.h"
#include "tests/ui/keld_dlg_fixture.h"
#include "tests/ui/plate_pictures.h"
#include "ui/pictures/face_cache.h"
#include "ui/pictures/keld_card_item_ctrl.h"
#include "ui/pictures/radar_chart_ctrl.h"
#include "ui/pictures/radar_picture.h"
#include "ui/text/bank_copy.h"
#include "ui/text/keld_text.h"

namespace {

constexpr int kR = 25;
// Greys, so that the order of a palette's channels does not matter.
constexpr int kCardGrey = 80;
// Shifted down by 3 for the screen, the greys 80, 160 and 200 become 10, 20 and 25, so card, empty
// card and chart can still be told apart there.
constexpr int kEmptyCardGrey = 160;
constexpr int kRadarGrey = 200;
constexpr int kFirstSmallFaceSlot = 1262;
constexpr int kFacePalette = 40;

std::uint16_t Grey555(int v) {
    const auto c = static_cast<std::uint16_t>(v >> 3);
    return static_cast<std::uint16_t>(c << 10 | c << 5 | c);
}

// The grey of face n's pixels.
int FaceGrey(int face) {
    // Steps of 8 survive the cut to 5 bits: faces 0 to 3, which the tests write to the face file,
    // become 12 to 15 and match none of the card and chart greys.
    return 100 + 8 * face;
}

// A person with a name, a face and the current abilities leadership, war,
// intelligence and politics.
struct Person {
    CPersonData record;

    Person(int index, int face, int leadership, int war, int intelligence, int politics) {
        record.SetKind(kKindPerson);
        record.SetIndex(index);
        record.SetStatus(kStatusOfficer);
        record.SetFamilyNameText("AB");
        record.SetGivenNameText("CD");
        record.SetFace(face);
        // The record's ability index follows this order: 0 leadership, 1 war, 2 intelligence, 3
        // politics. The chart and the card's labels use other orders.
        const int abilities[4] = {leadership, war, intelligence, politics};
        for (int k = 0; k < 4; ++k) {
            record.SetAbility(k, abilities[k]);
        }
    }
};

// Sets up what a card loads and draws: the two radar files in a scratch folder, and the plate,
// face slots and palettes among the pictures. The small face file is left to the tests, which call
// WriteSmallFaces before the first SetPerson; one of them then removes the file.
class PersonCardTest : public PlateTest {
protected:
    PersonCardTest() {
        SetInstalledDataFolder(folder_.path());
        EXPECT_TRUE(fixtures::WriteArchiveFile(folder_ / "G_Radar.qv", RadarFile(0)));
        EXPECT_TRUE(fixtures::WriteArchiveFile(folder_ / "G_RadarL.qv", RadarFile(1)));
        // The card on the left, the empty card on the right.
        CFrmBufElement* plate = AddPicture(CKeldCardItemCtrl::kPlatePicture, 8, 400, 120, 30);
        // Index 1 is the card's grey and index 2 the empty card's. The loop below gives them 200
        // columns apiece, so a pixel's grey tells which half of the plate was drawn.
        PaletteRecord* palette = GetPaletteRecord(30);
        palette->colors[1] = Grey(kCardGrey);
        palette->colors[2] = Grey(kEmptyCardGrey);
        for (int y = 0; y < 120; ++y) {
            for (int x = 0; x < 400; ++x) {
                *plate->Buffer().WritablePixelAddress(x, y) = x < 200 ? 1 : 2;
            }
        }
        // The small face slots of set 0, and the faces' greys.
        PaletteRecord* faces = GetPaletteRecord(kFacePalette);
        // Face n uses palette index n + 1, the index WriteSmallFaces fills its picture with, so
        // the two must be changed together.
        for (int n = 0; n < 12; ++n) {
            faces->colors[n + 1] = Grey(FaceGrey(n));
        }
        for (int i = 0; i < 8; ++i) {
            AddPicture(kFirstSmallFaceSlot + i, 8, 1, 1, kFacePalette);
        }
        ClearFaceCaches();
    }
    // Cached faces could otherwise outlive the test whose scratch folder they came from and turn
    // up in the next one.
    ~PersonCardTest() override { ClearFaceCaches(); }

    // The kind's diamond in one grey, black round it.
    static std::vector<std::uint8_t> RadarFile(int kind) {
        // A pixel belongs to the diamond when its distances across and down from the centre add up
        // to at most r. With r = 25, (0, 25) gives 25 and is grey, while the corner (0, 0) gives
        // 50 and stays black. 0xC8 is 200, the value of kRadarGrey.
        const int r = RadarRadius(kind);
        return fixtures::MakeRadarBitmap(2 * r + 1, [r](int x, int y) {
            return std::abs(x - r) + std::abs(y - r) <= r ? 0xC8C8C8u : 0u;
        });
    }
    static PaletteEntry Grey(int v) {
        const auto g = static_cast<std::uint8_t>(v);
        return {g, g, g, 128};
    }

    // Face n of the small face file is flat in index n + 1.
    void WriteSmallFaces(int count) {
        std::vector<fixtures::ArchivePicture> faces;
        for (int n = 0; n < count; ++n) {
            faces.push_back(fixtures::FlatPicture(kSmallFaceWidth, kSmallFaceHeight,
                                                  static_cast<std::uint8_t>(n + 1)));
        }
        ASSERT_TRUE(fixtures::WriteArchiveFile(folder_ / "G_FaceS.qv",
                                               fixtures::MakePictureSection(faces)));
    }

    // Whether every pixel of the card at (x, y) is the empty card's grey.
    bool ShowsOnlyTheEmptyCard(int x, int y) const {
        for (int row = 0; row < CKeldCardItemCtrl::kHeight; ++row) {
            for (int column = 0; column < CKeldCardItemCtrl::kWidth; ++column) {
                if (ScreenAt(x + column, y + row) != Grey555(kEmptyCardGrey)) {
                    return false;
                }
            }
        }
        return true;
    }

    // Returns a copy, so an expected screen can be kept while the real one is painted again. The
    // image size is in bytes and a pixel takes two, hence the halving.
    std::vector<std::uint16_t> Screen() const {
        const auto* bits = reinterpret_cast<const std::uint16_t*>(screen_.GetBits());
        return {bits, bits + screen_.GetImageSize() / 2};
    }

    fixtures::ScratchFolder folder_;
};

// Two missing pictures count as different, so a chart that was never built cannot pass. The sizes
// are compared before the bytes, which keeps memcmp inside both buffers.
bool SameBits(const CMemDIB* a, const CMemDIB* b) {
    return a != nullptr && b != nullptr && a->GetImageSize() == b->GetImageSize() &&
           std::memcmp(a->GetBits(), b->GetBits(), a->GetImageSize()) == 0;
}

// SetValues takes left, top, bottom, right, but BuildRadarPicture takes left, top, right, bottom.
// Cases with unequal values, such as 20, 60, 100, 115, would show up a swap of the last two; the
// first case alone would not.
TEST_F(PersonCardTest, TheChartTakesItsValuesInTheSettersOrder) {
    struct Case {
        int left;
        int top;
        int bottom;
        int right;
        int kind;
    };
    const Case cases[] = {
        {115, 115, 115, 115, 0}, {1, 115, 115, 115, 0}, {20, 60, 100, 115, 0},
        {115, 1, 40, 80, 0},     {30, 90, 10, 60, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.left << " " << c.top << " " << c.bottom << " "
                                        << c.right << " kind " << c.kind);
        CRadarChartCtrl chart;
        EXPECT_EQ(chart.SetValues(c.left, c.top, c.bottom, c.right, c.kind), 1);
        const std::unique_ptr<CMemDIB> expected = BuildRadarPicture(
            StatToRadarLength(c.left, c.kind), StatToRadarLength(c.top, c.kind),
            StatToRadarLength(c.right, c.kind), StatToRadarLength(c.bottom, c.kind), c.kind);
        EXPECT_TRUE(SameBits(chart.GetMemDIB(), expected.get()));
        EXPECT_EQ(chart.GetWidth(), 2 * RadarRadius(c.kind) + 1);
    }
}

TEST_F(PersonCardTest, TheChartsArmsAreTheValuesLengths) {
    CRadarChartCtrl chart;
    chart.SetValues(115, 115, 115, 115, 0);
    const CMemDIB* full = chart.GetMemDIB();
    ASSERT_NE(full, nullptr);
    // The full diamond: its four corners are there.
    for (const auto& [x, y] : {std::pair{0, kR}, {kR, 0}, {2 * kR, kR}, {kR, 2 * kR}}) {
        EXPECT_NE(full->GetPixelAddress(x, y)[0], 0) << x << ", " << y;
    }
    // An ability of 1 leaves an arm of one pixel on its side.
    chart.SetValues(1, 115, 115, 115, 0);
    // Asked for again, since SetValues has changed the chart. Left of the centre at 25 only column
    // 24 is still set, column 23 is already black, and the right corner at 50 is untouched.
    const CMemDIB* cut = chart.GetMemDIB();
    EXPECT_NE(cut->GetPixelAddress(kR - 1, kR)[0], 0);
    EXPECT_EQ(cut->GetPixelAddress(kR - 2, kR)[0], 0);
    EXPECT_NE(cut->GetPixelAddress(2 * kR, kR)[0], 0);
}

// Four different abilities make a mix-up of sides visible. The record holds 90, 20, 55, 115 by
// ability index, and the chart must equal SetValues with 20, 90, 55, 115: left, top, bottom,
// right.
TEST_F(PersonCardTest, APersonsChartHasWarLeftLeadershipUpIntelligenceDownPoliticsRight) {
    Person person(3, 0, 90, 20, 55, 115);
    CRadarChartCtrl chart;
    chart.SetPerson(person.record, 1);
    CRadarChartCtrl byValues;
    byValues.SetValues(20, 90, 55, 115, 1);
    EXPECT_TRUE(SameBits(chart.GetMemDIB(), byValues.GetMemDIB()));
}

TEST_F(PersonCardTest, WithoutAValidPersonOnlyTheEmptyCardIsDrawn) {
    // The face file and the grid are present in both cases, so their absence from the card is due
    // to the person and not to a picture that could not be found.
    WriteSmallFaces(4);
    AddNumbered(CKeldCardItemCtrl::kGridPicture, 51, 51, 3);
    Person valid(2, 1, 50, 60, 70, 80);
    Person cleared(4, 1, 50, 60, 70, 80);
    // A record with the empty status must be treated like a null pointer, although its name, face
    // and abilities are still filled in.
    cleared.record.SetStatus(kStatusEmpty);
    const CPersonData* cases[] = {nullptr, &cleared.record};
    for (const CPersonData* person : cases) {
        SCOPED_TRACE(person == nullptr ? "null" : "invalid");
        CKeldCardItemCtrl card;
        card.Create();
        card.SetPerson(person);
        EXPECT_EQ(card.GetFace(), nullptr);
        EXPECT_TRUE(card.GetName().GetRuns().empty());
        MakeBackground(screen_, 16, 1024, 768);
        card.Draw(100, 200, kScreen);
        EXPECT_TRUE(ShowsOnlyTheEmptyCard(100, 200));
        EXPECT_NE(ScreenAt(99, 200), Grey555(kEmptyCardGrey));
        EXPECT_NE(ScreenAt(300, 319), Grey555(kEmptyCardGrey));
        // The card answers hits all the same, bounds included.
        EXPECT_TRUE(card.HitTest(0, 0));
        EXPECT_TRUE(card.HitTest(200, 120));
        EXPECT_FALSE(card.HitTest(201, 60));
        EXPECT_FALSE(card.HitTest(100, -1));
    }
}

TEST_F(PersonCardTest, APersonsCardShowsNameFaceLabelsAndChart) {
    WriteSmallFaces(4);
    Person person(2, 3, 115, 115, 115, 115);
    CKeldCardItemCtrl card;
    card.Create();
    EXPECT_EQ(card.GetWidth(), 200);
    EXPECT_EQ(card.GetHeight(), 120);
    card.SetPerson(&person.record);
    EXPECT_EQ(card.GetName().GetRuns().size(), 4u);
    EXPECT_EQ(card.GetName().GetWidth(), 64);
    for (int i = 0; i < CKeldCardItemCtrl::kLabelCount; ++i) {
        EXPECT_EQ(card.GetLabel(i).GetFont(), 1) << i;
        EXPECT_FALSE(card.GetLabel(i).GetRuns().empty()) << i;
    }
    EXPECT_EQ(card.GetLabel(0).GetDefaultColor(), 6);
    EXPECT_EQ(card.GetLabel(3).GetDefaultColor(), 2);
    ASSERT_NE(card.GetFace(), nullptr);
    EXPECT_EQ(card.GetFace()->GetWidth(), kSmallFaceWidth);
    EXPECT_EQ(card.GetFace()->GetHeight(), kSmallFaceHeight);

    MakeBackground(screen_, 16, 1024, 768);
    card.Draw(100, 200, kScreen);
    EXPECT_EQ(ScreenAt(100, 200), Grey555(kCardGrey));
    EXPECT_EQ(ScreenAt(299, 319), Grey555(kCardGrey));
    // The face's box, and the chart's full diamond around its centre.
    EXPECT_EQ(ScreenAt(107, 228), Grey555(FaceGrey(3)));
    // The face starts at (7, 28) in the card and is 64 x 80: its last pixel is 63 across and 79
    // down, and the next column shows the plate again.
    EXPECT_EQ(ScreenAt(107 + 63, 228 + 79), Grey555(FaceGrey(3)));
    EXPECT_EQ(ScreenAt(107 + 64, 228 + 79), Grey555(kCardGrey));
    EXPECT_EQ(ScreenAt(207 + kR, 243 + kR), Grey555(kRadarGrey));
    EXPECT_EQ(ScreenAt(207, 243 + kR), Grey555(kRadarGrey));
    // Black round the diamond is clear.
    EXPECT_EQ(ScreenAt(207, 243), Grey555(kCardGrey));

    // The grid lies over the chart, translucent.
    AddNumbered(CKeldCardItemCtrl::kGridPicture, 51, 51, 3);
    // The grid was not there when the card was created and first drawn, yet this draw must show
    // it, so the card has to look for it while drawing.
    card.Draw(100, 200, kScreen);
    const std::uint16_t centre = ScreenAt(207 + kR, 243 + kR);
    EXPECT_NE(centre, Grey555(kRadarGrey));
    EXPECT_NE(centre, Grey555(3 * 24));

    // Nothing outside the clip.
    MakeBackground(screen_, 16, 1024, 768);
    const std::uint16_t before = ScreenAt(150, 250);
    // The clip begins at x = 300, the first column past a card that covers 100 to 299, so the
    // whole card falls outside it.
    card.Draw(100, 200, DibRect{300, 0, 1024, 768});
    EXPECT_EQ(ScreenAt(150, 250), before);
}

// Builds the expected screen from separate parts, keeps a copy, repaints the background and lets
// the card draw on it. The translucent grid lies over the chart, so the chart has to come first; a
// change to the card's positions or drawing order must be made here too.
TEST_F(PersonCardTest, TheCardDrawsItsPartsWhereTheyStandInOrder) {
    WriteSmallFaces(4);
    AddNumbered(CKeldCardItemCtrl::kGridPicture, 51, 51, 3);
    Person person(2, 3, 100, 40, 70, 20);
    CKeldCardItemCtrl card;
    card.Create();
    card.SetPerson(&person.record);
    ASSERT_NE(card.GetFace(), nullptr);
    constexpr int kX = 100;
    constexpr int kY = 200;

    // The screen as the card should leave it, part by part.
    MakeBackground(screen_, 16, 1024, 768);
    CPhasedSprite plate;
    ASSERT_TRUE(plate.SetImage(CKeldCardItemCtrl::kPlatePicture));
    // Two columns split the 400-pixel plate into halves of 200; phase 0 is the left one, the card
    // for a valid person.
    plate.SetRowCount(1);
    plate.SetColumnCount(2);
    plate.SetColumnPhase(0);
    plate.Draw(kX, kY, kScreen);
    CKeldText name;
    name.LayoutText(person.record.FullNameText(), 64, 16, -1, 1, CKeldText::kCentre);
    name.Draw(kX + 8, kY + 7, kScreen);
    CSprite face;
    ASSERT_TRUE(face.SetImage(GetSmallFaceSlot(3, 0)));
    face.Draw(kX + 7, kY + 28, kScreen);
    struct Label {
        const char* text;
        int color;
        int x;
        int y;
    };
    // The entries follow the card's label index, which goes clockwise round the chart: top, right,
    // bottom, left. The chart covers 107 to 157 across and 43 to 93 down, so the lower label at y
    // = 94 starts just under it.
    const Label labels[] = {
        {"統率", 6, 116, 27}, {"政治", 25, 162, 60}, {"智力", 4, 116, 94}, {"武力", 2, 76, 60}};
    for (int i = 0; i < CKeldCardItemCtrl::kLabelCount; ++i) {
        const Label& l = labels[i];
        CKeldText label;
        label.InitText(*platform::Utf8ToCp950(l.text), l.color, 0, 0, 1);
        label.Draw(kX + l.x, kY + l.y, kScreen);
        // The same characters as the label laid out for that text.
        const auto runs = card.GetLabel(i).GetRuns();
        const auto expectedRuns = label.GetRuns();
        ASSERT_EQ(runs.size(), expectedRuns.size()) << l.text;
        for (std::size_t r = 0; r < runs.size(); ++r) {
            EXPECT_EQ(runs[r].glyph, expectedRuns[r].glyph) << l.text;
        }
    }
    CRadarChartCtrl chart;
    chart.SetPerson(person.record, 0);
    chart.Draw(kX + 107, kY + 43, kScreen);
    DrawBankPicture(CKeldCardItemCtrl::kGridPicture, kX + 107, kY + 43, kScreen, 0x5102);
    const std::vector<std::uint16_t> expected = Screen();

    MakeBackground(screen_, 16, 1024, 768);
    card.Draw(kX, kY, kScreen);
    EXPECT_TRUE(Screen() == expected);
}

TEST_F(PersonCardTest, ACardWhoseFaceSlotHoldsNoPictureShowsNoFace) {
    WriteSmallFaces(4);
    Person before(1, 1, 50, 50, 50, 50);
    CKeldCardItemCtrl card;
    card.Create();
    card.SetPerson(&before.record);
    ASSERT_NE(card.GetFace(), nullptr);
    // Without the small face file the next face's slot is left empty.
    std::filesystem::remove(folder_ / "G_FaceS.qv");
    // Face 3 and not face 1 again: face 1 has already been loaded and might not need the file a
    // second time.
    Person person(2, 3, 50, 50, 50, 50);
    card.SetPerson(&person.record);
    EXPECT_EQ(card.GetFace(), nullptr);
    MakeBackground(screen_, 16, 1024, 768);
    card.Draw(100, 200, kScreen);
    for (const auto& [x, y] : {std::pair{107, 228}, {170, 307}, {130, 280}}) {
        EXPECT_EQ(ScreenAt(x, y), Grey555(kCardGrey)) << x << ", " << y;
    }
}

TEST_F(PersonCardTest, AnInvalidPersonAfterAValidOneKeepsTheOldChartHidden) {
    WriteSmallFaces(4);
    Person first(2, 1, 115, 1, 60, 90);
    Person second(5, 2, 30, 115, 100, 10);
    CKeldCardItemCtrl card;
    card.Create();
    card.SetPerson(&first.record);
    // The pointer is kept to show below that a null person leaves the chart alone: the card still
    // holds this same picture with the same pixels, and just does not draw it.
    const CMemDIB* chart = card.GetRadar().GetMemDIB();
    ASSERT_NE(chart, nullptr);
    CRadarChartCtrl firstChart;
    firstChart.SetPerson(first.record, 0);

    card.SetPerson(nullptr);
    EXPECT_EQ(card.GetRadar().GetMemDIB(), chart);
    EXPECT_TRUE(SameBits(card.GetRadar().GetMemDIB(), firstChart.GetMemDIB()));
    EXPECT_EQ(card.GetFace(), nullptr);
    MakeBackground(screen_, 16, 1024, 768);
    card.Draw(100, 200, kScreen);
    EXPECT_TRUE(ShowsOnlyTheEmptyCard(100, 200));

    // A valid person again: the new face and chart.
    card.SetPerson(&second.record);
    CRadarChartCtrl secondChart;
    secondChart.SetPerson(second.record, 0);
    EXPECT_TRUE(SameBits(card.GetRadar().GetMemDIB(), secondChart.GetMemDIB()));
    EXPECT_FALSE(SameBits(card.GetRadar().GetMemDIB(), firstChart.GetMemDIB()));
    MakeBackground(screen_, 16, 1024, 768);
    card.Draw(100, 200, kScreen);
    EXPECT_EQ(ScreenAt(107, 228), Grey555(FaceGrey(2)));
    EXPECT_EQ(ScreenAt(100, 200), Grey555(kCardGrey));
}

// ---- The dialog factory's card ----------------------------------------------------------

using CardFactoryTest = keldtest::KeldDlgTest;

// The row carries 80 and 16, but the card keeps its own size of 200 x 120. Its labels are laid out
// on creation, before a person is set.
TEST_F(CardFactoryTest, TypeTwentyOneMakesTheFixedCard) {
    std::vector<LayoutItem> items = {MakeLayoutItem(0, 21, 0, 9, 0, 0, 80, 16)};
    LayoutRecord record = Record(items);
    keldtest::TestKeldDlg dialog(&record);
    CKeldCardItemCtrl card;
    EXPECT_EQ(dialog.CreateItemControl(&card, &items[0]), 1);
    EXPECT_EQ(card.GetWidth(), 200);
    EXPECT_EQ(card.GetHeight(), 120);
    EXPECT_FALSE(card.GetLabel(2).GetRuns().empty());
    // A control of another class fails the row.
    CKeldText text;
    EXPECT_EQ(dialog.CreateItemControl(&text, &items[0]), 0);
}

}  // namespace
