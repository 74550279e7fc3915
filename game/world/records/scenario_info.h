#pragma once
// What the loaded scenario says about itself: its number and kind, its start
// date, the coalition counter, the city colours of the preview map, its title
// and description. One global record, cleared by ResetWorld and filled by
// the scenario loader.

#include <cstdint>
#include <string>

class CByteCursor;

// The fields of an 82-byte scenario head as its bytes hold them, read
// without storing anything (the screens that list scenarios or show their
// dates read heads of scenarios that are not loaded).
struct ScenarioHeadFields {
    static constexpr int kCityCount = 50;

    uint32_t scenarioWord = 0;
    uint32_t flagWords[4] = {};
    int number = 0;
    int kindWord = 0;
    int startDay = 0;
    int coalitionCounter = 0;
    int mapWidth = 0;
    int mapHeight = 0;
    uint8_t cityColours[kCityCount] = {};

    // The scenario kind (bits 8-11 of the kind word) and the byte below it.
    int Kind() const { return (kindWord >> 8) & 0x0F; }
    int KindByte() const { return kindWord & 0xFF; }
    // The message of the scenario's title; its description is the next.
    int TitleMessage() const;
};

// Reads the head's fields from the cursor; false, with the cursor failed,
// when the head is short.
[[nodiscard]] bool ReadScenarioHeadFields(CByteCursor& cursor, ScenarioHeadFields& head);

class CScenarioInfo {
public:
    static constexpr int kCityCount = 50;
    static constexpr size_t kTitleSize = 32;
    static constexpr size_t kDescriptionSize = 416;
    // The scenario kind of tutorials.
    static constexpr int kKindTutorial = 2;

    CScenarioInfo() { Clear(); }
    virtual ~CScenarioInfo() = default;

    int GetStartYear() const;
    int GetStartMonth() const;
    // counter = max(counter - n, 0); returns it.
    int LowerCoalitionCounter(int n);
    // The colour byte of city 0..49 (255 reads as -1); -1 outside.
    int GetCityColour(int city) const;
    // The title becomes the text, cut to fit its 32-byte field with its
    // terminating zero (never in the middle of a character).
    void SetTitle(const std::string& text);
    void SetDescription(const std::string& text);
    std::string GetTitle() const;
    std::string GetDescription() const;
    // Every number 0, city colours 255, title and description zero.
    void Clear();
    // Reads the 82-byte scenario head: fills this record, the game state's
    // flags and current day, and the map size; takes the title and the
    // description from the message archive. False, changing nothing, when
    // the head is short (the cursor is then failed), or its map has no
    // width or height or more squares than the square table holds.
    [[nodiscard]] bool LoadScenarioHead(CByteCursor& cursor);

    uint32_t scenarioWord = 0;
    int32_t scenarioNumber = 0;
    int32_t scenarioKind = 0;
    int32_t scenarioByte = 0;
    int32_t startDay = 0;
    int32_t coalitionCounter = 0;
    uint8_t cityColours[kCityCount] = {};
    char title[kTitleSize] = {};
    char description[kDescriptionSize] = {};
};

// The one scenario information record of the program.
CScenarioInfo& GetScenarioInfo();
