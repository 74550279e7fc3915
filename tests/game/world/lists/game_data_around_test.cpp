/*
 * Checks the neighbour tables of small maps: which buildings touch through their squares, which
 * realms touch through their buildings, and which buildings lie on a realm's frontier. Changing a
 * square or an owner does not by itself refresh a table that is being held, so tests that keep one
 * invalidate between the change and the next query, except where the stale answer is the point.
 * The tables are shared state reached through GetAroundShare, not private to the object that asks.
 * The last test covers the share of open squares stored in each building's parameter word.
 */
#include "game/world/lists/game_data_around.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "game/world/lists/force_frontier.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/square_data.h"
#include "game/world/records/typed_list.h"
#include "game/world/records/world_tables.h"
#include "tests/fixtures/record_numbers.h"
#include "tests/fixtures/small_world.h"

namespace {

using fixtures::SmallWorld;

constexpr int kHarbourType = 1;
using fixtures::kCampType;
using fixtures::kFortType;
// Flag bit 3: the side toward +x is closed.
constexpr uint16_t kClosedTowardPlusX = 1u << 3;

// Keeps the order of the list, so comparing the result with a vector also checks the order in
// which neighbours or selected buildings were added.
std::vector<int> Numbers(const CKeldDataList& list) {
    std::vector<int> numbers;
    for (CGameData* d : list) {
        numbers.push_back(d->GetNumber());
    }
    return numbers;
}

// Uses a new CChiikiBuildingAround for each query and passes true as the last argument, so a test
// can change a square and ask again without calling InvalidateAllAdjacency.
std::vector<int> BuildingNeighbours(int number) {
    CChiikiBuildingAround around;
    CChiikiBuildingList list;
    around.GetNeighbours(list, number, true);
    return Numbers(list);
}

TEST(ChiikiBuildingAround, OpenSidesLinkBothWaysAndAClosedSideOnlyOneWay) {
    SmallWorld world(2, 1);
    world.AddBuilding(60, nullptr, kCampType, 0, 0, 0);
    world.AddBuilding(61, nullptr, kCampType, 1, 0, 0);
    EXPECT_EQ(BuildingNeighbours(60), std::vector<int>{61});
    EXPECT_EQ(BuildingNeighbours(61), std::vector<int>{60});

    // Writes square 0 again for the same building 60, now with its +x side closed. Leaving 60
    // toward 61 is blocked, but 61 still reaches 60, so links must be stored per direction and not
    // mirrored.
    world.SetSquare(0, 0, fixtures::kGrassTerrain, 0, 60, kClosedTowardPlusX);
    EXPECT_EQ(BuildingNeighbours(60), std::vector<int>{});
    EXPECT_EQ(BuildingNeighbours(61), std::vector<int>{60});
}

TEST(ChiikiBuildingAround, WaterIsUsableOnlyInAHarbour) {
    struct Case {
        int type;
        bool linked;
    };
    for (const Case c : {Case{kHarbourType, true}, Case{kCampType, false}}) {
        SCOPED_TRACE(c.type);
        SmallWorld world(2, 1);
        world.AddBuilding(60, nullptr, kCampType, 0, 0, 0);
        world.AddBuilding(61, nullptr, c.type, 1, 0, 0);
        // The square turns to water after the building is placed and still carries number 61, so
        // the two cases differ only in the building's type.
        world.SetSquare(1, 0, fixtures::kWaterTerrain, 0, 61);
        EXPECT_EQ(BuildingNeighbours(60), c.linked ? std::vector<int>{61} : std::vector<int>{});
    }
}

TEST(ChiikiBuildingAround, ATableWithoutLinksIsBuiltOnceWhileHeld) {
    SmallWorld world(3, 1);
    world.AddBuilding(60, nullptr, kCampType, 0, 0, 0);
    world.AddBuilding(61, nullptr, kCampType, 2, 0, 0);
    // This one object lives through all the queries below and keeps the shared table alive between
    // them. With a new object per query the stale answer could not be relied on.
    CChiikiBuildingAround held;
    CChiikiBuildingList list;
    EXPECT_EQ(held.GetNeighbours(list, 60, false), 0);
    ASSERT_NE(GetAroundShare(AroundKind::kChiikiBuilding).matrix, nullptr)
        << "a table without links is a built table";
    // Square 1 now joins them, but nothing marked the table dirty: the
    // built table answers.
    world.SetSquare(1, 0, fixtures::kGrassTerrain, 0, 60);
    EXPECT_EQ(held.GetNeighbours(list, 60, false), 0);
    // Marks the table dirty, so the next query builds it again. Building 60 now covers squares 0
    // and 1 and touches 61 on square 2, and the count goes from 0 to 1.
    InvalidateAllAdjacency();
    EXPECT_EQ(held.GetNeighbours(list, 60, false), 1);
}

// A matrix with a zero extent is not created. In the 2 by 1 matrix a second index of 1 is already
// outside and reads as -1, the same answer as for a null matrix. CopyMatrix accepts the larger
// matrix first and the smaller second, and refuses the reverse or a null second argument.
TEST(ChiikiBuildingAround, MatrixHelpersStayInsideTheMatrix) {
    EXPECT_EQ(NewMatrix(0, 3), nullptr);
    EXPECT_EQ(NewMatrix(3, 0), nullptr);
    auto small = NewMatrix(2, 1);
    auto large = NewMatrix(2, 3);
    EXPECT_EQ(MatrixCell(small.get(), 0, 1), -1);
    EXPECT_EQ(MatrixCell(nullptr, 0, 0), -1);
    EXPECT_TRUE(CopyMatrix(large.get(), small.get()));
    EXPECT_FALSE(CopyMatrix(small.get(), large.get()));
    EXPECT_FALSE(CopyMatrix(small.get(), nullptr));
}

// A world of one row of buildings, one per square, owned in turn.
class FrontierTest : public ::testing::Test {
protected:
    // Forces 0 to 2 each get a ruler, and buildings 60 onward start without an owner. The
    // invalidation comes last because frontier_ is constructed before this body runs, when the map
    // has no buildings yet.
    explicit FrontierTest(int width = 7) : world_(width, 1) {
        for (int f = 0; f < 3; ++f) {
            forces_.push_back(world_.AddForce(f, world_.AddPerson(f, kStatusRuler)));
        }
        for (int x = 0; x < width; ++x) {
            buildings_.push_back(world_.AddBuilding(60 + x, nullptr, kFortType, x, 0, 10));
        }
        InvalidateAllAdjacency();
    }

    // A negative force leaves the building unowned. Only the owner changes here; the caller must
    // invalidate the force table afterwards, once all owners are set.
    void Own(int x, int force) {
        buildings_[static_cast<size_t>(x)]->SetGarrisonForce(
            force < 0 ? nullptr : forces_[static_cast<size_t>(force)]);
    }

    SmallWorld world_;
    std::vector<CForceData*> forces_;
    std::vector<CChiikiBuildingData*> buildings_;
    // Declared after world_, so it is destroyed first, while the world's records still exist.
    CForceFrontier frontier_;
};

TEST_F(FrontierTest, AFortIsThreatenedByALargerRealmNextToIt) {
    struct Case {
        int rivalBuildings;
        bool threatened;
    };
    // Force 0 holds three forts. Four rival buildings make its border fort threatened, three do
    // not, so a realm of equal size is no threat.
    for (const Case c : {Case{4, true}, Case{3, false}}) {
        SCOPED_TRACE(c.rivalBuildings);
        for (int x = 0; x < 7; ++x) {
            // With three rival buildings the row reads 0 0 0 1 1 1 and one unowned site; with four
            // the rival reaches the end of the row.
            Own(x, x < 3 ? 0 : (x < 3 + c.rivalBuildings ? 1 : -1));
        }
        InvalidateForceAdjacency(nullptr);
        const uint32_t mask = frontier_.GetFrontierMask(forces_[0], buildings_[2], false);
        EXPECT_EQ(mask & kFrontierOwned, kFrontierOwned);
        EXPECT_EQ(mask & kFrontierEdge, kFrontierEdge);
        EXPECT_EQ((mask & kFrontierThreatened) != 0, c.threatened);
        // The inner forts and the rival's fort across the border.
        EXPECT_EQ(frontier_.GetFrontierMask(forces_[0], buildings_[1], false), kFrontierOwned);
        // The frontier of force 0 takes in one building beyond its own land: building 3 belongs to
        // the rival but touches building 2. Building 4 touches only rival or unowned buildings and
        // is out.
        EXPECT_TRUE(frontier_.IsOnFrontier(forces_[0], buildings_[3]));
        EXPECT_FALSE(frontier_.IsOnFrontier(forces_[0], buildings_[4]));
    }
}

TEST_F(FrontierTest, UnownedLandNextToAFortIsNoThreat) {
    // Three forts of force 0, then four sites nobody holds: counting the
    // unowned sites as a realm would call the border fort threatened.
    for (int x = 0; x < 7; ++x) {
        Own(x, x < 3 ? 0 : -1);
    }
    InvalidateForceAdjacency(nullptr);
    const uint32_t mask = frontier_.GetFrontierMask(forces_[0], buildings_[2], false);
    // Touching an unowned site is enough for the edge bit; the threat bit needs a realm on the
    // other side.
    EXPECT_EQ(mask & kFrontierEdge, kFrontierEdge);
    EXPECT_EQ(mask & kFrontierThreatened, 0u);
}

TEST_F(FrontierTest, SelectByMaskModes) {
    for (int x = 0; x < 7; ++x) {
        Own(x, x < 3 ? 0 : 1);
    }
    InvalidateForceAdjacency(nullptr);
    CChiikiBuildingList list;
    // Mode 0 takes a building that has at least one of the bits: 60, 61 and 62 are owned, and the
    // rival's 63 has the edge bit.
    EXPECT_EQ(frontier_.SelectByMask(list, forces_[0], kFrontierOwned | kFrontierEdge, 0, false),
              4);
    EXPECT_EQ(Numbers(list), (std::vector<int>{60, 61, 62, 63}));
    // Mode 1 wants all the bits at once. 60 and 61 lack the edge, 63 is not owned by force 0, so
    // 62 alone remains. The result replaces the four earlier entries and is not appended to them.
    EXPECT_EQ(frontier_.SelectByMask(list, forces_[0], kFrontierOwned | kFrontierEdge, 1, false),
              1);
    EXPECT_EQ(Numbers(list), std::vector<int>{62});
    // Mode 2 yields nothing for the owned bit, although 60, 61 and 62 carry it, and the list still
    // holding 62 is emptied.
    EXPECT_EQ(frontier_.SelectByMask(list, forces_[0], kFrontierOwned, 2, false), 0);
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(frontier_.SelectByMask(list, nullptr, kFrontierOwned, 0, false), 0);
}

TEST_F(FrontierTest, OnlyTheInvalidatedForcesRowIsComputedAgain) {
    for (int x = 0; x < 7; ++x) {
        Own(x, x < 3 ? 0 : 1);
    }
    InvalidateForceAdjacency(nullptr);
    // These two queries also fill the rows of both forces under the old owners. Without them there
    // would be no stored answer for force 1 to go stale.
    ASSERT_EQ(frontier_.GetFrontierMask(forces_[1], buildings_[3], false) & kFrontierOwned,
              kFrontierOwned);
    ASSERT_EQ(frontier_.GetFrontierMask(forces_[0], buildings_[3], false) & kFrontierOwned, 0u);

    Own(3, 0);
    InvalidateForceAdjacency(forces_[0]);
    EXPECT_EQ(frontier_.GetFrontierMask(forces_[0], buildings_[3], false) & kFrontierOwned,
              kFrontierOwned);
    // Force 1's row was not marked, so it still shows the old owner.
    EXPECT_EQ(frontier_.GetFrontierMask(forces_[1], buildings_[3], false) & kFrontierOwned,
              kFrontierOwned);
    // Passing true as the last argument computes the answer anew even though the row was never
    // marked, so force 1 finally loses building 3.
    EXPECT_EQ(frontier_.GetFrontierMask(forces_[1], buildings_[3], true) & kFrontierOwned, 0u);
}

TEST(Frontier, ARealmThatTouchesNoOtherHasNoFrontier) {
    SmallWorld world(3, 1);
    CForceData* own = world.AddForce(0, world.AddPerson(0, kStatusRuler));
    CForceData* rival = world.AddForce(1, world.AddPerson(1, kStatusRuler));
    CChiikiBuildingData* ours = world.AddBuilding(60, own, kFortType, 0, 0, 10);
    world.AddBuilding(61, rival, kFortType, 2, 0, 10);
    // Water without a building separates squares 0 and 2, so the two realms never touch and the
    // mask is the owned bit alone.
    world.SetSquare(1, 0, fixtures::kWaterTerrain, 0);
    InvalidateAllAdjacency();
    CForceFrontier frontier;
    EXPECT_EQ(frontier.GetFrontierMask(own, ours, false), kFrontierOwned);
    CChiikiBuildingList list;
    EXPECT_EQ(frontier.SelectByMask(list, own, kFrontierEdge | kFrontierThreatened, 0, false), 0);
}

// Realm links counted straight from the squares: two touching squares of
// buildings of different realms.
std::set<std::pair<int, int>> RealmLinksFromSquares(int width, int height) {
    std::set<std::pair<int, int>> links;
    // Gives -1 for a square without a valid building or a valid top force, so open land never
    // forms a link below.
    auto realm = [](const CSquareData* s) {
        const CChiikiBuildingData* b = s->GetBuilding();
        const CForceData* top = IsValidData(b) ? b->GetTopForce() : nullptr;
        return IsValidData(top) ? top->GetTopForceIndex() : -1;
    };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int a = realm(GetSquareAtXY(x, y));
            // Looking only right and down meets each touching pair once, 24 pairs on a 4 by 4 map.
            // Both directions are then inserted, because the table is asked from either realm.
            for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}}) {
                if (x + dx >= width || y + dy >= height) {
                    continue;
                }
                const int b = realm(GetSquareAtXY(x + dx, y + dy));
                if (a >= 0 && b >= 0 && a != b) {
                    links.insert({a, b});
                    links.insert({b, a});
                }
            }
        }
    }
    return links;
}

TEST(ForceAround, ChangesOfOwnerKeepEveryLink) {
    constexpr int kSide = 4;
    SmallWorld world(kSide, kSide);
    std::vector<CForceData*> forces;
    for (int f = 0; f < 5; ++f) {
        forces.push_back(world.AddForce(f, world.AddPerson(f, kStatusRuler)));
    }
    std::vector<CChiikiBuildingData*> buildings;
    // Numbers run row by row, so building i stands at x = i % 4, y = i / 4, for example i = 6 at
    // (2, 1). Each list in rounds is read the same way.
    for (int i = 0; i < kSide * kSide; ++i) {
        buildings.push_back(
            world.AddBuilding(60 + i, forces[0], kCampType, i % kSide, i / kSide, 1));
    }
    InvalidateAllAdjacency();
    // The application keeps the table for the whole run.
    AroundShare& share = GetAroundShare(AroundKind::kForce);
    // Holding the share keeps the table between rounds, although each round's CForceAround is
    // destroyed. The later rounds thus have to update an existing table whose rows were sized for
    // fewer links.
    AcquireShare(share, 1);
    // Owner rounds: from one realm with a single neighbour to a patchwork
    // where rows need more columns than the first build gave them.
    const std::vector<std::vector<int>> rounds = {
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1},
        {0, 1, 0, 1, 2, 0, 3, 0, 0, 4, 0, 2, 1, 0, 4, 0},
        {4, 4, 4, 4, 4, 0, 1, 4, 4, 2, 3, 4, 4, 4, 4, 4},
        {0, 0, 1, 1, 0, 0, 1, 1, 2, 2, 3, 3, 2, 2, 3, 3},
    };
    for (size_t r = 0; r < rounds.size(); ++r) {
        SCOPED_TRACE(r);
        for (size_t i = 0; i < buildings.size(); ++i) {
            buildings[i]->SetGarrisonForce(forces[static_cast<size_t>(rounds[r][i])]);
        }
        InvalidateForceAdjacency(nullptr);
        std::set<std::pair<int, int>> found;
        CForceAround around;
        // All five forces are asked, also those without a building in a round. In the last round
        // the realms form four quadrants: 0 links with 1 and 2, 3 links with 1 and 2, diagonal
        // realms do not link, and force 4 must give an empty list.
        for (int f = 0; f < 5; ++f) {
            CForceList list;
            around.GetNeighbours(list, f, false);
            for (CGameData* d : list) {
                found.insert({f, d->GetIndex()});
            }
        }
        EXPECT_EQ(found, RealmLinksFromSquares(kSide, kSide));
    }
    // Gives back the hold taken above with the same count, so the shared table is not kept beyond
    // this test.
    ReleaseShare(share, 1);
}

TEST(OpenSquareShares, ShareOfTheAverageCappedAt100AndZeroWithoutOpenSquares) {
    struct Case {
        std::vector<int> open;
        std::vector<int> shares;
    };
    // In the first case the mean is 60 / 3 = 20, so 10 open squares give 50, 20 give 100, and 30
    // would give 150 but are capped. A mean of 0 gives shares of 0 and must not be used as a
    // divisor.
    const Case cases[] = {
        {{10, 20, 30}, {50, 100, 100}},
        {{0, 0, 0}, {0, 0, 0}},
        {{0, 0, 2}, {0, 0, 0}},  // the integer mean rounds to 0
    };
    for (const Case& c : cases) {
        SmallWorld world(4, 1);
        std::vector<CChiikiBuildingData*> buildings;
        for (size_t i = 0; i < c.open.size(); ++i) {
            CChiikiBuildingData* b = world.AddBuilding(60 + static_cast<int>(i), nullptr, kCampType,
                                                       static_cast<int>(i), 0, 0);
            // Sets every bit except 16 to 23, the byte that receives the share. The last check
            // below can then show that the recomputation leaves the other bits as they were.
            b->SetParamWord(0xFF00FFFFu);
            b->AddOpenSquares(c.open[i]);
            buildings.push_back(b);
        }
        RecomputeOpenSquareShares();
        for (size_t i = 0; i < buildings.size(); ++i) {
            const uint32_t word = buildings[i]->GetParamWord();
            EXPECT_EQ(static_cast<int>((word >> 16) & 0xFF), c.shares[i]) << i;
            EXPECT_EQ(word & 0xFF00FFFFu, 0xFF00FFFFu);
        }
    }
}

}  // namespace
