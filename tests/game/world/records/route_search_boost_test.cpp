// The route search against Boost's Dijkstra on random maps: a reach map's
// costs are the shortest distances within its limit, and a route costs the
// shortest distance from its source to its target.

#include <gtest/gtest.h>

#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/dijkstra_shortest_paths.hpp>
#include <cstdlib>
#include <limits>
#include <random>
#include <vector>

#include "game/world/records/data_list.h"
#include "game/world/records/force_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/square_data.h"
#include "game/world/records/square_mapping.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/unit_square_mapping.h"
#include "game/world/records/world_tables.h"
#include "tests/fixtures/small_world.h"

namespace {

using fixtures::SmallWorld;
using Graph = boost::adjacency_list<boost::vecS, boost::vecS, boost::directedS, boost::no_property,
                                    boost::property<boost::edge_weight_t, int>>;

// Handed to Boost as its infinity, so vertices it cannot reach keep this value. Being larger than
// a search limit, it puts them among the nodes out of reach.
constexpr int kUnreachable = std::numeric_limits<int>::max();

// Steps read from a table by square number.
class TableStepMapping : public CSquareMapping {
public:
    // The null target makes this a reach search, bounded by the limit instead of by a destination.
    TableStepMapping(CGameData* source, int limit, const std::vector<int>& steps)
        : CSquareMapping(source, nullptr, limit), steps_(steps) {}

protected:
    // Replaces the game's step rules with a table lookup. An impassable square needs both marks:
    // the cost keeps the search out, and the step is what GraphOf compares with kImpassableStep
    // when it leaves out edges.
    void StepCostOfSquare(MappingNode& node, const CSquareData* square) override {
        const int step = steps_[static_cast<size_t>(square->GetIndex())];
        if (step == kImpassableStep) {
            node.cost = kMappingImpassable;
        }
        node.step = static_cast<uint8_t>(step);
    }

private:
    // Held by reference, so the vector must outlive the mapping.
    const std::vector<int>& steps_;
};

// The graph of a searched map over a width x height grid of nodes: an edge
// into every enterable neighbour, weighted by that neighbour's step.
Graph GraphOf(const CGameDataMapping& map, int width, int height) {
    // Takes the steps from the map's own nodes, so the map must have been searched before. Boost
    // then works on the same weights as the search, and a difference in cost points at the search
    // itself.
    Graph g(static_cast<size_t>(width * height));
    // The weight belongs to the square being entered, which is why the graph is directed: going
    // from a to b costs b's step, going back costs a's. The step of the starting square does not
    // count until a path enters it again.
    auto enter = [&](int from, int to) {
        const int step = map.GetNode(to)->step;
        if (step != kImpassableStep) {
            boost::add_edge(static_cast<size_t>(from), static_cast<size_t>(to), step, g);
        }
    };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int i = y * width + x;
            // The column checks keep rows apart. With width 40, nodes 39 and 40 have consecutive
            // numbers but lie at opposite ends of two rows and get no edge.
            if (x + 1 < width) {
                enter(i, i + 1);
            }
            if (y + 1 < height) {
                enter(i, i + width);
            }
            if (x > 0) {
                enter(i, i - 1);
            }
            if (y > 0) {
                enter(i, i - width);
            }
        }
    }
    return g;
}

std::vector<int> DistancesFrom(const Graph& g, int start) {
    std::vector<int> distances(boost::num_vertices(g));
    // With vecS vertices the descriptors are the numbers 0 to n - 1, so a plain pointer into the
    // vector serves as the distance map and the results are indexed by square number.
    boost::dijkstra_shortest_paths(
        g, static_cast<size_t>(start),
        boost::distance_map(distances.data()).distance_inf(kUnreachable));
    return distances;
}

TEST(RouteSearchAgainstBoost, ReachCostsAreShortestDistancesWithinTheLimit) {
    constexpr int kSide = 40;
    constexpr int kLimit = 150;
    for (unsigned seed = 1; seed <= 8; ++seed) {
        SmallWorld world(kSide, kSide);
        // std::mt19937 yields the same numbers for a seed on every platform. Taking remainders
        // keeps that, whereas the standard distributions may differ between libraries.
        std::mt19937 random(seed);
        std::vector<int> steps(static_cast<size_t>(kSide * kSide));
        for (int& step : steps) {
            // Zero steps included: equal costs then chain within one pass.
            step = random() % 5 == 0 ? kImpassableStep : static_cast<int>(random() % 31);
        }
        const int source = static_cast<int>(random() % steps.size());
        // The source may have been drawn as impassable; a fixed step of 3 makes it enterable. This
        // must precede the search, which reads the same vector.
        steps[static_cast<size_t>(source)] = 3;
        TableStepMapping map(GetSquareData(source), kLimit, steps);
        CKeldDataList reached;
        // Runs the search and also fills the nodes, which the comparison below reads.
        map.GetResultList(reached);
        // Stops the test before GetNode is called with numbers the map does not have.
        ASSERT_EQ(map.GetNodeCount(), kSide * kSide);

        const std::vector<int> distances = DistancesFrom(GraphOf(map, kSide, kSide), source);
        int within = 0;
        for (int i = 0; i < kSide * kSide; ++i) {
            const int cost = map.GetNode(i)->cost;
            // Within the limit the cost must match exactly. Beyond it the node just has to count
            // as out of reach, since a bounded search need not find a final cost there.
            if (distances[static_cast<size_t>(i)] <= kLimit) {
                ++within;
                EXPECT_EQ(cost, distances[static_cast<size_t>(i)])
                    << "seed " << seed << " node " << i;
            } else {
                EXPECT_FALSE(map.IsWithinLimit(cost)) << "seed " << seed << " node " << i;
            }
        }
        // The source is at distance 0 and is counted too, so the result list must contain it.
        EXPECT_EQ(reached.GetCount(), within) << seed;
    }
}

TEST(RouteSearchAgainstBoost, ARouteCostsTheShortestDistance) {
    constexpr int kSide = 50;
    int reachedTargets = 0;
    for (unsigned seed = 1; seed <= 12; ++seed) {
        SmallWorld world(kSide, kSide);
        std::mt19937 random(seed);
        auto at = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
        // 2500 / 6 gives 416 draws; the same square may be drawn more than once, and the later
        // draw then replaces the earlier.
        for (int i = 0; i < kSide * kSide / 6; ++i) {
            const bool water = random() % 2 == 0;
            world.SetSquare(at(kSide), at(kSide),
                            water ? fixtures::kWaterTerrain : fixtures::kGrassTerrain, 0, -1,
                            water ? 0 : CSquareData::kFlagSides);
        }
        CForceData* blue = world.AddForce(0, world.AddPerson(0, kStatusRuler));
        CForceData* red = world.AddForce(1, world.AddPerson(1, kStatusRuler));
        SmallWorld::SetRelation(blue, red, 10);
        // Even units are blue and odd ones red, so unit 0, the mover, meets both its own side and
        // the other on the map.
        for (int i = 0; i < 40; ++i) {
            world.AddUnit(i, i % 2 == 0 ? blue : red, nullptr, 1000 + 500 * i, at(kSide),
                          at(kSide));
        }
        for (int n = 0; n < 6; ++n) {
            world.AddBuilding(n, red, 0, at(kSide), at(kSide), 100);
            world.AddBuilding(60 + n, nullptr, 10, at(kSide), at(kSide), 100);
        }
        CUnitData* mover = GetUnitData(0);
        CSquareData* target = world.Square(at(kSide), at(kSide));
        CKeldDataList route;
        CUnitSquareMapping map(mover, target);
        map.GetResultList(route);
        // Even when the target cannot be reached the route must hold something, and GetHead below
        // relies on it.
        ASSERT_FALSE(route.IsEmpty()) << seed;
        const int source = route.GetHead()->GetIndex();
        EXPECT_EQ(route.GetHead(), mover->GetSquare());

        const std::vector<int> distances =
            DistancesFrom(GraphOf(map, kSide, kSide), target->GetIndex());
        if (distances[static_cast<size_t>(source)] == kUnreachable) {
            // The route may lead part of the way, but it must not claim to end at the target.
            EXPECT_NE(route.GetTail(), target) << seed;
            continue;
        }
        ASSERT_EQ(route.GetTail(), target) << seed;
        ++reachedTargets;
        int cost = 0;
        const CSquareData* previous = nullptr;
        for (const CGameData* record : route) {
            const auto* square = static_cast<const CSquareData*>(record);
            if (previous != nullptr) {
                // Neighbours in a row differ by 1 and neighbours in a column by 50, so a route
                // that skips a square fails here.
                EXPECT_TRUE(std::abs(square->GetIndex() - previous->GetIndex()) == 1 ||
                            std::abs(square->GetIndex() - previous->GetIndex()) == kSide)
                    << seed;
            }
            // The target's step is left out and the source's is included. For a route S, A, T with
            // steps 2, 3, 5 the sum is 2 + 3 = 5, the same as Boost's path from T into A and then
            // into S.
            if (square != target) {
                cost += map.GetNode(square->GetIndex())->step;
            }
            previous = square;
        }
        EXPECT_EQ(cost, distances[static_cast<size_t>(source)]) << seed;
    }
    // Seeds without a way through skip the cost check. At least 7 of the 12 must reach the target,
    // so the test cannot pass on skipped maps.
    EXPECT_GT(reachedTargets, 6);
}

}  // namespace
