/*
 * Binds each list class to one kind of record and to the world table that holds it. The
 * constructor hands the base a class test, while GetTableRecord and GetTableSize describe the
 * table as indexes from 0 up to the size. The two overrides belong together: a size larger than
 * the getter's range would send table operations past the end. The map object lists form a chain
 * in which each subclass narrows both the accepted class and the table.
 */
#include "game/world/records/typed_list.h"

#include "game/world/records/area_data.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/fixed_building_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/heihou_data.h"
#include "game/world/records/item_data.h"
#include "game/world/records/jinkei_data.h"
#include "game/world/records/kanshaku_data.h"
#include "game/world/records/kokugou_data.h"
#include "game/world/records/map_object_data.h"
#include "game/world/records/shakui_data.h"
#include "game/world/records/world_tables.h"

CAreaList::CAreaList() : CKeldDataList(&IsRecordOf<CAreaData>) {}
CGameData* CAreaList::GetTableRecord(int i) const {
    return GetAreaData(i);
}
int CAreaList::GetTableSize() const {
    return kAreaCount;
}

CFixedBuildingList::CFixedBuildingList() : CKeldDataList(&IsRecordOf<CFixedBuildingData>) {}
CGameData* CFixedBuildingList::GetTableRecord(int i) const {
    return GetFixedBuildingData(i);
}
// The size comes from the same table as the getter above; indexes run from 0 to one less than
// this.
int CFixedBuildingList::GetTableSize() const {
    return kFixedBuildingCount;
}

CHeihouList::CHeihouList() : CKeldDataList(&IsRecordOf<CHeihouData>) {}
CGameData* CHeihouList::GetTableRecord(int i) const {
    return GetHeihouData(i);
}
int CHeihouList::GetTableSize() const {
    return kHeihouCount;
}

CItemList::CItemList() : CKeldDataList(&IsRecordOf<CItemData>) {}
CGameData* CItemList::GetTableRecord(int i) const {
    return GetItemData(i);
}
int CItemList::GetTableSize() const {
    return kItemCount;
}

CJinkeiList::CJinkeiList() : CKeldDataList(&IsRecordOf<CJinkeiData>) {}
CGameData* CJinkeiList::GetTableRecord(int i) const {
    return GetJinkeiData(i);
}
int CJinkeiList::GetTableSize() const {
    return kJinkeiCount;
}

CKanshakuList::CKanshakuList() : CKeldDataList(&IsRecordOf<CKanshakuData>) {}
CGameData* CKanshakuList::GetTableRecord(int i) const {
    return GetKanshakuData(i);
}
int CKanshakuList::GetTableSize() const {
    return kKanshakuCount;
}

CKokugouList::CKokugouList() : CKeldDataList(&IsRecordOf<CKokugouData>) {}
CGameData* CKokugouList::GetTableRecord(int i) const {
    return GetKokugouData(i);
}
int CKokugouList::GetTableSize() const {
    return kKokugouCount;
}

CShakuiList::CShakuiList() : CKeldDataList(&IsRecordOf<CShakuiData>) {}
CGameData* CShakuiList::GetTableRecord(int i) const {
    return GetShakuiData(i);
}
int CShakuiList::GetTableSize() const {
    return kShakuiCount;
}

CForceList::CForceList() : CKeldDataList(&IsRecordOf<CForceData>) {}
CGameData* CForceList::GetTableRecord(int i) const {
    return GetForceData(i);
}
int CForceList::GetTableSize() const {
    return kForceCount;
}

CMapObjectList::CMapObjectList() : CKeldDataList(&IsRecordOf<CMapObjectData>) {}
// The index is a map object number: cities first, then regional buildings, then units from 250 on.
CGameData* CMapObjectList::GetTableRecord(int i) const {
    return GetMapObjectByNumber(i);
}
int CMapObjectList::GetTableSize() const {
    return kMapObjectNumberCount;
}

// Goes through the parent's second constructor, since its default one would accept units as well.
CChiikiBuildingList::CChiikiBuildingList() : CMapObjectList(&IsRecordOf<CChiikiBuildingData>) {}
CGameData* CChiikiBuildingList::GetTableRecord(int i) const {
    return GetChiikiBuildingByIndex(i);
}
// Ends the range before the units, so index 249 is the last one.
int CChiikiBuildingList::GetTableSize() const {
    return kChiikiBuildingNumberCount;
}

CCityList::CCityList() : CChiikiBuildingList(&IsRecordOf<CCityData>) {}
// Cities come first in the wider numbering too, so city i has the same index in all three lists.
CGameData* CCityList::GetTableRecord(int i) const {
    return GetCityData(i);
}
int CCityList::GetTableSize() const {
    return kCityCount;
}

CBuildingList::CBuildingList() : CChiikiBuildingList(&IsRecordOf<CBuildingData>) {}
// Here the index counts regional buildings alone. Building 10 is index 10 in this list but 60 in
// the two parent lists, where the 50 cities come first, so indexes must not be carried from one to
// the other.
CGameData* CBuildingList::GetTableRecord(int i) const {
    return GetBuildingData(i);
}
int CBuildingList::GetTableSize() const {
    return kBuildingCount;
}
