#pragma once
// The reference tables of the demo world (areas, terrain types, building
// types, tactics, ranks, titles, stratagems), loaded into the world tables
// through their own scenario loaders from records in the scenario layout.
// Formations keep what the world builder gave them.

namespace demo {

// `areas`: how many areas the world uses.
void FillReferenceTables(int areas);

}  // namespace demo
