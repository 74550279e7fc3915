#pragma once
// The demo data set: a small playable world, written with the project's own
// writers in the real formats, so that the game and the headless self-play
// run without any original data file. The same shape always gives the same
// bytes.
//
// The world: a square map of land with forest, a river with bridges and a
// coast of sea, roads between the cities; realms (top forces), one of them
// under a state title that hides its information, and a corps under the
// first realm; the forces' cities and cities nobody holds, in areas, each
// with regional buildings around it (ports on the water, passes, camps,
// vacant sites, some unowned); persons serving in garrisons and field
// units, free ones and undiscovered ones, born over several generations,
// each with a grade, and out of play the persons the events and commands
// name by key (demo_named_persons.h); rulers' children among the officers,
// and children of the serving persons who come of age during play; funds
// and food that keep the garrisons; some items held by rulers. The reference tables (terrain,
// building types, tactics, ranks, titles, stratagems, formations, areas)
// hold the project's own values.
//
// The message archives: "M_Msg.qv" holds a text for every message the
// game formats (demo_message_texts.h), the name tables of every record
// kind and the label of every parameter (demo_names.h), the help pages the
// help tables name, and the name tables the persons' names come from; any
// other id a short stand-in (the id and its number arguments). "M_Rtdn.qv"
// holds a biography per person.

#include <filesystem>
#include <string>
#include <vector>

namespace demo {

struct DemoWorldShape {
    int side = 100;
    // Top forces; the last one is under the hiding state title. The corps
    // is one more force, under realm 0.
    int realms = 8;
    // The forces' cities. A scenario holds all 50 city records and every
    // regional building up to number 186, and each one it holds is real:
    // the other cities are nobody's, and all those buildings are placed.
    int cities = 24;
    int areas = 4;
    int persons = 200;
    int items = 12;
};

// The default demo world, and the small one the long tests play.
DemoWorldShape DemoShape();
DemoWorldShape SmallDemoShape();

// The first year of the scenario.
inline constexpr int kDemoStartYear = 190;
// The demo scenarios are one world at five start dates, written under the
// scenario numbers the new-officer editor shows the ages at
// (kDemoScenarioNumbers; "D_Sce%03d.QV" with the number + 1), so that each
// has its row there; the chooser lists them in the same order. Row k of the
// tables below is the scenario of number kDemoScenarioNumbers[k]: it begins
// in year kDemoScenarioYears[k], on the month and day of k. The fourth is
// the war front: a field unit of the first realm stands two squares from an
// army of the second, with orders to attack it, and from its ruler's small
// guard; the unit and the army lead three officers who know a tactic, the
// army's all in the vanguard, the challengers of duels; the ruler rides in
// his guard's vanguard and is taken when it falls to a unit that attacks
// it, such as the first unit or the first realm's second unit, two squares
// from the guard, which has orders to attack it (the units stand so that
// the map shows each one's plate clear of the others' and of the cities'
// and buildings'); the first realm stands highest of all. It begins twenty
// days before summer, so the end of its second turn brings in the new
// season. The last one is the last stand, the world nearly won by the
// first realm:
// every other realm but the hidden one has submitted to it as its corps,
// but the second, whose cities, units and people it holds too; the second
// realm keeps a building that is no city and its ruler, who rides with a
// small guard two squares from the first realm's unit (their plates clear
// of each other), each with orders to attack the other. With no city to
// flee to he is taken when his guard falls, and with him gone his realm
// ends and the first realm stands alone.
inline constexpr int kDemoScenarioNumbers[] = {0, 3, 6, 8, 9};
inline constexpr int kDemoScenarioYears[] = {kDemoStartYear, 200, 210, 195, 220};
inline constexpr int kDemoScenarioMonths[] = {1, 1, 1, 3, 6};
inline constexpr int kDemoScenarioDays[] = {1, 1, 1, 11, 1};
inline constexpr int kDemoScenarioCount = 5;
// The scenario numbers of the war front and the last stand.
inline constexpr int kWarFrontScenario = kDemoScenarioNumbers[3];
inline constexpr int kLastStandScenario = kDemoScenarioNumbers[4];

// The row of the demo scenario of number n in the tables above (and in the
// chooser's list), -1 when the demo has no scenario of that number.
constexpr int DemoScenarioRow(int n) {
    for (int k = 0; k < kDemoScenarioCount; ++k) {
        if (kDemoScenarioNumbers[k] == n) {
            return k;
        }
    }
    return -1;
}

// Resets the world in memory and builds the demo world there, with its
// reference tables; scenario number 0.
void BuildDemoWorld(const DemoWorldShape& shape);

// Turns the demo world in memory into the war front's, and a fresh one of
// the shape into the last stand's (see above).
void MakeWarFront();
void MakeLastStand(const DemoWorldShape& shape);

// Builds the demo world of the shape in memory as the demo scenario of
// number n, as the demo data writes it: the war front or the last stand
// made for theirs, the scenario's number and start date, the game's day at
// it.
void SetUpDemoScenario(int n, const DemoWorldShape& shape);

// The file name scenario n is written under ("D_Sce%03d.QV" with n + 1).
std::string DemoScenarioFileName(int n);

// Builds the world and writes the demo data set into the folder (made when
// missing): the five scenarios (see kDemoScenarioNumbers; a scenario file
// an earlier write listed that is not among them is removed, see
// demo_scenario_list.h), "M_Msg.qv" and "M_Rtdn.qv". The world in memory is
// left as the last scenario. False, with the reason in `error`, when a
// file cannot be written or removed.
[[nodiscard]] bool WriteDemoData(const std::filesystem::path& folder, const DemoWorldShape& shape,
                                 std::string& error);

// The two message archives alone, into the folder.
[[nodiscard]] bool WriteDemoMessageArchives(const std::filesystem::path& folder, int persons,
                                            std::string& error);

// How "M_Msg.qv" fills a message id: with a text of its own, or with the
// stand-in, which shows the id. A message the demo has no text for reads
// as what it is, never as the text of another message.
enum class DemoTextKind { kOwn, kStandIn };
// By id, for every id the archive holds.
std::vector<DemoTextKind> DemoMessageTextKinds(int persons);

}  // namespace demo
