/*
 * Reads the head of a scenario and spreads it over this record, the game state and the map size.
 * The fields are first read into a plain struct, which callers can also use alone to look at a
 * scenario without loading it. The title and description are not in the head: their message
 * numbers are worked out from the scenario's number and kind, and the texts are copied into fixed
 * fields.
 */
#include "game/world/records/scenario_info.h"

#include <cstring>

#include "Library/KelCalc/KelCalc.h"
#include "game/storage/byte_cursor.h"
#include "game/world/records/game_data.h"
#include "game/world/records/game_state.h"
#include "game/world/records/geometry.h"
#include "game/world/records/square_data.h"
#include "platform/codepage950.h"

namespace {

// Copies a text into a zero-padded field, cut so that the terminating zero
// fits and no character is cut in two.
void CopyIntoField(char* field, size_t size, const std::string& text) {
    std::memset(field, 0, size);
    // The limit of size - 1 leaves at least the last byte as the zero written above, which
    // terminates the text.
    const std::string_view cut = platform::CutAtByteLimit(text, size - 1);
    std::memcpy(field, cut.data(), cut.size());
}

std::string FieldText(const char* field, size_t size) {
    // strnlen stops at the field's end, so a field filled to its last byte without a zero is still
    // read within bounds.
    return std::string(field, strnlen(field, size));
}

}  // namespace

int CScenarioInfo::GetStartYear() const {
    return CGameState::YearOfDays(startDay);
}

int CScenarioInfo::GetStartMonth() const {
    return CGameState::MonthOfDays(startDay);
}

int CScenarioInfo::LowerCoalitionCounter(int n) {
    coalitionCounter = limsub(coalitionCounter, n);
    return coalitionCounter;
}

int CScenarioInfo::GetCityColour(int city) const {
    if (city < 0 || city >= kCityCount) {
        return -1;
    }
    return cityColours[city] == 255 ? -1 : cityColours[city];
}

void CScenarioInfo::SetTitle(const std::string& text) {
    CopyIntoField(title, kTitleSize, text);
}

void CScenarioInfo::SetDescription(const std::string& text) {
    CopyIntoField(description, kDescriptionSize, text);
}

std::string CScenarioInfo::GetTitle() const {
    return FieldText(title, kTitleSize);
}

std::string CScenarioInfo::GetDescription() const {
    return FieldText(description, kDescriptionSize);
}

void CScenarioInfo::Clear() {
    scenarioWord = 0;
    scenarioNumber = 0;
    scenarioKind = 0;
    scenarioByte = 0;
    startDay = 0;
    coalitionCounter = 0;
    std::memset(cityColours, 255, sizeof cityColours);
    std::memset(title, 0, sizeof title);
    std::memset(description, 0, sizeof description);
}

int ScenarioHeadFields::TitleMessage() const {
    // Titles and descriptions alternate, hence the factor 2: scenario 3 has title 6 and
    // description 7, while tutorial 3 has 66 and 67.
    return Kind() == CScenarioInfo::kKindTutorial ? 2 * number + 60 : 2 * number;
}

bool ReadScenarioHeadFields(CByteCursor& cursor, ScenarioHeadFields& head) {
    // The head is read whole before anything is stored, so that a short
    // head changes nothing.
    CByteCursor c = cursor;
    ScenarioHeadFields read;
    read.scenarioWord = ReadU32(c);
    for (uint32_t& f : read.flagWords) {
        f = ReadU32(c);
    }
    read.number = ReadU16(c);
    read.kindWord = ReadU16(c);
    read.startDay = ReadU16(c);
    read.coalitionCounter = ReadU16(c);
    read.mapWidth = ReadU16(c);
    read.mapHeight = ReadU16(c);
    ReadBytes(c, read.cityColours, sizeof read.cityColours);
    // The caller's cursor takes over the copy's state before the test, so that after a short head
    // it too shows the failure.
    cursor = c;
    if (!c.Ok()) {
        return false;
    }
    head = read;
    return true;
}

bool CScenarioInfo::LoadScenarioHead(CByteCursor& cursor) {
    ScenarioHeadFields head;
    if (!ReadScenarioHeadFields(cursor, head)) {
        return false;
    }
    // The size is tested before the first store, because a refused head must leave the record, the
    // game state and the map size untouched.
    if (!MapSizeFits(head.mapWidth, head.mapHeight)) {
        return false;
    }

    CGameState& state = GetGameState();
    scenarioWord = head.scenarioWord;
    for (int i = 0; i < 4; ++i) {
        state.SetFlagWord(i, head.flagWords[i]);
    }
    scenarioNumber = head.number;
    scenarioByte = head.KindByte();
    // Both come from the one kind word: 0x0203 gives kind 2 and byte 3.
    scenarioKind = head.Kind();
    startDay = head.startDay;
    state.currentDay = head.startDay;
    coalitionCounter = head.coalitionCounter;
    SetMapSize(head.mapWidth, head.mapHeight);
    std::memcpy(cityColours, head.cityColours, sizeof cityColours);

    SetTitle(MessageText(head.TitleMessage()));
    SetDescription(MessageText(head.TitleMessage() + 1));
    return true;
}

CScenarioInfo& GetScenarioInfo() {
    static CScenarioInfo info;
    return info;
}
