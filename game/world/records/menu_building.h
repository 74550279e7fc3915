#pragma once
// The regional building or city on which the player last opened the command
// menu. The command menu stores each map object it picks; an object that is
// no valid regional building stores none. The world reset clears it. Travel
// days shown in the command lists are measured from it.

class CChiikiBuildingData;
class CMapObjectData;

CChiikiBuildingData* GetMenuBuilding();
// The picked object when it is a valid city or regional building, else none.
void SetMenuBuilding(CMapObjectData* picked);
