// The information-window framework over a small person window derived
// here, on SDL's dummy video driver: the record column and its scrolling,
// the keys, the header, the lines, the explanation strip, the results and
// the map snapshot.

#include <SDL.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "framework/mem_dib.h"
#include "framework/visual_object.h"
#include "game/messages/message_engine.h"
#include "game/storage/byte_cursor.h"
#include "game/world/records/data_list.h"
#include "game/world/records/force_data.h"
#include "game/world/records/heihou_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/world_tables.h"
#include "platform/codepage950.h"
#include "platform/window/sdl_window.h"
#include "tests/fixtures/two_realms.h"
#include "tests/ui/info_text_fakes.h"
#include "tests/ui/keld_dlg_fixture.h"
#include "tests/ui/recording_help.h"
#include "ui/info/heihou_chip.h"
#include "ui/info/info_dlg.h"
#include "ui/info/info_param_text.h"
#include "ui/pictures/main_map_view.h"

using namespace platform;
using keldtest::KeldDlgTest;

namespace {

using keldtest::Cp950;

// Messages "M<id>" and labels "L<id>", but for a few in full-width
// characters that the fixture's fonts draw.
class FakeMessages : public IMessageEngines, public IMessageTextSource {
public:
    // A text set in the special map wins. Otherwise the id itself is spelt out, so an unexpected
    // message can be recognised in a failure; the format arguments are ignored.
    std::string Format(const char* const*, const int*, std::uint32_t id, int,
                       const CGameData* const*) override {
        auto it = special.find(id);
        return it != special.end() ? it->second : std::string("M").append(std::to_string(id));
    }
    // The other prefix keeps labels apart from messages, as one object serves both interfaces and
    // may be asked for the same id through either.
    std::string MessageText(std::int32_t id) override {
        return std::string("L").append(std::to_string(id));
    }

    // Tests and SetUp put full-width texts here before the window or chip that needs them is made.
    std::map<std::uint32_t, std::string> special;
};

// A main map under the test's control: it can be hidden, can refuse a picture, and notes the
// requests that reach it.
class FakeMapView : public CNullMainMapView {
public:
    bool IsShownView() override { return shown; }
    CMemDIB* TakeMapPicture(Point mapPoint, int width, int height) override {
        // Noted before the refusal below, so a request that got no picture still counts. An empty
        // list therefore means that the map was never asked.
        asked.push_back({mapPoint.x, mapPoint.y, width, height});
        if (!picture) {
            return nullptr;
        }
        auto* dib = new CMemDIB;
        if (!dib->Create(16, width, height, nullptr, true)) {
            // Until Create succeeds no reference has been taken, so the failed picture is simply
            // deleted. A good one is handed out with one reference added.
            delete dib;
            return nullptr;
        }
        dib->AddRef();
        return dib;
    }

    bool shown = true;
    bool picture = true;
    std::vector<std::vector<int>> asked;
};

// The card button's id ties together the layout item, its image, its explanation and its command.
// The four places must agree on it.
constexpr int kCardId = 1000;
constexpr int kCardExplanation = 9000;
// Unsigned because it is a key of the special messages; the kind's description wants it signed,
// hence the cast in Kind.
constexpr std::uint32_t kKindExplanation = 8261;
// Code 3 yields the full name, for the column's rows and for a value line. Code 2 yields the given
// name alone, so a test can change one line's value by itself.
constexpr int kPersonNameCode = 3;
constexpr int kGivenNameCode = 2;

// The card covers x 740 to 859 and y 687 to 726; the hover test aims at a point 20 pixels inside
// its corner.
LayoutItem g_kindItems[] = {
    MakeLayoutItem(kItemButton, CInfoDlg::kTypeCommandButton, 0, kCardId, 740, 687, 120, 40),
};
const char* const g_kindTexts[] = {"Card"};
const LayoutRecord g_kindLayout = {
    310, "CTestInfoDlg", 0,   0,          0, std::size(g_kindItems), g_kindItems, 0,
    0,   1024,           768, g_kindTexts};

// Line 0 is set by the window, line 1 shows the given name in a style-0
// box, line 2 is a plain text without a value.
const InfoLineDesc g_lines[] = {
    {3, 100, 200, 4, 6, -1, 1},
    {0, 100, 230, 4, 6, kGivenNameCode, 2},
    {5, 100, 260, 6, 0, 1, 0},
};

// A person window: the framework with a header, three lines and a card
// button that ends it.
class TestInfoDlg : public CInfoDlg {
public:
    // The tests declare the list before the dialog, so the list is destroyed after the window that
    // was given its address.
    TestInfoDlg(const CKeldDataList* list, const CGameData* record, const InfoKindDesc& kind)
        : CInfoDlg(g_kindLayout, list, record, kind) {}
    ~TestInfoDlg() override {
        // The window is taken down while the card button and the overrides here still exist. In
        // the base's destructor both would already be gone. A zero handle means there is no window
        // left to destroy.
        if (GetSafeHwnd() != 0) {
            DestroyWindow();
        }
    }

    CDIB* GetItemImage(int id) override {
        // The card's picture is a member of this window; the other ids stay with the framework.
        return id == kCardId ? &card_ : CInfoDlg::GetItemImage(id);
    }
    // The base builds its part first, then the header goes on. Lines must be allocated before they
    // are created, because allocating sets their number and drops earlier ones.
    void BuildPanel() override {
        CInfoDlg::BuildPanel();
        SetHeader("ABCDEFGH", 6, 9, true, false);
        AllocateLines(static_cast<int>(std::size(g_lines)));
        CreateLines(g_lines, 0, static_cast<int>(std::size(g_lines)), 2);
    }
    // Shows the current record or refuses it with 0. The call is counted either way, but the index
    // is noted only for a person, so a refused record leaves the plate, the values and the list of
    // shown indices alone.
    int ShowRecord() override {
        ++showCalls;
        if (!IsRecordOf<CPersonData>(GetCurrentRecord())) {
            return 0;
        }
        SetNamePlate(-1);
        RefreshValues();
        shown.push_back(GetCurrentIndex());
        return 1;
    }
    // The card keeps one explanation whether it is enabled or not, which lets the strip test tell
    // the disabled state by colour alone.
    int GetExplanationId(int item, bool enabled) override {
        return item == kCardId ? kCardExplanation : CInfoDlg::GetExplanationId(item, enabled);
    }
    // Runs one scripted step per idle turn, which leaves the modal loop room to handle messages
    // between steps. The base's own idle work follows the step.
    void OnIdle() override {
        ++idles;
        if (!script.empty()) {
            // The step is moved out and popped before it runs, so the queue no longer holds it and
            // the step may safely add further ones.
            auto step = std::move(script.front());
            script.pop_front();
            step(*this);
        } else if (idles > kIdleLimit) {
            EndModalLoop(kIdleLimit);
        }
        CInfoDlg::OnIdle();
    }

    static constexpr int kIdleLimit = 3000;
    // Steps run from the front in the order in which they were pushed, and each gets the live
    // dialog.
    std::deque<std::function<void(TestInfoDlg&)>> script;
    // Indices of the records accepted by ShowRecord, oldest first.
    std::vector<int> shown;
    int showCalls = 0;
    int pressed = 0;
    int idles = 0;

protected:
    LRESULT OnCommand(WPARAM wParam, LPARAM lParam) override {
        // The card notes its id and ends the window through CKeldDlg's OnOK, because the
        // framework's own accept leaves the window open. DoModal then returns 1.
        if (static_cast<int>(wParam) == kCardId) {
            pressed = kCardId;
            CKeldDlg::OnOK();
            return 1;
        }
        return CInfoDlg::OnCommand(wParam, lParam);
    }

private:
    CListDlgButton card_;
};

// The glyph entries a text was laid out into.
std::vector<int> Glyphs(const CTextBase* text) {
    // A missing text and one without glyphs both give an empty list, so tests that must tell them
    // apart check the pointer first.
    std::vector<int> out;
    if (text != nullptr) {
        for (const TextRun& run : text->GetRuns()) {
            out.push_back(run.glyph);
        }
    }
    return out;
}

// The glyph cache keeps a glyph per font and effect: the probe takes the
// text's.
enum Effect { kPlain, kShadow };
// Lays the text out in a probe and returns its glyph entries. Font and effect must be those of the
// text under test, since the same character has another entry under another font or with a shadow.
std::vector<int> GlyphsOf(const std::string& text, int font, Effect effect = kPlain) {
    CKeldText probe;
    // Colour, alignment and position do not enter the comparison, as Glyphs reads the glyph entry
    // of a run and nothing else.
    probe.LayoutText(text, 400, 32, 7, font, CKeldText::kLeft);
    if (effect != kPlain) {
        probe.SetShadowColor(0);
    }
    return Glyphs(&probe);
}

// Installs one fake as both text services and builds eight named persons over the two realms. The
// fake is declared before the two scoped services, so it is destroyed after they have let go of
// it.
class InfoDlgTest : public KeldDlgTest {
protected:
    void SetUp() override {
        KeldDlgTest::SetUp();
        // The pictures the framework draws, in sizes that keep the bars'
        // lengths exact: header caps 16 and a middle of 8.
        struct Picture {
            std::int32_t id;
            int width;
            int height;
        };
        // Bars are pieced together from two end pieces and a repeated middle. A header of 440
        // pixels is 16 + 51 * 8 + 16; the other expected widths, 512, 560 and 632, take 60, 66 and
        // 75 middles. Another middle width could leave a remainder and break the exact checks.
        const Picture pictures[] = {
            {51, 32, 32},   {53, 24, 400}, {54, 24, 8},   {55, 24, 400},  {56, 24, 8},
            {57, 24, 400},  {58, 24, 8},   {69, 8, 24},   {70, 4, 24},    {71, 8, 24},
            {72, 8, 24},    {73, 4, 24},   {74, 8, 24},   {75, 8, 24},    {76, 4, 24},
            {77, 8, 24},    {84, 16, 40},  {85, 8, 40},   {86, 16, 40},   {90, 8, 28},
            {91, 4, 28},    {92, 8, 28},   {95, 8, 24},   {96, 2, 24},    {97, 8, 24},
            {101, 8, 24},   {102, 2, 24},  {103, 8, 24},  {104, 144, 32}, {114, 72, 32},
            {115, 120, 32}, {290, 32, 16}, {291, 32, 16}, {292, 32, 16},
        };
        for (const Picture& p : pictures) {
            AddNumbered(p.id, p.width, p.height, 1 + p.id % 9);
        }
        // Explanations of different lengths: a strip's run count tells
        // which one it shows.
        messages_.special[kKindExplanation] = Cp950("文");
        // The three explanations have one, three and two characters, so run counts of 1, 3 and 2
        // name them without comparing text.
        messages_.special[CInfoDlg::kCloseExplanation] = Cp950("中中中");
        messages_.special[kCardExplanation] = Cp950("字字");
        // Eight different texts, so a row or plate showing the wrong person cannot match by
        // chance.
        const char* const names[] = {"中", "文", "字", "體", "中文", "文字", "字體", "體中"};
        people_.push_back(realms_.rulerA);
        people_.push_back(realms_.rulerB);
        people_.push_back(realms_.commander);
        // Three persons come from the realms; the loop adds five more, numbered 10 to 14, until
        // there is one for each name.
        for (int n = 10; people_.size() < std::size(names); ++n) {
            people_.push_back(realms_.world.AddPerson(n, CPersonData::kStatusOfficer));
        }
        for (std::size_t i = 0; i < people_.size(); ++i) {
            people_[i]->SetFamilyNameText(Cp950(names[i]).c_str());
            // With the given name empty the full name is exactly the text from the table.
            people_[i]->SetGivenNameText("");
        }
    }

    // A list of the first n persons.
    CKeldDataList Persons(int n) const {
        // Place i of the list is person i of the fixture, which the row and plate checks rely on.
        // n must not exceed the eight persons; nothing checks it here.
        CKeldDataList list;
        for (int i = 0; i < n; ++i) {
            list.AddTail(people_[static_cast<std::size_t>(i)]);
        }
        return list;
    }
    static InfoKindDesc Kind(int columnSize, int rows) {
        // The rows figure is the most the column may show at once; a shorter list gets fewer.
        return {static_cast<std::int32_t>(kKindExplanation), kPersonNameCode, columnSize, rows};
    }
    // The text row i should show: the name in the column's format.
    std::vector<int> RowGlyphs(int person) const {
        // Rows are drawn in font 1 without a shadow.
        return GlyphsOf(people_[static_cast<std::size_t>(person)]->FullNameText(), 1);
    }
    // The name plate's text of a person.
    std::vector<int> PlateGlyphs(int person) const {
        // The plate uses font 0 with a shadow, so its entries differ from those of the same name
        // in a row.
        return GlyphsOf(people_[static_cast<std::size_t>(person)]->FullNameText(), 0, kShadow);
    }
    // Sends the key press alone, with a repeat count of 1 and no release, straight to the dialog
    // and past the SDL event queue.
    static void Key(CInfoDlg& dialog, std::uint32_t key) { Send(dialog, WM_KEYDOWN, key, 1); }
    // Finds the first object drawn from this bank picture, or null. Objects without a sprite are
    // passed over.
    static CVisualObject* ObjectShowing(CInfoDlg& dialog, std::int32_t picture) {
        for (CVisualObject* object : dialog.GetVisualObjectList()->GetObjects()) {
            if (object->GetSprite() != nullptr && object->GetSprite()->GetPictureId() == picture) {
                return object;
            }
        }
        return nullptr;
    }

    FakeMessages messages_;
    ScopedService<IMessageEngines> useMessages_{messages_};
    ScopedService<IMessageTextSource> useLabels_{messages_};
    fixtures::TwoRealms realms_;
    // Plain pointers to persons that live in the realms' world; the fixture does not free them.
    std::vector<CPersonData*> people_;
};

// ---- The record column ------------------------------------------------------------------------

struct ColumnCase {
    // Size is the column's width in characters of 16 pixels: 4 gives 64, 5 gives 80 and 6 gives
    // 96. The left edge moves with it.
    int size;
    int x;
    int width;
};

TEST_F(InfoDlgTest, TheColumnSizePlacesTheRowsAndTheScrollBar) {
    const ColumnCase cases[] = {{4, 907, 64}, {5, 898, 80}, {6, 890, 96}};
    const CKeldDataList list = Persons(5);
    for (const ColumnCase& c : cases) {
        SCOPED_TRACE(c.size);
        TestInfoDlg dialog(&list, nullptr, Kind(c.size, 3));
        ASSERT_NE(dialog.Create(), 0);
        ASSERT_EQ(dialog.GetShownRowCount(), 3);
        for (int i = 0; i < 3; ++i) {
            const CVisualObject* row = dialog.GetItemVisual(CInfoDlg::kFirstRowId + i);
            ASSERT_NE(row, nullptr);
            EXPECT_EQ(row->x_, c.x);
            // Rows are 16 high and stand 20 apart, so three of them start at 124, 144 and 164 with
            // 4 pixels between.
            EXPECT_EQ(row->y_, 124 + 20 * i);
            EXPECT_EQ(dialog.GetRow(i).GetWidth(), c.width);
            EXPECT_EQ(dialog.GetRow(i).GetHeight(), 16);
            EXPECT_EQ(Glyphs(dialog.GetRow(i).GetCaption()), RowGlyphs(i));
        }
        const CVisualObject* bar = dialog.GetItemVisual(CInfoDlg::kScrollBarId);
        ASSERT_NE(bar, nullptr);
        // The bar stands 4 pixels right of the rows: for size 4 that is 907 + 64 + 4 = 975.
        EXPECT_EQ(bar->x_, c.x + c.width + 4);
        EXPECT_EQ(bar->y_, 123);
        EXPECT_EQ(dialog.GetScrollBar().GetHeight(), 20 * 3 - 2);
        // The highest position is the list's length less the shown rows, 5 - 3 = 2.
        EXPECT_EQ(dialog.GetScrollBar().GetMax(), 2);
        EXPECT_EQ(dialog.GetScrollBar().GetPage(), 3);
        EXPECT_NE(dialog.IsItemShown(CInfoDlg::kScrollBarId), 0);
        const DibRect rect = dialog.GetColumnRect();
        EXPECT_EQ(rect.left, c.x);
        EXPECT_EQ(rect.top, 124);
        // The column's rectangle takes in the gap but ends where the bar begins. Its bottom is
        // that of the last row, 164 + 16 = 180.
        EXPECT_EQ(rect.right, c.x + c.width + 4);
        EXPECT_EQ(rect.bottom, 124 + 40 + 16);
    }
}

TEST_F(InfoDlgTest, AShortListMakesOnlyItsRowsAndNoScrollBar) {
    const CKeldDataList list = Persons(2);
    TestInfoDlg dialog(&list, nullptr, Kind(4, 18));
    ASSERT_NE(dialog.Create(), 0);
    // The kind allows 18 rows, but two records make two row items, and no item exists for the
    // third id. The scroll bar can still be queried; it is hidden and has no range.
    EXPECT_EQ(dialog.GetShownRowCount(), 2);
    EXPECT_NE(dialog.FindItem(CInfoDlg::kFirstRowId + 1), nullptr);
    EXPECT_EQ(dialog.FindItem(CInfoDlg::kFirstRowId + 2), nullptr);
    EXPECT_EQ(dialog.IsItemShown(CInfoDlg::kScrollBarId), 0);
    EXPECT_EQ(dialog.GetScrollBar().GetMax(), 0);
    // Without a bar the 4-pixel gap goes too, so the right edge is 971.
    EXPECT_EQ(dialog.GetColumnRect().right, 907 + 64) << "no room for a bar";
    EXPECT_EQ(dialog.GetColumnRect().bottom, 124 + 20 + 16);
}

struct StartCase {
    const char* name;
    int given;  // -1 none, 99 a person not in the list
    int index;
    int position;
};

TEST_F(InfoDlgTest, TheRecordGivenIsShownFirstAndOneNotInTheListShowsTheFirst) {
    const StartCase cases[] = {
        {"none", -1, 0, 0},
        {"not in the list", 7, 0, 0},
        {"on the first page", 1, 1, 1},
        {"past the last page's start", 5, 5, 3},
    };
    const CKeldDataList list = Persons(6);
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A negative entry stands for opening the window without a record.
        const CGameData* given = c.given < 0 ? nullptr : people_[static_cast<std::size_t>(c.given)];
        TestInfoDlg dialog(&list, given, Kind(4, 3));
        ASSERT_NE(dialog.Create(), 0);
        EXPECT_EQ(dialog.GetCurrentIndex(), c.index);
        // The given record is put on the top row as long as a full page remains below it. Index 1
        // scrolls to 1, but index 5 stops at 6 - 3 = 3 and shows on the last row.
        EXPECT_EQ(dialog.GetScrollBar().GetPos(), c.position);
        // Creating the window shows a record once, not first a default and then the one given.
        ASSERT_EQ(dialog.shown.size(), 1u);
        EXPECT_EQ(dialog.shown[0], c.index);
        EXPECT_EQ(Glyphs(dialog.GetRow(0).GetCaption()), RowGlyphs(c.position));
    }
}

TEST_F(InfoDlgTest, ARowsCommandShowsItsRecordFromTheScrollPosition) {
    const CKeldDataList list = Persons(6);
    TestInfoDlg dialog(&list, people_[3], Kind(4, 3));
    ASSERT_NE(dialog.Create(), 0);
    ASSERT_EQ(dialog.GetScrollBar().GetPos(), 3);
    EXPECT_EQ(Glyphs(&dialog.GetNamePlate()), PlateGlyphs(3));
    // Row 2 at scroll position 3 stands for record 3 + 2 = 5, so the row id alone does not name
    // the record.
    Send(dialog, WM_COMMAND, CInfoDlg::kFirstRowId + 2);
    EXPECT_EQ(dialog.GetCurrentIndex(), 5);
    EXPECT_EQ(dialog.shown.back(), 5);
    EXPECT_EQ(Glyphs(&dialog.GetNamePlate()), PlateGlyphs(5));
}

TEST_F(InfoDlgTest, AForceInAPersonListIsNotShownAndChangesNothing) {
    CKeldDataList list = Persons(2);
    // The force becomes the third entry. Its row exists and can be commanded, but the window's
    // ShowRecord takes persons only.
    list.AddTail(realms_.a);
    TestInfoDlg dialog(&list, people_[1], Kind(4, 3));
    ASSERT_NE(dialog.Create(), 0);
    const std::vector<int> plate = Glyphs(&dialog.GetNamePlate());
    ASSERT_EQ(plate, PlateGlyphs(1));
    Send(dialog, WM_COMMAND, CInfoDlg::kFirstRowId + 2);
    // A direct call is refused as well, because the force is now the current record even though
    // the plate still names the person before it.
    EXPECT_EQ(dialog.ShowRecord(), 0);
    EXPECT_EQ(Glyphs(&dialog.GetNamePlate()), plate);
    EXPECT_EQ(dialog.shown, std::vector<int>{1});
}

// ---- Keys ------------------------------------------------------------------------------------

struct KeyCase {
    // One key press: where the window starts, and which row and scroll position it must end at.
    // Rows are counted from the top of the visible column, not of the list.
    const char* name;
    int start;     // the record shown first: the scroll position follows it
    int focusRow;  // the row focused before the key
    std::uint32_t key;
    int focusAfter;
    int positionAfter;
};

// Inside the page the focus moves and the list stands still; at an end the list scrolls and the
// focus stays. From row 2 at position 0, down gives position 1 with row 2 still focused. At
// position 3, the last for six records, or at 0 going up, neither changes.
TEST_F(InfoDlgTest, UpAndDownMoveTheFocusAndScrollAtTheColumnsEnds) {
    const KeyCase cases[] = {
        {"down inside the page", 0, 0, VK_DOWN, 1, 0},
        {"up inside the page", 0, 2, VK_UP, 1, 0},
        {"down on the last row scrolls", 0, 2, VK_DOWN, 2, 1},
        {"up on the first row scrolls", 2, 0, VK_UP, 0, 1},
        {"down on the last row of the last page", 5, 2, VK_DOWN, 2, 3},
        {"up on the first row at the top", 0, 0, VK_UP, 0, 0},
    };
    const CKeldDataList list = Persons(6);
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        TestInfoDlg dialog(&list, people_[static_cast<std::size_t>(c.start)], Kind(4, 3));
        ASSERT_NE(dialog.Create(), 0);
        const int index = dialog.GetCurrentIndex();
        // Focus is set apart from the shown record, as a start at record 5 still has to put the
        // focus on a chosen row.
        ASSERT_NE(dialog.SetFocusItem(CInfoDlg::kFirstRowId + c.focusRow), 0);
        Key(dialog, c.key);
        EXPECT_EQ(dialog.GetFocusItemId(), CInfoDlg::kFirstRowId + c.focusAfter);
        EXPECT_EQ(dialog.GetScrollBar().GetPos(), c.positionAfter);
        // Scrolling has to refill the captions too: the top row must name the person at the new
        // position.
        EXPECT_EQ(Glyphs(dialog.GetRow(0).GetCaption()), RowGlyphs(c.positionAfter));
        EXPECT_EQ(dialog.GetCurrentIndex(), index) << "the keys show no record";
    }
}

TEST_F(InfoDlgTest, TheArrowsLeaveOtherItemsToTheDialogBase) {
    const CKeldDataList list = Persons(6);
    TestInfoDlg dialog(&list, nullptr, Kind(4, 3));
    ASSERT_NE(dialog.Create(), 0);
    // The precondition: focus begins on the close button, outside the column, so the arrow is not
    // the column's to handle.
    ASSERT_EQ(dialog.GetFocusItemId(), CInfoDlg::kCloseId);
    Key(dialog, VK_DOWN);
    // Checks that the focus left the button, not where it went. The list itself must not scroll.
    EXPECT_NE(dialog.GetFocusItemId(), CInfoDlg::kCloseId) << "the base's Tab order moved it";
    EXPECT_EQ(dialog.GetScrollBar().GetPos(), 0);
}

// ---- Header ----------------------------------------------------------------------------------

struct GaugeBarCase {
    // Which of the two tags are drawn, and the width the bar behind the header must then have.
    bool tag1;
    bool tag2;
    int width;
};

TEST_F(InfoDlgTest, TheHeaderLengthPlacesTheTagsAndSizesTheBar) {
    const CKeldDataList list = Persons(2);
    TestInfoDlg dialog(&list, nullptr, Kind(4, 3));
    ASSERT_NE(dialog.Create(), 0);
    // "ABCDEFGH", 6 name and 9 extra characters.
    EXPECT_EQ(dialog.GetHeaderLength(), 26);
    const CVisualObject* tag = ObjectShowing(dialog, 114);
    ASSERT_NE(tag, nullptr);
    // The tags begin at 24 * 12 + 143 = 431, the figure used directly further down.
    EXPECT_EQ(tag->x_, 24 * 12 + 143);
    EXPECT_EQ(tag->y_, 48);
    const CVisualObject* plate = dialog.FindObjectOf(&dialog.GetNamePlate());
    ASSERT_NE(plate, nullptr);
    // The eight characters before the name take 12 pixels each, so the plate begins at 110 + 96 +
    // 24 = 230.
    EXPECT_EQ(plate->x_, 110 + 12 * 8 + 24);
    EXPECT_EQ(plate->y_, 50);
    // Six name characters at 12 pixels and 4 more make 76.
    EXPECT_EQ(dialog.GetNamePlate().GetWidth(), 12 * 6 + 4);
    const CVisualObject* tagText = dialog.FindObjectOf(&dialog.GetTag(1));
    ASSERT_NE(tagText, nullptr);
    EXPECT_EQ(tagText->x_, 431 + 11);
    EXPECT_EQ(tagText->y_, 48 + 4);

    // The plain bar is the header's 26 characters at 12 pixels plus 128, or 440. The first tag
    // adds 6 characters, 72 pixels, the width of its picture 114. The second adds 10, 120 pixels,
    // the width of picture 115.
    const GaugeBarCase cases[] = {{true, false, 12 * 32 + 128},
                                  {true, true, 12 * 42 + 128},
                                  {false, false, 12 * 26 + 128},
                                  {false, true, 12 * 36 + 128}};
    for (const GaugeBarCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tag1 << c.tag2);
        // The cases run on one dialog, so each redraw must first remove what the one before it
        // left; a leftover would show in the count below.
        dialog.DrawHeaderBar(c.tag1, c.tag2);
        std::vector<CVisualObject*> bars;
        for (CVisualObject* object : dialog.GetVisualObjectList()->GetObjects()) {
            if (object->layer_ == 1 && object->userFlags_ == 1) {
                bars.push_back(object);
            }
        }
        // The bar and a picture for each tag, nothing left of the old ones.
        ASSERT_EQ(bars.size(), 1u + (c.tag1 ? 1 : 0) + (c.tag2 ? 1 : 0));
        int width = 0;
        for (CVisualObject* object : bars) {
            // The pieced-together bar has no bank picture and reports -1, which tells it from the
            // tag pictures on the same layer. If none is found, the width stays 0 and fails the
            // check.
            if (object->GetSprite()->GetPictureId() == -1) {
                width = object->GetSprite()->GetWidth();
                EXPECT_EQ(object->x_, 56);
                EXPECT_EQ(object->y_, 35);
                EXPECT_EQ(object->GetSprite()->GetDrawFlags(), CInfoDlg::kBlendFlags);
            }
        }
        EXPECT_EQ(width, c.width);
        const CVisualObject* second = ObjectShowing(dialog, 115);
        EXPECT_EQ(second != nullptr, c.tag2);
        if (second != nullptr) {
            // The second tag stands after the first at 431 + 72 = 503, or takes the first one's
            // place when that is absent.
            EXPECT_EQ(second->x_, 431 + (c.tag1 ? 72 : 0));
        }
    }
}

// ---- Lines ----------------------------------------------------------------------------------

TEST_F(InfoDlgTest, ValueBoxesStandRightOfTheirLabelsAndRefreshSkipsWindowLabels) {
    const CKeldDataList list = Persons(2);
    people_[0]->SetGivenNameText(Cp950("體").c_str());
    TestInfoDlg dialog(&list, nullptr, Kind(4, 3));
    ASSERT_NE(dialog.Create(), 0);
    ASSERT_EQ(dialog.GetLineCount(), 3);
    struct Box {
        int line;
        int labelWidth;
        int gap;
    };
    // Style 3: 4 characters and 11 on each side; style 0: 17 on each side.
    for (const Box& b : {Box{0, 32 + 22, 4}, Box{1, 32 + 34, 6}}) {
        SCOPED_TRACE(b.line);
        const CKeldText* label = dialog.GetLabel(b.line);
        const CKeldText* value = dialog.GetValue(b.line);
        ASSERT_NE(label, nullptr);
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(label->GetWidth(), b.labelWidth);
        const CVisualObject* object = dialog.FindObjectOf(value);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->x_, 100 + b.labelWidth + b.gap);
        // The layer is the last argument BuildPanel gives to CreateLines.
        EXPECT_EQ(object->layer_, 2);
        const auto* box = dynamic_cast<const CInfoParamText*>(value);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->GetBackground()->GetDrawFlags(), CInfoDlg::kBlendFlags);
        EXPECT_EQ(box->GetOffsetX(), 12) << "values are style 4";
    }
    EXPECT_EQ(dialog.GetValue(2), nullptr) << "a plain line without a value";
    // The plain style has no side margins, so six characters of 8 pixels make exactly 48.
    EXPECT_EQ(dialog.GetLabel(2)->GetWidth(), 6 * 8);
    // Line 0's label comes from the window; line 1's from its code.
    EXPECT_TRUE(Glyphs(dialog.GetLabel(0)).empty());
    EXPECT_FALSE(Glyphs(dialog.GetLabel(1)).empty());
    EXPECT_EQ(Glyphs(dialog.GetValue(1)), GlyphsOf(Cp950("體"), 1));

    dialog.SetLabelText(0, Cp950("中文"));
    dialog.SetValueText(0, Cp950("字"), CKeldText::kLeft);
    people_[0]->SetGivenNameText(Cp950("文").c_str());
    dialog.RefreshValues();
    EXPECT_EQ(Glyphs(dialog.GetLabel(0)), GlyphsOf(Cp950("中文"), 1));
    EXPECT_EQ(Glyphs(dialog.GetValue(0)), GlyphsOf(Cp950("字"), 1));
    EXPECT_EQ(Glyphs(dialog.GetValue(1)), GlyphsOf(Cp950("文"), 1));
    // Lines that do not exist change nothing.
    dialog.SetValueText(3, "x", 0);
    // Three lines exist, so 3 is just past the end, -1 before the start and 7 far beyond. Nothing
    // is asserted: the calls have to return without harm.
    dialog.SetLabelText(-1, "x");
    dialog.SetValueFromCode(7, kGivenNameCode, 0);
}

// Lines made again (a window that rebuilds its panel) take the old lines'
// objects away with their texts: no object is left showing a freed text.
TEST_F(InfoDlgTest, AllocatingLinesAgainRemovesTheOldLinesObjects) {
    const CKeldDataList list = Persons(2);
    TestInfoDlg dialog(&list, nullptr, Kind(4, 3));
    ASSERT_NE(dialog.Create(), 0);
    const std::size_t before = dialog.GetVisualObjectList()->GetObjects().size();
    // Fewer lines than before are asked for, and all the old objects must go, not just those
    // beyond the new count.
    dialog.AllocateLines(2);
    // Three labels and two values went.
    EXPECT_EQ(dialog.GetVisualObjectList()->GetObjects().size(), before - 5);
    EXPECT_EQ(dialog.GetLineCount(), 2);
    // Allocating leaves the lines empty; label and value come with CreateLines.
    EXPECT_EQ(dialog.GetLabel(0), nullptr);
    dialog.CreateLines(g_lines, 1, 1, 2);
    EXPECT_NE(dialog.GetLabel(1), nullptr);
    EXPECT_EQ(dialog.GetLabel(0), nullptr) << "only the lines asked for";
    // Redraws the whole window, which would touch any object still pointing at a freed text.
    dialog.BeginUpdate();
    dialog.InvalidateAll();
    dialog.EndUpdate();
}

// A window that builds its lines in groups from tables of their own: the
// values of every group follow the record, and a line made again replaces
// its old objects.
TEST_F(InfoDlgTest, RefreshFillsTheLinesOfEveryGroupAndALineMadeAgainReplacesItsObjects) {
    const CKeldDataList list = Persons(2);
    people_[0]->SetGivenNameText(Cp950("體").c_str());
    TestInfoDlg dialog(&list, nullptr, Kind(4, 3));
    ASSERT_NE(dialog.Create(), 0);
    const InfoLineDesc second[] = {{1, 300, 200, 4, 6, kPersonNameCode, 1},
                                   {0, 300, 230, 4, 6, kGivenNameCode, 0}};
    // Room for both groups at once, 3 + 2. A second allocation between them would drop the first
    // group.
    dialog.AllocateLines(5);
    dialog.CreateLines(g_lines, 0, 3, 2);
    dialog.CreateLines(second, 3, 2, 2);
    const std::size_t objects = dialog.GetVisualObjectList()->GetObjects().size();
    dialog.RefreshValues();
    EXPECT_EQ(Glyphs(dialog.GetValue(1)), GlyphsOf(Cp950("體"), 1));
    EXPECT_EQ(Glyphs(dialog.GetValue(3)), GlyphsOf(people_[0]->FullNameText(), 1));
    EXPECT_EQ(Glyphs(dialog.GetValue(4)), GlyphsOf(Cp950("體"), 1));
    EXPECT_TRUE(Glyphs(dialog.GetValue(0)).empty()) << "code -1 is the window's";

    dialog.CreateLines(second, 4, 1, 2);
    // The old label and value went and a new pair came, so the count is unchanged. A higher count
    // would mean that old objects stayed behind.
    EXPECT_EQ(dialog.GetVisualObjectList()->GetObjects().size(), objects);
    const CVisualObject* moved = dialog.FindObjectOf(dialog.GetLabel(4));
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->y_, 200);
    dialog.RefreshValues();
    EXPECT_EQ(Glyphs(dialog.GetValue(4)), GlyphsOf(people_[0]->FullNameText(), 1));
    dialog.BeginUpdate();
    dialog.InvalidateAll();
    dialog.EndUpdate();
}

// ---- Explanation, results ----------------------------------------------------------------------

TEST_F(InfoDlgTest, TheStripShowsTheFocusedItemsExplanationAndTheKindsOtherwise) {
    const CKeldDataList list = Persons(4);
    TestInfoDlg dialog(&list, nullptr, Kind(4, 3));
    ASSERT_NE(dialog.Create(), 0);
    const CKeldExplanationItem& strip = dialog.GetExplanation();
    // The stored text is the kind's explanation, even while the focused close button has its own
    // on show.
    EXPECT_EQ(strip.GetStoredText(), Cp950("文"));
    ASSERT_EQ(dialog.GetFocusItemId(), CInfoDlg::kCloseId);
    EXPECT_EQ(strip.GetRuns().size(), 3u) << "中中中";
    // A row has no explanation of its own, so the strip returns to the kind's.
    dialog.SetFocusItem(CInfoDlg::kFirstRowId);
    EXPECT_EQ(strip.GetRuns().size(), 1u) << "文";
    // Disabled first and focused after, so the strip meets the disabled state when it takes the
    // card's text. A disabled item can still be focused and explained.
    dialog.EnableItem(kCardId, false);
    dialog.SetFocusItem(kCardId);
    EXPECT_EQ(strip.GetRuns().size(), 2u) << "字字";
    ASSERT_FALSE(strip.GetRuns().empty());
    // The mask takes the colour out of the run's attributes, which may hold other bits as well.
    EXPECT_EQ(strip.GetRuns()[0].attributes & kRunColorMask, 2) << "disabled: colour 2";
    const CVisualObject* object = dialog.FindObjectOf(&strip);
    ASSERT_NE(object, nullptr);
    // The strip begins 32 pixels above the bottom of the 768-pixel window.
    EXPECT_EQ(object->y_, 736);
    EXPECT_EQ(object->layer_, 5);
}

TEST_F(InfoDlgTest, HoverFocusesRowsAndButtons) {
    const CKeldDataList list = Persons(4);
    TestInfoDlg dialog(&list, nullptr, Kind(4, 3));
    ASSERT_NE(dialog.Create(), 0);
    // The point (917, 152) lies in the second row, which covers y 144 to 159. Moving the mouse is
    // enough; no button is pressed.
    Mouse(dialog, WM_MOUSEMOVE, 0, 907 + 10, 124 + 20 + 8);
    EXPECT_EQ(dialog.GetFocusItemId(), CInfoDlg::kFirstRowId + 1);
    Mouse(dialog, WM_MOUSEMOVE, 0, 740 + 20, 687 + 20);
    EXPECT_EQ(dialog.GetFocusItemId(), kCardId);
}

struct ResultCase {
    const char* name;
    // The action that must end the window, run as a scripted step inside its modal loop.
    std::function<void(TestInfoDlg&)> step;
    int result;
    int pressed;
};

TEST_F(InfoDlgTest, CloseAndCrossEndWithTwoAKindButtonWithOneAndAcceptDoesNothing) {
    const ResultCase cases[] = {
        {"close", [](TestInfoDlg& d) { Send(d, WM_COMMAND, CInfoDlg::kCloseId); }, 2, 0},
        {"cross", [](TestInfoDlg& d) { Send(d, WM_COMMAND, CInfoDlg::kCrossId); }, 2, 0},
        {"card", [](TestInfoDlg& d) { Send(d, WM_COMMAND, kCardId); }, 1, kCardId},
    };
    const CKeldDataList list = Persons(4);
    for (const ResultCase& c : cases) {
        SCOPED_TRACE(c.name);
        TestInfoDlg dialog(&list, people_[2], Kind(4, 3));
        // Accepting comes first and has to leave the window open. Were it to end the loop, the
        // close and cross cases would not return 2, and the card case would leave its pressed id
        // at 0.
        dialog.script.push_back([](TestInfoDlg& d) { d.OnOK(); });
        dialog.script.push_back(c.step);
        EXPECT_EQ(dialog.DoModal(), c.result);
        EXPECT_EQ(dialog.pressed, c.pressed);
        // The index outlives the window, so a caller can still ask which record was on show.
        EXPECT_EQ(dialog.GetCurrentIndex(), 2) << "the record shown last";
    }
}

TEST_F(InfoDlgTest, TheHelpButtonOpensTheTopicOfTheWindowsLayout) {
    keldtest::RecordingHelp help;
    // Installed for this test's scope, in place of whatever help service stood there before.
    ScopedService<IDialogHelp> useHelp(help);
    const CKeldDataList list = Persons(4);
    TestInfoDlg dialog(&list, people_[0], Kind(4, 3));
    dialog.script.push_back([](TestInfoDlg& d) {
        Send(d, WM_COMMAND, CInfoDlg::kHelpId);
        // Help does not close the window, so the script ends the loop itself. The result 7 shows
        // that the loop was still running after the help command.
        d.EndModalLoop(7);
    });
    EXPECT_EQ(dialog.DoModal(), 7);
    // The person window's layout.
    EXPECT_EQ(help.shown, (std::vector<int>{59}));
}

TEST_F(InfoDlgTest, TheOtherWindowsHideWhileTheWindowLivesAndComeBackAfter) {
    const Hwnd main = VwGetMainWindow();
    // Two siblings under the main window, one visible and one not, so that hiding and restoring
    // can be told from simply showing everything afterwards.
    const Hwnd shown = VwCreateWindowEx(0, "VESK_KELDWINDOW", nullptr, WS_CHILD | WS_VISIBLE, 0, 0,
                                        10, 10, main, 0, 0, 0);
    const Hwnd hidden =
        VwCreateWindowEx(0, "VESK_KELDWINDOW", nullptr, WS_CHILD, 0, 0, 10, 10, main, 0, 0, 0);
    ASSERT_NE(shown, 0u);
    ASSERT_NE(hidden, 0u);
    const CKeldDataList list = Persons(2);
    {
        // The inner scope matters: the dialog's destructor takes its window down, and the checks
        // after the brace see the state that leaves behind.
        TestInfoDlg dialog(&list, nullptr, Kind(4, 3));
        ASSERT_NE(dialog.Create(), 0);
        EXPECT_FALSE(VwIsWindowVisible(shown));
        // The main window is not among those hidden while the dialog is open.
        EXPECT_TRUE(VwIsWindowVisible(main));
    }
    EXPECT_TRUE(VwIsWindowVisible(shown));
    EXPECT_FALSE(VwIsWindowVisible(hidden)) << "shown again as it was";
    VwDestroyWindow(shown);
    VwDestroyWindow(hidden);
}

// ---- Pictures --------------------------------------------------------------------------------

TEST_F(InfoDlgTest, TheMapSnapshotNeedsAShownMainMapAndItsPicture) {
    const CKeldDataList list = Persons(2);
    TestInfoDlg dialog(&list, nullptr, Kind(4, 3));
    ASSERT_NE(dialog.Create(), 0);
    // The snapshot's size comes from this rectangle: 240 - 40 = 200 wide and 420 - 300 = 120 high.
    const DibRect rect{40, 300, 240, 420};
    EXPECT_EQ(dialog.AddMapSnapshot({5, 6}, rect, 3), nullptr) << "no map view installed";
    FakeMapView map;
    ScopedService<IMainMapView> useMap(map);
    map.shown = false;
    EXPECT_EQ(dialog.AddMapSnapshot({5, 6}, rect, 3), nullptr);
    // A hidden map is not asked for a picture at all; the dialog looks at IsShownView first.
    EXPECT_TRUE(map.asked.empty());
    map.shown = true;
    map.picture = false;
    // The map is shown but has no picture to give, and the dialog passes that on as null without
    // adding an object.
    EXPECT_EQ(dialog.AddMapSnapshot({5, 6}, rect, 3), nullptr);
    map.picture = true;
    const CVisualObject* snapshot = dialog.AddMapSnapshot({5, 6}, rect, 3);
    ASSERT_NE(snapshot, nullptr);
    // The last entry is read because the refused request was noted as well. It holds the map
    // point, then the width and height.
    EXPECT_EQ(map.asked.back(), (std::vector<int>{5, 6, 200, 120}));
    EXPECT_EQ(snapshot->x_, 40);
    EXPECT_EQ(snapshot->y_, 300);
    EXPECT_EQ(snapshot->layer_, 3);
    EXPECT_EQ(snapshot->GetSprite()->GetWidth(), 200);
}

TEST_F(InfoDlgTest, RulesAndFramesStandWhereAsked) {
    // The rules' pieces are not among SetUp's pictures. 78 to 80 have the sizes for a rule across,
    // with ends of 4 pixels and a middle of 2; 81 to 83 are the same turned upright.
    AddNumbered(78, 4, 6, 1);
    AddNumbered(79, 2, 6, 2);
    AddNumbered(80, 4, 6, 3);
    AddNumbered(81, 6, 4, 4);
    AddNumbered(82, 6, 2, 5);
    AddNumbered(83, 6, 4, 6);
    AddNumbered(59, 8, 8, 7);
    const CKeldDataList list = Persons(2);
    TestInfoDlg dialog(&list, nullptr, Kind(4, 3));
    ASSERT_NE(dialog.Create(), 0);
    const CVisualObject* across = dialog.AddHorizontalRule(100, 50, 40, 3);
    ASSERT_NE(across, nullptr);
    // The rule begins one end piece before the point asked for, 100 - 4 = 96, and for a length of
    // 40 comes out 46 wide. The upright one does the same in y.
    EXPECT_EQ(across->x_, 96);
    EXPECT_EQ(across->y_, 50);
    EXPECT_EQ(across->layer_, 1);
    EXPECT_EQ(across->userFlags_, 3u);
    EXPECT_EQ(across->GetSprite()->GetWidth(), 46);
    const CVisualObject* down = dialog.AddVerticalRule(100, 50, 40, 3);
    ASSERT_NE(down, nullptr);
    EXPECT_EQ(down->x_, 100);
    EXPECT_EQ(down->y_, 46);
    EXPECT_EQ(down->GetSprite()->GetHeight(), 46);
    // The panel takes a rectangle, not a size: 20 to 120 gives 100 wide and 30 to 90 gives 60
    // high.
    const CVisualObject* frame = dialog.AddFramePanel({20, 30, 120, 90}, 2, 4);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->x_, 20);
    EXPECT_EQ(frame->GetSprite()->GetWidth(), 100);
    EXPECT_EQ(frame->GetSprite()->GetHeight(), 60);
    EXPECT_EQ(frame->GetSprite()->GetDrawFlags(), CInfoDlg::kBlendFlags);
    // Equal left and right edges leave no width, so no panel is made.
    EXPECT_EQ(dialog.AddFramePanel({20, 30, 20, 90}, 2, 4), nullptr);
    EXPECT_EQ(dialog.AddPicture(9999, 0, 0, 1, 0), nullptr) << "a picture the bank lacks";
}

TEST_F(InfoDlgTest, AChipShowsItsCategorysPictureInTwoColumnsWithItsName) {
    // The name has to be in place before Setup, which lays it out on the chip.
    messages_.special[CHeihouChip::kNameMessage + 7] = Cp950("中文");
    CHeihouChip chip;
    // Numbers outside the tactics are refused, on either side: -1 and 41 both fail.
    EXPECT_FALSE(chip.Setup(-1));
    EXPECT_FALSE(chip.Setup(41));
    ASSERT_TRUE(chip.Setup(7));
    EXPECT_EQ(chip.GetPictureId(), CHeihouChip::kFirstPicture);
    EXPECT_EQ(chip.GetFrameCount(), 2);
    // Two frames share the picture, so one is half its width: 144 / 2 = 72.
    EXPECT_EQ(chip.GetWidth(), 72);
    const auto runs = chip.GetName().GetRuns();
    ASSERT_EQ(runs.size(), 2u);
    // Two 16-pixel glyphs are centred in 65 pixels: (65 - 32) / 2 is 16 in whole numbers.
    EXPECT_EQ(runs[0].x, (65 - 32) / 2);
    EXPECT_EQ(runs[0].y, 4);
    // The category picks the picture: a tactic of category 2 takes 106.
    AddNumbered(106, 144, 32, 5);
    CHeihouData& tactic = *GetHeihouData(8);
    // The tactic sits in a table shared with other tests, so a copy is kept to put back.
    const CHeihouData kept = tactic;
    std::uint8_t record[CHeihouData::kScenarioRecordSize] = {};
    // Byte 8 of the record carries the category; the rest stays zero.
    record[8] = 2;
    CByteCursor cursor(record, sizeof record);
    tactic.Load(cursor, 8);
    CHeihouChip second;
    // The result is held and the tactic restored before anything is asserted, since a failing
    // assertion leaves the test at once and would leave the changed tactic behind.
    const bool made = second.Setup(8);
    tactic = kept;
    ASSERT_TRUE(made);
    EXPECT_EQ(second.GetPictureId(), CHeihouChip::kFirstPicture + 2);
    const CKeldDataList list = Persons(2);
    TestInfoDlg dialog(&list, nullptr, Kind(4, 3));
    ASSERT_NE(dialog.Create(), 0);
    const CVisualObject* added = dialog.AddHeihouChip(7, 298, 412, 3, 2);
    ASSERT_NE(added, nullptr);
    EXPECT_NE(dynamic_cast<CHeihouChip*>(added->GetSprite()), nullptr);
    // The dialog refuses the same bad number as the chip itself and adds nothing.
    EXPECT_EQ(dialog.AddHeihouChip(41, 298, 412, 3, 2), nullptr);
}

// ---- On the screen --------------------------------------------------------------------------

SDL_Window* MainSdlWindow() {
    return sys::GetSdlWindow(VwGetRealMainWnd());
}

// Queues a press and a release as SDL events, so the key takes the whole way from the platform's
// queue to the dialog, unlike Key. It returns nothing because ASSERT_EQ needs a void function.
void PushKey(SDL_Keycode key, SDL_Scancode scancode) {
    for (const bool down : {true, false}) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        // The event names the main SDL window as its target.
        e.key.windowID = SDL_GetWindowID(MainSdlWindow());
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = scancode;
        e.key.keysym.sym = key;
        // SDL returns 1 when the event was queued, 0 when a filter dropped it and a negative
        // number on error.
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }
}

TEST_F(InfoDlgTest, OnTheScreenTheNamePlateShowsItsGlyphsAndDownKeysWalkTheColumn) {
    const CKeldDataList list = Persons(6);
    TestInfoDlg dialog(&list, nullptr, Kind(4, 3));
    // The plate's box on the screen, and whether any of it differs from
    // the empty plate.
    const int plateX = 110 + 12 * 8 + 24;
    // Walks the plate in the same row-by-row order in which its pixels were saved, so the running
    // index pairs them. The saved list must hold the full box, 76 * 28 = 2128 pixels, before this
    // is called.
    auto plateChanged = [&](const std::vector<std::uint16_t>& before) {
        std::size_t i = 0;
        for (int y = 50; y < 50 + 28; ++y) {
            for (int x = plateX; x < plateX + 76; ++x) {
                if (LoadU16(GetBackBuffer()->GetPixelAddress(x, y)) != before[i++]) {
                    return true;
                }
            }
        }
        return false;
    };
    // The steps use these by reference while DoModal runs, so they are declared outside the script
    // and can be checked after it.
    std::vector<std::uint16_t> named;
    std::vector<int> focus;
    dialog.script.push_back([&](TestInfoDlg& d) {
        for (int y = 50; y < 50 + 28; ++y) {
            for (int x = plateX; x < plateX + 76; ++x) {
                named.push_back(LoadU16(GetBackBuffer()->GetPixelAddress(x, y)));
            }
        }
        d.SetFocusItem(CInfoDlg::kFirstRowId);
        // From row 0 the first two presses move the focus to rows 1 and 2. The third finds the
        // last row and scrolls, which leaves row 2 focused at position 1.
        for (int i = 0; i < 3; ++i) {
            PushKey(SDLK_DOWN, SDL_SCANCODE_DOWN);
        }
    });
    // Forty idle turns give the loop time to take the queued keys. The focus is noted in each, and
    // only its final value is checked.
    for (int i = 0; i < 40; ++i) {
        dialog.script.push_back([&](TestInfoDlg& d) { focus.push_back(d.GetFocusItemId()); });
    }
    dialog.script.push_back([&](TestInfoDlg& d) {
        // A person without a name: the plate loses its glyphs.
        people_[0]->SetFamilyNameText("");
        // Changing the name alone does not redraw the plate. After this call the back buffer is
        // expected to differ at once, within the same step.
        d.SetNamePlate(-1);
        EXPECT_TRUE(plateChanged(named));
        // Escape ends the window with 2, the same result as the close button and the cross.
        PushKey(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
    });
    EXPECT_EQ(dialog.DoModal(), 2);
    ASSERT_FALSE(focus.empty());
    EXPECT_EQ(focus.back(), CInfoDlg::kFirstRowId + 2);
    EXPECT_EQ(dialog.GetScrollBar().GetPos(), 1);
}

}  // namespace
