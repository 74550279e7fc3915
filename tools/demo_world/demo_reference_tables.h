#pragma once
// The reference tables of the demo world (areas, terrain types, building
// types, tactics, ranks, titles, stratagems), loaded into the world tables
// through their own scenario loaders from records in the scenario layout.
// Formations keep what the world builder gave them.

namespace demo {

// `areas`: how many areas the world uses.
void FillReferenceTables(int areas);

// The field works' tactics: whoever knows the first builds for less, and
// only those who know the second raise stone sentinels.
inline constexpr int kCheaperWorksTactic = 19;
inline constexpr int kStoneSentinelTactic = 20;

// The experience category of tactic `tactic` (0..8). The field works'
// tactics are learnt by building, which earns experience in category 6.
int DemoTacticCategory(int tactic);

}  // namespace demo
