/*
 * Shows message plates for fake map objects and checks their size, placement, timing and effect on
 * each other. Most tests go through Show, which attaches a plate to a record, sets it up and adds
 * it to the map; plates already there then influence where the new one goes and may be hidden by
 * it. A hidden plate has layer -1, a shown one the y of its point plus 110000. One test draws a
 * plate directly, with and without a face, and compares the pixels.
 */
#include "scenes/effects/live_message_vo.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <list>
#include <string>
#include <vector>

#include "game/world/files/scenario_file.h"
#include "tests/scenes/effect_fixture.h"
#include "ui/pictures/common_pictures.h"
#include "ui/pictures/face_cache.h"

namespace {

class LiveMessageTest : public scenetest::EffectTest {
protected:
    LiveMessageTest() {
        // Frame pieces of all four placements.
        for (std::int32_t id = 5650; id < 5662; ++id) {
            EXPECT_NE(AddPicture(id, 16, 20, 108), nullptr);
        }
    }

    // A plate of |cells| characters for a map object of |mapNumber| at
    // |point|, preferring |placement|, shown at once, in the fake map.
    CMapLiveMessageVO* Show(int mapNumber, platform::Point point, int cells, int placement,
                            int delaySeconds = 0) {
        auto* plate = new CMapLiveMessageVO(map_);
        EXPECT_NE(plate, nullptr);
        // A plate goes on reading its record after Show returns, as the follow test relies on. A
        // list keeps the addresses of earlier records valid when more are added; a vector could
        // move them.
        objects_.push_back(scenetest::FakeMapObject{});
        scenetest::FakeMapObject& record = objects_.back();
        record.mapNumber = mapNumber;
        record.point = point;
        plate->Attach(&record);
        // The text is a run of one letter, 8 pixels wide each, so 4 cells make 32 pixels and 16
        // make 128.
        EXPECT_EQ(plate->SetUp(3, "Name", std::string(static_cast<std::size_t>(cells), 'A'), point,
                               placement, 4, delaySeconds),
                  1);
        map_.AddVO(plate, CMapLiveMessageVO::kFlags);
        return plate;
    }

    std::list<scenetest::FakeMapObject> objects_;
};

TEST_F(LiveMessageTest, ThePlateIsTheTextPlus148WideAndHitsInsideItsCutRectangle) {
    CMapLiveMessageVO* plate = Show(250, {500, 400}, 4, 3);
    int width = 0;
    int height = 0;
    plate->GetSpriteSize(&width, &height);
    EXPECT_EQ(width, 32 + 148);
    EXPECT_EQ(height, 108);
    // Placement 3: (-54, 0) from the point.
    EXPECT_EQ(plate->x_, 446);
    EXPECT_EQ(plate->y_, 400);
    EXPECT_EQ(plate->layer_, 400 + 110000);
    DibRect rect;
    ASSERT_EQ(plate->GetPlateRect(&rect), 1);
    EXPECT_EQ(rect.left, 446 + 38);
    EXPECT_EQ(rect.top, 400 + 20);
    // The rectangle is the plate cut by 38 pixels on the left, 20 at the top, 16 on the right and
    // 40 at the bottom: x from 484 to 610 and y from 420 to 468. Left and top belong to it, right
    // and bottom do not.
    EXPECT_EQ(rect.right, 446 + 180 - 16);
    EXPECT_EQ(rect.bottom, 400 + 108 - 40);
    EXPECT_TRUE(plate->HitTest(rect.left, rect.top));
    EXPECT_FALSE(plate->HitTest(rect.left - 1, rect.top));
    EXPECT_FALSE(plate->HitTest(rect.right, rect.top));
    EXPECT_FALSE(plate->HitTest(rect.left, rect.bottom));
}

TEST_F(LiveMessageTest, APlateShowsAfterItsDelayAndGoesFiftyStepsLater) {
    CMapLiveMessageVO* plate = Show(250, {500, 400}, 4, 0, 1);
    EXPECT_FALSE(plate->IsShowing());
    EXPECT_EQ(plate->layer_, -1);
    TickAfter(0);
    // A delay of 1 second is ten steps of 100 ms, so nine steps must leave the plate hidden.
    for (int step = 1; step < 10; ++step) {
        TickAfter(100);
        EXPECT_FALSE(plate->IsShowing()) << step;
    }
    TickAfter(100);
    EXPECT_TRUE(plate->IsShowing());
    EXPECT_EQ(plate->layer_, 400 + 110000);
    // Placement 0 lies left of the point: (30 - width, 0).
    EXPECT_EQ(plate->x_, 500 + 30 - 180);
    // The fifty steps count from the moment the plate shows, not from its setup: 49 keep it and
    // the next removes it.
    for (int step = 1; step < 50; ++step) {
        EXPECT_EQ(TickAfter(100), 0) << step;
    }
    EXPECT_EQ(TickAfter(100), 1);
    EXPECT_TRUE(map_.Objects().empty());
}

TEST_F(LiveMessageTest, APreferredPlacementThatOverlapsNothingIsKept) {
    for (int placement = 0; placement < 4; ++placement) {
        // The map numbers differ because plates with the same number would hide each other, and
        // the points are 250 pixels apart, more than the plate width of 180.
        CMapLiveMessageVO* plate =
            Show(250 + placement, {100 + 250 * placement, 400}, 4, placement);
        EXPECT_EQ(plate->GetPlacement(), placement);
    }
}

TEST_F(LiveMessageTest, OnlyAStrictlySmallerOverlapMovesThePlate) {
    // A wide plate under the bottom row of the next plate's placements.
    CMapLiveMessageVO* bottom = Show(300, {404, 400}, 16, 3);
    CMapLiveMessageVO* plate = Show(301, {500, 400}, 4, 3);
    // 0 is covered as much as 3; 1 covers nothing and is the first better.
    EXPECT_EQ(plate->GetPlacement(), 1);
    EXPECT_TRUE(bottom->IsShowing());

    // With the top row covered too every placement is covered alike: the
    // preferred one stays, and the plate it covers is hidden.
    plate->Hide();
    // The plate from the first half is hidden by now, so that it does not add to the overlaps
    // counted from here on.
    CMapLiveMessageVO* top = Show(302, {404, 300}, 16, 3);
    EXPECT_EQ(top->GetPlacement(), 3);
    CMapLiveMessageVO* again = Show(303, {500, 400}, 4, 3);
    EXPECT_EQ(again->GetPlacement(), 3);
    EXPECT_FALSE(bottom->IsShowing());
    EXPECT_TRUE(top->IsShowing());
}

TEST_F(LiveMessageTest, ANewPlateHidesTheOtherPlatesOfItsMapObject) {
    CMapLiveMessageVO* first = Show(250, {500, 400}, 4, 3);
    CMapLiveMessageVO* other = Show(251, {100, 100}, 4, 3);
    // Show makes a new record for each plate, so the two plates of 250 share a map number but not
    // a record: the number decides which plates are hidden.
    CMapLiveMessageVO* second = Show(250, {500, 400}, 4, 0);
    EXPECT_FALSE(first->IsShowing());
    EXPECT_EQ(first->layer_, -1);
    EXPECT_TRUE(other->IsShowing());
    EXPECT_TRUE(second->IsShowing());
}

TEST_F(LiveMessageTest, ThePlateFollowsItsShownRecordOutOfCombat) {
    CMapLiveMessageVO* plate = Show(250, {500, 400}, 4, 3);
    scenetest::FakeMapObject& record = objects_.back();
    record.point = {520, 410};
    EXPECT_EQ(plate->FollowAnchor(0), 1);
    EXPECT_EQ(plate->x_, 520 - 54);
    EXPECT_EQ(plate->layer_, 410 + 110000);
    // An engaged record no longer moves its plate. FollowAnchor still returns 1, so the result
    // does not tell whether the plate moved; the unchanged x of 466 does.
    record.flags |= IMapObjectDisplay::kEngaged;
    record.point = {600, 410};
    EXPECT_EQ(plate->FollowAnchor(0), 1);
    EXPECT_EQ(plate->x_, 520 - 54);
}

// The plate's face (of the demo data's faces) stands left of where the
// message begins, 92 pixels into the plate, and above where the plate's
// hit rectangle ends at the bottom: drawn with and without a face, the
// plates differ only there.
TEST_F(LiveMessageTest, TheFaceStandsClearOfTheMessage) {
    const std::filesystem::path previous = GetInstalledDataFolder();
    SetInstalledDataFolder(KELD_DEMO_DATA_DIR);
    // The common pictures, whose slots hold the faces' caches.
    class BareView : public IViewPictures {
    public:
        // This view has no pictures of its own and reports success, so that the reload goes
        // through with the common pictures alone.
        bool RegisterPictures() override { return true; }
        bool LoadPictures() override { return true; }
    } view;
    ResetCommonPicturesReady();
    ASSERT_TRUE(ReloadPicturesForView(view));
    // The frame pieces are added again after the reload, so the plate has them whatever the reload
    // did to those from the constructor.
    for (std::int32_t id = 5650; id < 5662; ++id) {
        ASSERT_NE(AddPicture(id, 16, 20, 108), nullptr);
    }
    const auto drawn = [&](int face) {
        LiveMessagePlate plate;
        plate.Build(face, "", "", 4, 0);
        EXPECT_TRUE(plate.BuildFrame(0));
        // Both drawings start from the same background, so pixels the plate leaves alone compare
        // equal.
        screen_.Fill(0x1234);
        plate.Draw(0, 0, DibRect{0, 0, 1024, 768});
        std::vector<std::uint16_t> pixels;
        for (int y = 0; y < LiveMessagePlate::kHeight; ++y) {
            for (int x = 0; x < plate.GetPlateWidth(); ++x) {
                pixels.push_back(ScreenAt(x, y));
            }
        }
        return pixels;
    };
    const std::vector<std::uint16_t> without = drawn(-1);
    const std::vector<std::uint16_t> with = drawn(3);
    // The global state is put back before the next ASSERT, because a failing ASSERT leaves the
    // test at once.
    ClearFaceCaches();
    ResetCommonPicturesReady();
    SetInstalledDataFolder(previous);
    ASSERT_EQ(with.size(), without.size());
    // The pixels were stored row by row, so the count divided by the height gives the width back.
    const int width = static_cast<int>(with.size()) / LiveMessagePlate::kHeight;
    int faced = 0;
    int intruding = 0;
    for (int y = 0; y < LiveMessagePlate::kHeight; ++y) {
        for (int x = 0; x < width; ++x) {
            const auto at = static_cast<std::size_t>(y * width + x);
            if (with[at] != without[at]) {
                ++faced;
                intruding += x >= 92 ? 1 : 0;
            }
        }
    }
    // Without this check the next one would also pass if no face had been drawn at all.
    EXPECT_GT(faced, 0) << "no face drawn";
    EXPECT_EQ(intruding, 0) << "face pixels where the message stands";
}

TEST(LiveMessagePlacement, FollowsTheUnitsDirection) {
    scenetest::FakeMapObject unit;
    // Two neighbouring directions share a placement, the direction halved: 5 gives 2.
    const int expected[] = {0, 0, 1, 1, 2, 2, 3, 3};
    for (int facing = 0; facing < 8; ++facing) {
        unit.facing = facing;
        EXPECT_EQ(InitialLiveMessagePlacement(&unit), expected[facing]) << facing;
    }
    const scenetest::FakeMapObject building = scenetest::MakeFakeBuilding(0, {0, 0});
    // A building, like a null object, gets placement 3 whatever its direction.
    EXPECT_EQ(InitialLiveMessagePlacement(&building), 3);
    EXPECT_EQ(InitialLiveMessagePlacement(nullptr), 3);
}

}  // namespace
