// A unit's square route corner to corner over a 200 x 200 map with terrain,
// structures and units, node set-up included, beside Boost's Dijkstra over
// the same graph and weights from the same start, stopped at the goal. The
// route search should take at most half Boost's time.

#include <benchmark/benchmark.h>

#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/dijkstra_shortest_paths.hpp>
#include <limits>
#include <random>
#include <vector>

#include "game/world/records/data_list.h"
#include "game/world/records/force_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/square_data.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/unit_square_mapping.h"
#include "game/world/records/world_tables.h"
#include "tests/fixtures/small_world.h"

namespace {

using fixtures::SmallWorld;
using Graph = boost::adjacency_list<boost::vecS, boost::vecS, boost::directedS, boost::no_property,
                                    boost::property<boost::edge_weight_t, int>>;

// Node indexes below are computed from this side, so the world and the Boost graph must share it:
// 200 x 200 gives 40,000 vertices.
constexpr int kSide = 200;
constexpr int kUnits = 300;
constexpr int kCities = 40;
constexpr int kObstacles = 60;

struct Scene {
    CUnitData* mover = nullptr;
    CSquareData* goal = nullptr;
};

// The same world for every benchmark of the run.
const Scene& MakeScene() {
    // Built on the first call and kept until the program ends, because the scene holds bare
    // pointers into the world. A mover that is no longer null marks it as built.
    static SmallWorld world(kSide, kSide);
    static Scene scene;
    if (scene.mover != nullptr) {
        return scene;
    }
    // The fixed seed repeats the same map each run. One more or one fewer draw changes everything
    // placed after it, and the timings with it.
    std::mt19937 random(17);
    // Gives 1 to 198, so random placement never touches the outermost ring, and the corners 0,0
    // and 199,199 stay free for the mover and the goal.
    auto at = [&]() { return 1 + static_cast<int>(random() % (kSide - 2)); };
    for (int i = 0; i < kSide * kSide / 8; ++i) {
        const bool water = random() % 3 != 0;
        world.SetSquare(at(), at(), water ? fixtures::kWaterTerrain : fixtures::kGrassTerrain, 0,
                        -1, water ? 0 : CSquareData::kFlagSides);
    }
    CForceData* blue = world.AddForce(0, world.AddPerson(0, kStatusRuler));
    CForceData* red = world.AddForce(1, world.AddPerson(1, kStatusRuler));
    SmallWorld::SetRelation(blue, red, 10);
    for (int n = 0; n < kCities; ++n) {
        world.AddBuilding(n, n % 2 == 0 ? red : blue, 0, at(), at(), 100);
    }
    for (int n = 0; n < kObstacles; ++n) {
        // Numbers 60 to 119 stay clear of the cities, which take 0 to 39. These buildings belong
        // to no force.
        world.AddBuilding(60 + n, nullptr, 10, at(), at(), 100);
    }
    // Starts at 1 because number 0 is kept for the mover.
    for (int i = 1; i < kUnits; ++i) {
        world.AddUnit(i, i % 2 == 0 ? blue : red, nullptr, 5000, at(), at());
    }
    scene.mover = world.AddUnit(0, blue, nullptr, 5000, 0, 0);
    scene.goal = world.Square(kSide - 1, kSide - 1);
    return scene;
}

void BM_SquareRouteTo(benchmark::State& state) {
    const Scene& scene = MakeScene();
    CKeldDataList route;
    for (auto _ : state) {
        benchmark::DoNotOptimize(scene.mover->SquareRouteTo(route, scene.goal));
    }
    // Looks at the list left by the last iteration, so a search that fails quickly is not reported
    // as a fast one.
    if (route.GetTail() != scene.goal) {
        state.SkipWithError("the route does not reach the goal");
    }
    state.counters["squares"] = route.GetCount();
}
BENCHMARK(BM_SquareRouteTo)->Unit(benchmark::kMicrosecond);

// Ends the search when the goal is taken from the queue.
struct StopAtGoal : boost::default_dijkstra_visitor {
    explicit StopAtGoal(size_t g) : goal(g) {}
    template <class G>
    void examine_vertex(size_t v, const G&) {
        if (v == goal) {
            // Boost's search has no early exit of its own, so an exception leaves it. With no
            // negative weights, a vertex taken from the queue already has its final distance.
            throw Found();
        }
    }
    struct Found {};
    size_t goal;
};

// The route search's own graph: the search runs from the goal square toward
// the unit, entering each square at its step.
class StepGraph : public CUnitSquareMapping {
public:
    // The search runs here, before Build reads the steps from the nodes. The route it returns is
    // dropped.
    StepGraph(CUnitData* unit, CSquareData* goal) : CUnitSquareMapping(unit, goal) {
        CKeldDataList route;
        GetResultList(route);
    }
    Graph Build() const {
        Graph g(static_cast<size_t>(kSide * kSide));
        // The weight belongs to the square being entered, so the two directions between neighbours
        // can cost differently. An impassable square gets no incoming edge and can't be reached.
        auto enter = [&](int from, int to) {
            const int step = GetNode(to)->step;
            if (step != kImpassableStep) {
                boost::add_edge(static_cast<size_t>(from), static_cast<size_t>(to), step, g);
            }
        };
        for (int i = 0; i < kSide * kSide; ++i) {
            // Indexes run row by row, so the column is checked to keep an edge from wrapping:
            // square 199 ends row 0 and must not join 200, the start of row 1.
            if (i % kSide + 1 < kSide) {
                enter(i, i + 1);
            }
            if (i + kSide < kSide * kSide) {
                enter(i, i + kSide);
            }
            if (i % kSide > 0) {
                enter(i, i - 1);
            }
            if (i - kSide >= 0) {
                enter(i, i - kSide);
            }
        }
        return g;
    }
};

void BM_BoostDijkstra(benchmark::State& state) {
    const Scene& scene = MakeScene();
    // Built once outside the timed loop, so Boost is charged for the search alone.
    const Graph g = StepGraph(scene.mover, scene.goal).Build();
    // Start and goal are swapped to match the route search, which runs from the goal square toward
    // the unit.
    const size_t start = static_cast<size_t>(scene.goal->GetIndex());
    const size_t goal = static_cast<size_t>(scene.mover->GetSquare()->GetIndex());
    std::vector<int> distances(boost::num_vertices(g));
    std::vector<size_t> predecessors(boost::num_vertices(g));
    for (auto _ : state) {
        try {
            boost::dijkstra_shortest_paths(g, start,
                                           boost::distance_map(distances.data())
                                               .predecessor_map(predecessors.data())
                                               .visitor(StopAtGoal(goal)));
        } catch (const StopAtGoal::Found&) {
        }
        // The distance leaves out the step of the square where the search starts and includes that
        // of the unit's own square.
        benchmark::DoNotOptimize(distances[goal]);
    }
    state.counters["distance"] = distances[goal];
}
BENCHMARK(BM_BoostDijkstra)->Unit(benchmark::kMicrosecond);

}  // namespace
