// The information windows of corps and forces: the coalition's lines, the
// person card and its press, the buttons with their captions and
// explanations, and the title beside the leader.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/text_button.h"
#include "game/world/records/data_list.h"
#include "game/world/records/force_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/scenario_info.h"
#include "game/world/records/unit_data.h"
#include "tests/ui/info_window_fixture.h"
#include "tests/ui/scripted_dlg.h"
#include "ui/info/corps_info_dlg.h"
#include "ui/info/force_info_dlg.h"

using namespace infotest;

namespace {

// Checks the corps and force information windows against a list of five records, where a record's
// place in the list is also its row's command id offset. A test sets coalition flags or unit
// orders in the shared world, builds a window over the list, shows records by row commands or a
// scripted click, and compares laid-out glyphs, item states or result codes. Coalition flags have
// to be set before the window is built, because it keeps the leader it found then. Unit orders may
// change later, and the row is then shown again before the buttons are read.
class ForceInfoTest : public InfoWindowTest {
protected:
    void SetUp() override {
        InfoWindowTest::SetUp();
        member_ = realms_.world.AddForce(3, realms_.world.AddPerson(3, kStatusRuler));
        // One character for the family name and an empty given name make the member's ruler name a
        // known, short text, different from the names the other rulers carry.
        member_->GetLeader()->SetFamilyNameText(Cp950("體").c_str());
        member_->GetLeader()->SetGivenNameText("");
        outsider_ = realms_.world.AddForce(4, realms_.world.AddPerson(4, kStatusRuler));
        // The order is relied on by number throughout: a is row 0, b 1, the member 2, the outsider
        // 3 and the corps 4. A record put in front would shift the literals in the tests.
        all_.AddTail(realms_.a);
        all_.AddTail(realms_.b);
        all_.AddTail(member_);
        all_.AddTail(outsider_);
        all_.AddTail(realms_.corps);
    }

    std::vector<int> Name(const CForceData* force) const {
        // Expected names go through the same layout as the shown values, so the comparison is
        // between glyph entries and not between strings.
        return GlyphsOf(force->RulerNameText());
    }

    CForceData* member_ = nullptr;
    CForceData* outsider_ = nullptr;
    CKeldDataList all_;
};

// ---- The coalition -----------------------------------------------------------------------------

TEST_F(ForceInfoTest, WithoutACoalitionLeaderEveryForceShowsTheDashes) {
    // A target and a member exist, but no force carries the leader flag. The target is still
    // found, yet the lines fall back to dashes, so the leader alone decides here.
    realms_.b->SetCoalitionTarget(true);
    member_->SetCoalitionMember(true);
    CForceInfoDlg window(realms_.a, &all_);
    ASSERT_NE(window.Create(), 0);
    EXPECT_EQ(window.GetCoalitionLeader(), nullptr);
    EXPECT_EQ(window.GetCoalitionTarget(), realms_.b);
    const std::vector<int> dashes = GlyphsOf(Cp950("－－－－"));
    // Were the dashes to lay out to nothing, a blank value would compare equal and the loop below
    // would prove nothing.
    ASSERT_FALSE(dashes.empty());
    for (int row = 0; row < all_.GetCount(); ++row) {
        SCOPED_TRACE(row);
        Command(window, CInfoDlg::kFirstRowId + row);
        EXPECT_EQ(ValueGlyphs(window, CForceInfoDlg::kLeaderLine), dashes);
        EXPECT_EQ(ValueGlyphs(window, CForceInfoDlg::kTargetLine), dashes);
        EXPECT_EQ(ValueGlyphs(window, CForceInfoDlg::kPeriodLine), GlyphsOf("--"));
    }
    // Read after the loop, with the corps shown last: the dashes replace the values, while the
    // labels keep their words.
    EXPECT_EQ(Glyphs(window.GetLabel(CForceInfoDlg::kLeaderLine)), GlyphsOf(Cp950("聯盟盟主")));
    EXPECT_EQ(Glyphs(window.GetLabel(CForceInfoDlg::kPeriodLine)), GlyphsOf(Cp950("聯盟期間")));
}

// One record of the list and whether its coalition lines are filled. The row is added to the first
// row id, so it must match the order in which SetUp fills the list.
struct CoalitionCase {
    const char* name;
    int row;  // in all_: a, b, member, outsider, corps
    bool shown;
};

TEST_F(ForceInfoTest, ThoseInTheCoalitionShowBothRulersAndTheTimeTheOthersNothing) {
    realms_.a->SetCoalitionLeader(true);
    realms_.b->SetCoalitionTarget(true);
    member_->SetCoalitionMember(true);
    // A counter of 7 is expected on the period line as "70", not as "7".
    GetScenarioInfo().coalitionCounter = 7;
    // The corps gets no flag of its own and still counts as inside, through the ruler it belongs
    // to. The outsider is the one record expected to show nothing.
    const CoalitionCase cases[] = {
        {"leader", 0, true},
        {"target", 1, true},
        {"member", 2, true},
        {"outsider", 3, false},
        {"the leader's corps", 4, true},
    };
    CForceInfoDlg window(realms_.a, &all_);
    ASSERT_NE(window.Create(), 0);
    // Finding the two forces is asserted first, so a failure here is told apart from a failure to
    // lay out their names below.
    ASSERT_EQ(window.GetCoalitionLeader(), realms_.a);
    ASSERT_EQ(window.GetCoalitionTarget(), realms_.b);
    for (const CoalitionCase& c : cases) {
        SCOPED_TRACE(c.name);
        Command(window, CInfoDlg::kFirstRowId + c.row);
        const std::vector<int> none;
        // Outside the coalition the values are empty, not dashed: dashes belong to the case in
        // which there is no leader at all.
        EXPECT_EQ(ValueGlyphs(window, CForceInfoDlg::kLeaderLine),
                  c.shown ? Name(realms_.a) : none);
        EXPECT_EQ(ValueGlyphs(window, CForceInfoDlg::kTargetLine),
                  c.shown ? Name(realms_.b) : none);
        EXPECT_EQ(ValueGlyphs(window, CForceInfoDlg::kPeriodLine), c.shown ? GlyphsOf("70") : none);
    }
}

TEST_F(ForceInfoTest, TheLastTopForceOfEachPartIsTakenOnceWhenTheWindowIsBuilt) {
    realms_.a->SetCoalitionLeader(true);
    // Two forces now carry the leader flag, a at place 0 and the member at place 2. The later one
    // wins.
    member_->SetCoalitionLeader(true);
    realms_.b->SetCoalitionTarget(true);
    CForceInfoDlg window(realms_.b, &all_);
    ASSERT_NE(window.Create(), 0);
    EXPECT_EQ(window.GetCoalitionLeader(), member_);
    EXPECT_EQ(ValueGlyphs(window, CForceInfoDlg::kLeaderLine), Name(member_));
    // Clearing the flag and showing another row must not start a new search: the window holds the
    // pointer it took when it was built.
    member_->SetCoalitionLeader(false);
    Command(window, CInfoDlg::kFirstRowId);
    EXPECT_EQ(window.GetCoalitionLeader(), member_) << "kept while the window is open";
}

// ---- The card ----------------------------------------------------------------------------------

template <class Window>
void PressTheCard(Window& window, const CPersonData* person) {
    // The card stands at (150, 120), 200 x 120.
    window.script.push_back([](CInfoDlg&) { keldtest::PushClick(250, 180); });
    // The queued step runs inside the modal loop and clicks the card's middle, 150 + 200 / 2 = 250
    // and 120 + 120 / 2 = 180. The press ends the loop with 1, and the pressed id and the card
    // stay readable afterwards.
    EXPECT_EQ(window.DoModal(), 1);
    EXPECT_EQ(window.GetPressedId(), 2200);
    EXPECT_EQ(window.GetCard().GetPerson(), person);
}

// The same corps record gives two different people: the corps window shows its commander, the
// force window the ruler above it.
TEST_F(ForceInfoTest, TheCardShowsTheLeaderOrTheRulerAndItsPressEndsTheWindow) {
    {
        SCOPED_TRACE("corps");
        Scripted<CCorpsInfoDlg> window(realms_.corps, &all_);
        PressTheCard(window, realms_.commander);
        EXPECT_EQ(window.GetRecord(), realms_.corps);
    }
    {
        SCOPED_TRACE("force, on a corps");
        Scripted<CForceInfoDlg> window(realms_.corps, &all_);
        PressTheCard(window, realms_.rulerA);
    }
    {
        SCOPED_TRACE("force");
        Scripted<CForceInfoDlg> window(realms_.b, &all_);
        PressTheCard(window, realms_.rulerB);
        EXPECT_EQ(window.GetRecord(), realms_.b);
    }
}

// ---- Buttons -----------------------------------------------------------------------------------

TEST_F(ForceInfoTest, CorpsButtonsFollowItsOwnCitiesAndItsOwnUnitsOnAFieldOrder) {
    CUnitData* unit = realms_.world.AddUnit(1, realms_.corps, nullptr, 100, 4, 2);
    CUnitData* rulers = realms_.world.AddUnit(2, realms_.a, nullptr, 100, 3, 2);
    // The ruler's unit is the one with an order at first, so the disabled units button below comes
    // from ownership and not from a lack of orders.
    rulers->SetOrderType(40, true);
    CCorpsInfoDlg window(realms_.corps, &all_);
    ASSERT_NE(window.Create(), 0);
    EXPECT_NE(window.IsItemEnabled(CCorpsInfoDlg::kCitiesId), 0);
    EXPECT_EQ(window.IsItemEnabled(CCorpsInfoDlg::kUnitsId), 0) << "the ruler's unit is not its";
    EXPECT_NE(window.IsItemEnabled(CCorpsInfoDlg::kBuildingsId), 0);
    EXPECT_NE(window.IsItemEnabled(CCorpsInfoDlg::kPersonsId), 0);
    unit->SetOrderType(45, true);
    // The corps' own row is commanded again so that the button states are worked out anew after
    // the order changed.
    Command(window, CInfoDlg::kFirstRowId + 4);
    EXPECT_NE(window.IsItemEnabled(CCorpsInfoDlg::kUnitsId), 0);
    // A force without cities of its own.
    Command(window, CInfoDlg::kFirstRowId + 3);
    EXPECT_EQ(window.IsItemEnabled(CCorpsInfoDlg::kCitiesId), 0);
}

TEST_F(ForceInfoTest, ForceButtonsFollowTheRulersCitiesAndUnitsOnAFieldOrder) {
    // This unit belongs to the corps, not directly to the ruler, and has no order yet. That keeps
    // the units button off until order 38 is given below.
    CUnitData* unit = realms_.world.AddUnit(1, realms_.corps, nullptr, 100, 4, 2);
    CForceInfoDlg window(realms_.a, &all_);
    ASSERT_NE(window.Create(), 0);
    EXPECT_NE(window.IsItemEnabled(CForceInfoDlg::kCitiesId), 0);
    EXPECT_EQ(window.IsItemEnabled(CForceInfoDlg::kUnitsId), 0);
    for (const int id :
         {CForceInfoDlg::kForcesId, CForceInfoDlg::kBuildingsId, CForceInfoDlg::kPersonsId}) {
        EXPECT_NE(window.IsItemEnabled(id), 0) << id;
    }
    // The corps' unit is the ruler's.
    unit->SetOrderType(38, true);
    Command(window, CInfoDlg::kFirstRowId);
    EXPECT_NE(window.IsItemEnabled(CForceInfoDlg::kUnitsId), 0);
    Command(window, CInfoDlg::kFirstRowId + 3);
    EXPECT_EQ(window.IsItemEnabled(CForceInfoDlg::kCitiesId), 0) << "the outsider rules none";
    EXPECT_EQ(window.IsItemEnabled(CForceInfoDlg::kUnitsId), 0);
}

TEST_F(ForceInfoTest, ButtonsExplainByTheirStateAndTheCardGivesNone) {
    CForceInfoDlg window(outsider_, &all_);
    ASSERT_NE(window.Create(), 0);
    // The outsider has no cities, which gives the disabled state without forcing it. EnableItem
    // then flips the state by hand, and the explanation changes from 8246 to 8247 although there
    // are still no cities.
    ASSERT_EQ(window.IsItemEnabled(CForceInfoDlg::kCitiesId), 0);
    EXPECT_EQ(ExplanationOf(window, CForceInfoDlg::kCitiesId), StripGlyphs(8246));
    window.EnableItem(CForceInfoDlg::kCitiesId, true);
    EXPECT_EQ(ExplanationOf(window, CForceInfoDlg::kCitiesId), StripGlyphs(8247));
    EXPECT_EQ(ExplanationOf(window, CForceInfoDlg::kForcesId), StripGlyphs(8245));
    EXPECT_EQ(ExplanationOf(window, CForceInfoDlg::kPersonsId), StripGlyphs(8252));
    // The persons button keeps explanation 8252 in both states, unlike the cities button.
    window.EnableItem(CForceInfoDlg::kPersonsId, false);
    EXPECT_EQ(ExplanationOf(window, CForceInfoDlg::kPersonsId), StripGlyphs(8252));
    EXPECT_EQ(ExplanationOf(window, CInfoDlg::kCloseId), StripGlyphs(8253));
    // The card leaves the strip as the item before it left it.
    EXPECT_EQ(ExplanationOf(window, CForceInfoDlg::kCardId), StripGlyphs(8256));

    CCorpsInfoDlg corps(realms_.corps, &all_);
    ASSERT_NE(corps.Create(), 0);
    corps.EnableItem(CCorpsInfoDlg::kCitiesId, false);
    EXPECT_EQ(ExplanationOf(corps, CCorpsInfoDlg::kCitiesId), StripGlyphs(8246));
    EXPECT_EQ(ExplanationOf(corps, CCorpsInfoDlg::kBuildingsId), StripGlyphs(8248));
}

// ---- Captions ----------------------------------------------------------------------------------

// The glyphs of the text standing at (x, y) in the window, if any.
std::vector<int> TextAt(CInfoDlg& window, int x, int y) {
    for (CVisualObject* object : window.GetVisualObjectList()->GetObjects()) {
        // The cast gives null for an object without a sprite as well as for one that is not a
        // text, so both are passed over. The first text at exactly this position is taken.
        const auto* text = dynamic_cast<const CTextBase*>(object->GetSprite());
        if (text != nullptr && object->x_ == x && object->y_ == y) {
            return Glyphs(text);
        }
    }
    return {};
}

std::vector<int> CaptionOf(CInfoDlg& window, int id) {
    // An item whose image is no text button gives an empty list, which fails against a caption
    // that has glyphs.
    const auto* button = dynamic_cast<const CTextBtn*>(window.GetItemImage(id));
    return button != nullptr ? Glyphs(button->GetCaption()) : std::vector<int>{};
}

// The flag picks the window, since the ids come from two classes and an id alone does not tell
// which window it belongs to.
struct CaptionCase {
    bool corps;
    int id;
    const char* caption;
};

TEST_F(ForceInfoTest, ButtonsAndTheLeadersTitleReadTheirCaptions) {
    const CaptionCase cases[] = {
        {true, CCorpsInfoDlg::kCitiesId, "都市"},     {true, CCorpsInfoDlg::kBuildingsId, "地域"},
        {true, CCorpsInfoDlg::kUnitsId, "部隊"},      {true, CCorpsInfoDlg::kPersonsId, "武將"},
        {false, CForceInfoDlg::kForcesId, "軍團"},    {false, CForceInfoDlg::kCitiesId, "都市"},
        {false, CForceInfoDlg::kBuildingsId, "地域"}, {false, CForceInfoDlg::kUnitsId, "部隊"},
        {false, CForceInfoDlg::kPersonsId, "武將"},
    };
    CCorpsInfoDlg corps(realms_.corps, &all_);
    ASSERT_NE(corps.Create(), 0);
    CForceInfoDlg force(realms_.a, &all_);
    ASSERT_NE(force.Create(), 0);
    for (const CaptionCase& c : cases) {
        SCOPED_TRACE(c.id);
        // Both arms need a common type: the two windows are separate classes, so one is cast to
        // the base and the other then converts to it.
        CInfoDlg& window = c.corps ? static_cast<CInfoDlg&>(corps) : force;
        EXPECT_EQ(CaptionOf(window, c.id), GlyphsOf(Cp950(c.caption), 0));
    }
    // The title beside the leader's values.
    EXPECT_EQ(TextAt(corps, 96, 120), GlyphsOf(Cp950("都督")));
    EXPECT_EQ(TextAt(force, 96, 120), GlyphsOf(Cp950("君主")));
}

}  // namespace
