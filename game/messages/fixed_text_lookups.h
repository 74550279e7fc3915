#pragma once
// The lookups that turn a code into a message text: the message-index
// conventions of scenario titles, the biographies, and the name texts of the
// records by typed id. The word tables that need no message engine live with
// the fixed texts of the world (game/world/records/fixed_texts.h).

#include <string>

#include "game/world/records/game_data.h"

// The text becomes message 2n, 2n + 1, 2n + 60 or 2n + 61: a scenario's
// title and description, a tutorial's title and description.
void SetStringToMessage2N(std::string& text, int n);
void SetStringToMessage2N1(std::string& text, int n);
void SetStringToMessage2N60(std::string& text, int n);
void SetStringToMessage2N61(std::string& text, int n);

// The biography of person n: the biography archive has no entries for
// persons 563..569, so later persons are seven messages earlier.
std::string GetRetsudenText(int person);

// The name texts of the records, by typed id: empty unless the id is of
// the record's kind. Each returns the text's length.
int AreaText1(std::string& text, TypedId id);
int AreaText2(std::string& text, TypedId id);
int BuildingText1(std::string& text, TypedId id);
int BuildingText2(std::string& text, TypedId id);
int TerrainText(std::string& text, TypedId id);
int CityText1(std::string& text, TypedId id);
int CityText2(std::string& text, TypedId id);
int FixedBuildingText(std::string& text, TypedId id);
int TacticText1(std::string& text, TypedId id);
int TacticText2(std::string& text, TypedId id);
int TacticText3(std::string& text, TypedId id);
int ItemText1(std::string& text, TypedId id);
int ItemText2(std::string& text, TypedId id);
int KanshakuText1(std::string& text, TypedId id);
int KanshakuText2(std::string& text, TypedId id);
int ShakuiText1(std::string& text, TypedId id);
int ShakuiText2(std::string& text, TypedId id);
int PersonText1(std::string& text, TypedId id);
int PersonText2(std::string& text, TypedId id);
int PersonText3(std::string& text, TypedId id);
int PersonText4(std::string& text, TypedId id);
int JinkeiText1(std::string& text, TypedId id);
int JinkeiText2(std::string& text, TypedId id);
int JinkeiText3(std::string& text, TypedId id);
int KokugouText1(std::string& text, TypedId id);
int KokugouText2(std::string& text, TypedId id);
