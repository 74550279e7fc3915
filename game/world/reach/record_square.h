#pragma once
// The square a record stands on, for code that is handed any record of the
// map: a square, or a map object (unit, regional building, city).

class CGameData;
class CSquareData;

// The record itself when it is a valid square, a valid map object's square,
// else null.
const CSquareData* RecordSquare(const CGameData* record);
