#include "game/world/records/chikei_data.h"

#include "game/storage/byte_cursor.h"

void CChikeiData::Clear() {
    CKindRecord::Clear();
    nameNumber_ = 0;
    terrainValue_ = 0;
}

void CChikeiData::LoadScenario(CByteCursor& cursor, int index) {
    SetKind(kKind);
    SetIndex(index);
    ReadU16(cursor);  // the record number; the index is the table position
    nameNumber_ = ReadU16(cursor);
    CopyMessageName(name_, kNameMessage + nameNumber_);
    terrainValue_ = ReadU16(cursor);
}
