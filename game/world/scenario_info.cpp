/*
 * Keeps the data of the current scenario in one shared record and fills it from the head of a
 * scenario. LoadScenarioHead reads and checks the whole head first, then spreads it over this
 * record, the game state and the map size. The title and description don't come from the head:
 * they are looked up by message number, which needs the scenario's number and kind to be stored
 * already.
 */
#include "game/world/scenario_info.h"

#include <cstring>

#include "Library/KelCalc/KelCalc.h"
#include "game/storage/byte_cursor.h"
#include "game/world/game_data.h"
#include "game/world/game_state.h"
#include "game/world/geometry.h"
#include "game/world/square_data.h"
#include "platform/codepage950.h"

namespace {

// Copies a text into a zero-padded field, cut so that the terminating zero
// fits and no character is cut in two.
void CopyIntoField(char* field, size_t size, const std::string& text) {
    std::memset(field, 0, size);
    // One byte is held back for the terminating zero, so size must be at least 1.
    const std::string_view cut = platform::CutAtByteLimit(text, size - 1);
    std::memcpy(field, cut.data(), cut.size());
}

std::string FieldText(const char* field, size_t size) {
    // The bounded length keeps the read inside the field even if no zero ends it.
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
    // A stored 255 means no colour and gives the same -1 as a city number out of range.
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
    // Filled with 255 rather than 0, since 0 would read back as colour 0.
    std::memset(cityColours, 255, sizeof cityColours);
    std::memset(title, 0, sizeof title);
    std::memset(description, 0, sizeof description);
}

bool CScenarioInfo::LoadScenarioHead(CByteCursor& cursor) {
    // The head is read whole before anything is stored, so that a short
    // head changes nothing.
    CByteCursor c = cursor;
    const uint32_t word = ReadU32(c);
    uint32_t flagWords[4];
    for (uint32_t& f : flagWords) {
        f = ReadU32(c);
    }
    const uint16_t number = ReadU16(c);
    const uint16_t kindWord = ReadU16(c);
    const uint16_t start = ReadU16(c);
    const uint16_t coalition = ReadU16(c);
    const uint16_t width = ReadU16(c);
    const uint16_t height = ReadU16(c);
    uint8_t colours[kCityCount];
    ReadBytes(c, colours, sizeof colours);
    // The caller's cursor moves on even when the head is refused below.
    cursor = c;
    if (!c.Ok()) {
        return false;
    }
    // Checked before the first store, so a refused size leaves the scenario and the game state
    // untouched.
    if (!MapSizeFits(width, height)) {
        return false;
    }

    CGameState& state = GetGameState();
    scenarioWord = word;
    for (int i = 0; i < 4; ++i) {
        state.SetFlagWord(i, flagWords[i]);
    }
    scenarioNumber = number;
    scenarioByte = kindWord & 0xFF;
    // A kind word of 0x1234 gives byte 0x34 and kind 2; the top four bits are dropped.
    scenarioKind = (kindWord >> 8) & 0x0F;
    startDay = start;
    state.currentDay = start;
    coalitionCounter = coalition;
    SetMapSize(width, height);
    std::memcpy(cityColours, colours, sizeof cityColours);

    // Each scenario has two message numbers in a row, title then description: scenario 3 uses 6
    // and 7, or 66 and 67 as a tutorial.
    const int base = scenarioKind == kKindTutorial ? 2 * scenarioNumber + 60 : 2 * scenarioNumber;
    SetTitle(MessageText(base));
    SetDescription(MessageText(base + 1));
    return true;
}

CScenarioInfo& GetScenarioInfo() {
    static CScenarioInfo info;
    return info;
}
