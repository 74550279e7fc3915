// The construction-site dialogs: which squares a work may stand on, and the
// two clicks that take a site on the running map.

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "commands/sorties/order_kousaku_dlg.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/square_data.h"
#include "game/world/records/typed_list.h"
#include "map/land/mainmap_overlays.h"
#include "map/objects/building_shapes.h"
#include "map/view/mainmap_view.h"
#include "tests/commands/order_dlg_fixture.h"

namespace {

// Each site square starts with this full set, so a refusal on a square that keeps it comes from
// the site's number, its being free or the map's edge, not from a flag.
constexpr uint16_t kAllSiteFlags =
    CSquareData::kFlagWorkSite | CSquareData::kFlagEastWestSite | CSquareData::kFlagNorthSouthSite;

// Four sites: A (number 60) over x 9..12, y 9..11, whose squares (9, 9),
// (11, 11) and (12, 10) lack the north-south flag; B (61, standing, not
// free) over x 13..15 beside it; C (62) in the map's top-left corner,
// x 0..2, y 0..2; D (63, free, every flag) over x 9..12, y 12..14 below A.
class KousakuDlgTest : public ordertest::OrderDlgTest {
protected:
    // The steps depend on each other. The sites come first, because AddSite writes the full flag
    // set over every square it covers, and only then is the north-south flag taken from three
    // squares. Run the other way round, the missing flags would be filled in again.
    void SetUp() override {
        OrderDlgTest::SetUp();
        siteA = AddSite(60, 10, 10, 9, 12, 9, 11, true);
        siteB = AddSite(61, 14, 10, 13, 15, 9, 11, false);
        siteC = AddSite(62, 1, 1, 0, 2, 0, 2, true);
        siteD = AddSite(63, 10, 13, 9, 12, 12, 14, true);
        // Each square spoils a north-south palisade in its own way: (9, 9) is the square above (9,
        // 10), (11, 11) is the square below (11, 10), and (12, 10) is a centre itself. The
        // east-west flag stays, so an east-west palisade on (11, 10), which covers (12, 10), is
        // still allowed.
        for (const CIntPoint at : {CIntPoint(9, 9), CIntPoint(11, 11), CIntPoint(12, 10)}) {
            Flags(at.x, at.y, CSquareData::kFlagWorkSite | CSquareData::kFlagEastWestSite);
        }
        // This has to follow the AddSite calls, since the selection reads the durability set
        // there. It picks A, C and D and leaves out B.
        sites.SelectFromTable(CChiikiBuildingList::IsFreeSite, false);
        // The marks' pictures, so that the map makes their objects.
        for (int corners = 0; corners < 16; ++corners) {
            AddPicture(MeshPicture(0, corners), 8, 64, 32);
        }
        AddPicture(kTargetMarkPicture, 8, 40, 20 * kTargetMarkFrames);
    }

    // Makes the building record at (cx, cy) and then writes its number over the rectangle x0..x1,
    // y0..y1, both ends included. Site A's 9..12 by 9..11 thus gives 12 squares. The dialogs are
    // tested against both halves, the record in the list and the number on the squares, so they
    // must agree.
    CChiikiBuildingData* AddSite(int number, int cx, int cy, int x0, int x1, int y0, int y1,
                                 bool vacant) {
        CChiikiBuildingData* site = plain_->AddBuilding(number, nullptr, -1, cx, cy, 0);
        // A durability of zero is what makes a site free here. B skips this step, and that alone
        // keeps it out of the list of free sites.
        if (vacant) {
            site->SetDurabilityWord(0);
        }
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                // Terrain and height are carried over from the old square, so that only the number
                // and the flags change.
                const CSquareData* old = plain_->Square(x, y);
                plain_->SetSquare(x, y, old->GetTerrain(), old->GetHeight(), number, kAllSiteFlags);
            }
        }
        return site;
    }
    // Replaces the whole flag word and adds nothing to it, so a caller must name every flag that
    // is to stay. The building number is kept, which leaves the square part of its site.
    void Flags(int x, int y, uint16_t flags) {
        const CSquareData* old = plain_->Square(x, y);
        plain_->SetSquare(x, y, old->GetTerrain(), old->GetHeight(), old->GetBuildingNumber(),
                          flags);
    }

    // A client point of the view over the square, as the view stands.
    CIntPoint PointOver(int x, int y) {
        const CSquareData* square = plain_->Square(x, y);
        // Searches the client area in steps of 4 pixels, row by row, and returns the first point
        // the view maps to this very square. The point therefore lies near the square's upper rim,
        // not at its middle. It holds only for the current scroll position, so scroll first and
        // ask afterwards.
        for (int py = 8; py < 700; py += 4) {
            for (int px = 8; px < 1016; px += 4) {
                if (view_->GetSquareAtPoint(CIntPoint(px, py)) == square) {
                    return CIntPoint(px, py);
                }
            }
        }
        // This failure does not stop the test. It goes on with the point (0, 0), so later failures
        // in the same test may only follow from this one.
        ADD_FAILURE() << "square (" << x << ", " << y << ") is not on the view";
        return CIntPoint(0, 0);
    }

    // Counts the objects on the view that carry the tag. The count comes from the filled vector,
    // and the call's own return value is dropped on purpose.
    size_t Tagged(int tag) {
        std::vector<CVisualObject*> found;
        static_cast<void>(view_->GetMotionList()->FindByTag(&found, tag));
        return found.size();
    }

    CChiikiBuildingData* siteA = nullptr;
    CChiikiBuildingData* siteB = nullptr;
    CChiikiBuildingData* siteC = nullptr;
    CChiikiBuildingData* siteD = nullptr;
    // The free sites handed to the dialogs. A square whose building is not in here is refused
    // whatever its flags say.
    CChiikiBuildingList sites;
};

TEST_F(KousakuDlgTest, SiteTestWantsTheWholeFootprintOnOneFreeSiteWithItsFlag) {
    // The table below rests on both facts: B refuses because it is not in the list, while D is in
    // it, so a refusal across the border of A and D can only come from the footprint touching two
    // sites.
    ASSERT_EQ(sites.Contains(siteB), 0);
    ASSERT_NE(sites.Contains(siteD), 0);
    struct Case {
        int workType;
        int x;
        int y;
        bool site;
        const char* why;
    };
    // Footprints reach one square from the centre. A camp on (12, 10) touches x 13, which is B;
    // one on (10, 12) touches y 11, which is A. A north-south palisade on (10, 11) covers y 10..12
    // and so ends in D. On the edge, (0, 1) and (1, 0) are refused although their three squares
    // all lie on C with every flag, whereas (1, 1) is accepted although it covers (1, 0). The
    // outer line is thus barred as a centre, not as part of a footprint.
    const Case cases[] = {
        {6, 10, 10, true, "camp inside site A"},
        {6, 12, 10, false, "camp reaching into site B"},
        {11, 11, 10, true, "east-west palisade inside site A"},
        {11, 12, 10, false, "east-west palisade reaching into site B"},
        {10, 10, 10, true, "north-south palisade with the flag above and below"},
        {10, 9, 10, false, "north-south palisade, the square above lacks the flag"},
        {10, 11, 10, false, "north-south palisade, the square below lacks the flag"},
        {10, 12, 10, false, "north-south palisade, its own square lacks the flag"},
        {10, 10, 13, true, "north-south palisade inside site D"},
        {10, 10, 11, false, "north-south palisade reaching into site D, every flag set"},
        {6, 10, 12, false, "camp on site D reaching into site A, every flag set"},
        {10, 0, 1, false, "the map's outer column"},
        {11, 1, 0, false, "the map's outer row"},
        {10, 1, 1, true, "the corner site off the edge"},
        {6, 14, 10, false, "a standing building is no free site"},
        {16, 10, 10, true, "stone sentinels inside site A"},
    };
    for (const Case& c : cases) {
        CSquareData* square = plain_->Square(c.x, c.y);
        // The dialogs only answer the test; none runs here.
        int result = 0;
        // The work type picks the dialog class, and each class answers through its own CanBuildAt.
        switch (c.workType) {
            case 6: {
                COrderJinDlg dialog(view_, home, sites, nullptr);
                result = dialog.CanBuildAt(square);
                break;
            }
            case 10: {
                COrderSakuADlg dialog(view_, home, sites, nullptr);
                result = dialog.CanBuildAt(square);
                break;
            }
            case 11: {
                COrderSakuBDlg dialog(view_, home, sites, nullptr);
                result = dialog.CanBuildAt(square);
                break;
            }
            // Only type 16 gets here now. A row with a new work type needs its own case, or it
            // would be tested against the sentinels' dialog without notice.
            default: {
                COrderSekiheiDlg dialog(view_, home, sites, nullptr);
                result = dialog.CanBuildAt(square);
                break;
            }
        }
        // The answer is an int in which any nonzero value means yes, so it is reduced to a bool
        // before it is compared.
        EXPECT_EQ(result != 0, c.site) << c.why;
    }
}

TEST_F(KousakuDlgTest, FirstClickShowsTheWaySecondTakesTheSiteAnotherMovesIt) {
    // The view must stand still from here on, because the client point found next is used for both
    // clicks.
    view_->ScrollToSquare(CIntPoint(10, 10), 0, 0);
    const CIntPoint first = PointOver(10, 10);
    CSquareData* siteSquare = plain_->Square(10, 10);
    ordertest::OrderScript script;
    // The script is laid out before the dialog runs, since the call further down returns only when
    // the dialog has ended. Input pushed in one step shows its effect in the next.
    script
        .On<COrderKousakuDlg>("click (10, 10)",
                              [&](COrderKousakuDlg&) {
                                  ordertest::PushClickAt(first.x, first.y);
                                  return true;
                              })
        .Check<COrderKousakuDlg>("chosen, not taken",
                                 [&](COrderKousakuDlg& dialog) {
                                     // The first click already sets the chosen site while the
                                     // dialog stays open; only the second click on the same square
                                     // ends it.
                                     EXPECT_EQ(dialog.GetChosenSite(), siteSquare);
                                     EXPECT_EQ(dialog.GetShownExplanationId(), 6042);
                                     EXPECT_GT(Tagged(kTagTargetMark), 0u) << "the way";
                                 })
        .On<COrderKousakuDlg>("click again", [&](COrderKousakuDlg&) {
            ordertest::PushClickAt(first.x, first.y);
            return true;
        });
    CSquareData* chosen = nullptr;
    EXPECT_EQ(RunConstructionSiteDialog(6, view_, home, sites, nullptr, chosen), 1);
    EXPECT_EQ(chosen, siteSquare);
    // Without this the test could pass with steps left over, for instance if the first click had
    // already ended the dialog.
    EXPECT_TRUE(script.Done());
}

TEST_F(KousakuDlgTest, AClickOnAnotherSiteMovesTheChoiceAndARefusedSquareChangesNothing) {
    // Brings the corner site into view, so that points over both (1, 1) and (0, 1) can be found.
    view_->ScrollToSquare(CIntPoint(2, 2), 0, 0);
    const CIntPoint corner = PointOver(1, 1);
    // Square (0, 1) belongs to free site C and has every flag, but lies in the map's outer column,
    // so a click there must be refused.
    const CIntPoint edge = PointOver(0, 1);
    CSquareData* start = plain_->Square(10, 10);
    ordertest::OrderScript script;
    script
        .On<COrderSakuADlg>("click the edge",
                            [&](COrderSakuADlg&) {
                                ordertest::PushClickAt(edge.x, edge.y);
                                return true;
                            })
        .Check<COrderSakuADlg>(
            "still the first site",
            [&](COrderSakuADlg& dialog) { EXPECT_EQ(dialog.GetChosenSite(), start); })
        .On<COrderSakuADlg>("click the corner site",
                            [&](COrderSakuADlg&) {
                                ordertest::PushClickAt(corner.x, corner.y);
                                return true;
                            })
        .Check<COrderSakuADlg>("moved", [&](COrderSakuADlg& dialog) {
            // One click on another allowed square moves the choice and does not take it; the
            // dialog is still there to be asked.
            EXPECT_EQ(dialog.GetChosenSite(), plain_->Square(1, 1));
        });
    script.Click<COrderSakuADlg>(COrderDlg::kCancelId);
    // Starts out as a real square, so that the null checked at the end proves that the cancel
    // cleared it.
    CSquareData* chosen = start;
    EXPECT_EQ(RunConstructionSiteDialog(10, view_, home, sites, start, chosen), 2);
    EXPECT_EQ(chosen, nullptr);
}

// The camp's silhouette follows the pointer: pressed over a square whose
// footprint the site takes, plain beside it where the footprint reaches
// into the standing building; two clicks on the centre take the site.
TEST_F(KousakuDlgTest, ThePreviewUnderThePointerTellsASiteAndAClickTakesIt) {
    const CBuildingShape* camp = GetBuildingShape(PreviewBuildingKind(0));
    ASSERT_NE(camp, nullptr);
    // Each piece of the camp's shape needs its picture, or there would be no preview objects to
    // look at.
    for (int i = 0; i < camp->count; ++i) {
        AddPicture(camp->pieces[i].picture, 8, 32, 32);
    }
    view_->ScrollToSquare(CIntPoint(10, 10), 0, 0);
    const CIntPoint centre = PointOver(10, 10);
    // A camp centred here would cover x 11..13, and x 13 belongs to the standing building B.
    const CIntPoint beside = PointOver(12, 10);
    // Gathers the distinct draw flags of all preview pieces at the pointer. Comparing with a set
    // of one value checks two things at once: every piece has that look, and there is at least one
    // piece, since no pieces would give an empty set.
    const auto looks = [&] {
        std::vector<CVisualObject*> found;
        static_cast<void>(view_->GetMotionList()->FindByTag(&found, kTagPreviewAtPointer));
        std::set<std::uint32_t> seen;
        for (CVisualObject* piece : found) {
            seen.insert(piece->GetSprite()->GetDrawFlags());
        }
        return seen;
    };
    const std::set<std::uint32_t> pressed{kPreviewPressedLook};
    const std::set<std::uint32_t> plain{kPreviewLook};
    ordertest::OrderScript script;
    script
        .Check<COrderJinDlg>("opened",
                             [&](COrderJinDlg&) { ordertest::PushPointer(centre.x, centre.y); })
        .Check<COrderJinDlg>("over the centre",
                             [&](COrderJinDlg&) {
                                 EXPECT_EQ(looks(), pressed);
                                 ordertest::PushPointer(beside.x, beside.y);
                             })
        .Check<COrderJinDlg>("beside it",
                             [&](COrderJinDlg&) {
                                 EXPECT_EQ(looks(), plain);
                                 ordertest::PushClickAt(beside.x, beside.y);
                             })
        .Check<COrderJinDlg>("nothing taken beside it",
                             [&](COrderJinDlg& dialog) {
                                 // The dialog was opened without a start square, so a refused
                                 // click must leave the choice at null.
                                 EXPECT_EQ(dialog.GetChosenSite(), nullptr);
                                 ordertest::PushClickAt(centre.x, centre.y);
                             })
        .Check<COrderJinDlg>("chosen, pressed again",
                             [&](COrderJinDlg& dialog) {
                                 EXPECT_EQ(dialog.GetChosenSite(), plain_->Square(10, 10));
                                 EXPECT_EQ(looks(), pressed);
                                 // After the first click there are two previews: one stays on the
                                 // chosen square, the other still goes with the pointer.
                                 EXPECT_GT(Tagged(kTagPreviewOnSquare), 0u);
                             })
        .On<COrderJinDlg>("click again", [&](COrderJinDlg&) {
            ordertest::PushClickAt(centre.x, centre.y);
            return true;
        });
    CSquareData* chosen = nullptr;
    EXPECT_EQ(RunConstructionSiteDialog(6, view_, home, sites, nullptr, chosen), 1);
    EXPECT_EQ(chosen, plain_->Square(10, 10));
    EXPECT_TRUE(script.Done());
}

// A home with a site the camp can take asks for it; one whose only free
// site has no ground for a camp says there is none, and keeps saying it
// while the pointer moves over the map.
TEST_F(KousakuDlgTest, TheLineSaysSoWhenNoSquareTakesTheWork) {
    struct Case {
        const char* name;
        bool groundForACamp;
        int explanation;
    };
    // The order matters. The second case strips the flags of site A and nothing puts them back, so
    // a case that needs ground for a camp must come before it.
    const Case cases[] = {
        {"a site", true, 5878},
        {"no site", false, 5866},
    };
    view_->ScrollToSquare(CIntPoint(10, 10), 0, 0);
    const CIntPoint over = PointOver(10, 10);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CChiikiBuildingList only;
        // Only A is offered. With D in the list as well, the camp would still find ground there
        // and the second case would not hold.
        only.AddTail(siteA);
        if (!c.groundForACamp) {
            for (int y = 9; y <= 11; ++y) {
                for (int x = 9; x <= 12; ++x) {
                    // Leaves just the east-west flag on all 12 squares of A. The site stays free
                    // and in the list, but no square of it can take a camp any more.
                    Flags(x, y, CSquareData::kFlagEastWestSite);
                }
            }
        }
        ordertest::OrderScript script;
        script
            .Check<COrderJinDlg>("opened",
                                 [&](COrderJinDlg& dialog) {
                                     EXPECT_EQ(dialog.GetShownExplanationId(), c.explanation);
                                     ordertest::PushPointer(over.x, over.y);
                                 })
            .Check<COrderJinDlg>("the pointer over the map",
                                 [&](COrderJinDlg& dialog) {
                                     // The same line is expected as before the pointer moved, even
                                     // though (10, 10) lies on the offered site.
                                     EXPECT_EQ(dialog.GetShownExplanationId(), c.explanation);
                                 })
            .Click<COrderJinDlg>(COrderDlg::kCancelId);
        CSquareData* chosen = nullptr;
        EXPECT_EQ(RunConstructionSiteDialog(6, view_, home, only, nullptr, chosen), 2);
        EXPECT_TRUE(script.Done());
    }
}

TEST_F(KousakuDlgTest, CancelClearsTheMarksAndPreviewsAndAnswers2) {
    // Given as the start square, this makes the marks and the way appear at once, without a click.
    CSquareData* start = plain_->Square(10, 10);
    view_->ScrollToSquare(CIntPoint(10, 10), 0, 0);
    ordertest::OrderScript script;
    script
        .Check<COrderJinDlg>("marks and preview shown",
                             [&](COrderJinDlg&) {
                                 EXPECT_GT(Tagged(kTagRangeMark), 0u);
                                 EXPECT_GT(Tagged(kTagTargetMark), 0u);
                             })
        .Click<COrderJinDlg>(COrderDlg::kCancelId);
    CSquareData* chosen = start;
    EXPECT_EQ(RunConstructionSiteDialog(6, view_, home, sites, start, chosen), 2);
    EXPECT_EQ(chosen, nullptr);
    // The view outlives the dialog, so whatever the dialog put on it must be gone when the call
    // returns. All four tags are checked, including the previews.
    for (const int tag :
         {kTagRangeMark, kTagTargetMark, kTagPreviewOnSquare, kTagPreviewAtPointer}) {
        EXPECT_EQ(Tagged(tag), 0u) << "tag " << tag;
    }
}

TEST_F(KousakuDlgTest, AWorkTypeOutsideTheWorksRunsNothing) {
    // 5 and 17 lie just outside the range from 6, the camp, to 16, the sentinels; -1 stands for a
    // negative type. The answer is the same 2 as for a cancel, and the chosen square is cleared
    // although a real one was passed in.
    for (const int type : {-1, 5, 17}) {
        CSquareData* chosen = plain_->Square(10, 10);
        EXPECT_EQ(RunConstructionSiteDialog(type, view_, home, sites, chosen, chosen), 2);
        EXPECT_EQ(chosen, nullptr);
    }
}

}  // namespace
