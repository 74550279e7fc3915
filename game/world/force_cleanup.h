#pragma once
// What the world forgets when a force leaves the game.

class CForceData;

// Every force loses its link to the force, and every parameter word that
// refers to it is cleared.
void ClearForceReferences(const CForceData* force);
// Every person whose home force is from gets into instead.
void ReplaceHomeForce(const CForceData* from, CForceData* into);
