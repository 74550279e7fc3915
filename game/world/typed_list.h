#pragma once
// Typed data lists: a CKeldDataList bound to one record class and that
// class's world table, so that SelectAll, SelectFromTable and the other
// table operations need no further arguments. The lists of the map objects
// (CMapObjectList and below) take the accepted class in a second
// constructor, which their subclasses use.

#include "game/world/data_list.h"
#include "game/world/game_data.h"

class CAreaList : public CKeldDataList {
public:
    CAreaList();
    CGameData* GetTableRecord(int i) const override;
    int GetTableSize() const override;
};

class CFixedBuildingList : public CKeldDataList {
public:
    CFixedBuildingList();
    CGameData* GetTableRecord(int i) const override;
    int GetTableSize() const override;
};

class CHeihouList : public CKeldDataList {
public:
    CHeihouList();
    CGameData* GetTableRecord(int i) const override;
    int GetTableSize() const override;
};

class CItemList : public CKeldDataList {
public:
    CItemList();
    CGameData* GetTableRecord(int i) const override;
    int GetTableSize() const override;
};

class CJinkeiList : public CKeldDataList {
public:
    CJinkeiList();
    CGameData* GetTableRecord(int i) const override;
    int GetTableSize() const override;
};

class CKanshakuList : public CKeldDataList {
public:
    CKanshakuList();
    CGameData* GetTableRecord(int i) const override;
    int GetTableSize() const override;
};

class CKokugouList : public CKeldDataList {
public:
    CKokugouList();
    CGameData* GetTableRecord(int i) const override;
    int GetTableSize() const override;
};

class CShakuiList : public CKeldDataList {
public:
    CShakuiList();
    CGameData* GetTableRecord(int i) const override;
    int GetTableSize() const override;
};

class CForceList : public CKeldDataList {
public:
    CForceList();
    CGameData* GetTableRecord(int i) const override;
    int GetTableSize() const override;
};

// Cities 0..49, regional buildings 50..249, units 250..1049.
class CMapObjectList : public CKeldDataList {
public:
    CMapObjectList();
    explicit CMapObjectList(RecordClass accepted) : CKeldDataList(accepted) {}
    CGameData* GetTableRecord(int i) const override;
    int GetTableSize() const override;
};

// Cities 0..49, then regional buildings 50..249.
class CChiikiBuildingList : public CMapObjectList {
public:
    CChiikiBuildingList();
    explicit CChiikiBuildingList(RecordClass accepted) : CMapObjectList(accepted) {}
    CGameData* GetTableRecord(int i) const override;
    int GetTableSize() const override;
};

class CCityList : public CChiikiBuildingList {
public:
    CCityList();
    CGameData* GetTableRecord(int i) const override;
    int GetTableSize() const override;
};

// Regional buildings by building index 0..199.
class CBuildingList : public CChiikiBuildingList {
public:
    CBuildingList();
    CGameData* GetTableRecord(int i) const override;
    int GetTableSize() const override;
};
