/*
 * Resets an area record and fills it from the scenario cursor, taking two values from the stream
 * and both names from the message table by index.
 */
#include "game/world/records/area_data.h"

#include "game/storage/byte_cursor.h"

void CAreaData::Clear() {
    CKindRecord::Clear();
    name_[0] = subName_[0] = '\0';
    valueA_ = valueB_ = 0;
    kokugou_ = nullptr;
}

void CAreaData::LoadScenario(CByteCursor& cursor, int index) {
    SetKind(kKind);
    SetIndex(index);
    ReadU16(cursor);  // the record number; the index is the table position
    valueA_ = ReadU16(cursor);
    valueB_ = ReadU16(cursor);
    CopyMessageName(name_, kNameMessage + 2 * index);
    CopyMessageName(subName_, kSubNameMessage + 2 * index);
}
