#pragma once
// The world-table accessors through which the force, person, unit, building
// and city records find one another by index or number when they load. They
// are defined with the world tables; an index outside a table gives null.

class CBuildingData;
class CChiikiBuildingData;
class CCityData;
class CForceData;
class CPersonData;
class CUnitData;

CForceData* GetForceData(int index);
CPersonData* GetPersonData(int index);
CUnitData* GetUnitData(int index);
CBuildingData* GetBuildingData(int index);
CCityData* GetCityData(int index);
// 0..49 city garrisons, 50..249 building garrisons, 250..1049 field units.
CUnitData* GetUnitByMapIndex(int number);
// The valid city or regional building of a number 0..249, else null.
CChiikiBuildingData* GetChiikiBuildingByIndex(int number);
