#pragma once
// What the map screen hands the zoom-in battle scene: the parameter block
// it fills from the attacker, the defender and the tactic's outcome, and
// the animation records that follow the zoom-in record, which the scene
// walks through in order (notify records start its phases, message records
// are shown as narration in front of it).

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

class CSquareData;

// The records that follow the zoom-in record, up to and including the
// first notify record with code 18. The map's zoom-in record implements it
// over its list; the scene only reads it and shows its messages.
class IZoomInRecordList {
public:
    static constexpr int kMessageRecord = 0;
    static constexpr int kNotifyRecord = 10;

    virtual ~IZoomInRecordList() = default;
    virtual int GetCount() const = 0;
    // 0 a message, 10 a notify record, any other value another record.
    virtual int GetRecordType(int index) const = 0;
    // The code of a notify record.
    virtual int GetNotifyCode(int index) const = 0;
    // Shows a message record as a modal narration window in front of the
    // scene, with the map's message-list mode switched off around it.
    virtual void ShowMessage(int index) = 0;
};

inline constexpr int kZoomInNameSize = 32;
inline constexpr int kZoomInOfficerMax = 5;

struct ZoomInSceneParams {
    // Bits of the flag word.
    static constexpr std::int32_t kAdjacent = 1 << 0;
    static constexpr std::int32_t kSuccess = 1 << 1;
    static constexpr std::int32_t kEffect = 1 << 2;
    static constexpr std::int32_t kWounded = 1 << 3;

    std::int32_t sceneKind = -1;  // 0..15
    // Set just before the scene runs; not owned.
    IZoomInRecordList* records = nullptr;
    const CSquareData* attackerSquare = nullptr;
    const CSquareData* defenderSquare = nullptr;
    // The building class of a garrison (0 city, 1 port, 2 gate, 3 camp, 4
    // fort, 5 arrow tower, 6 fortress, ...); -1 for a field unit.
    std::int32_t attackerBuildingClass = -1;
    std::int32_t defenderBuildingClass = -1;
    std::int32_t attackerFigureKind = -1;  // 0..16
    std::int32_t defenderFigureKind = -1;  // 17..22
    std::int32_t strength = 0;             // picks the number of hits
    std::int32_t casualties = 0;           // the counter's number
    std::int32_t officerCount = 0;
    std::int32_t forceFlag = 0;  // 50: none
    std::array<std::int32_t, kZoomInOfficerMax> nameLetters{-1, -1, -1, -1, -1};
    // Zero-terminated code page 950 texts.
    std::array<char, kZoomInNameSize> attackerForceName{};
    std::array<char, kZoomInNameSize> defenderForceName{};
    std::array<char, kZoomInNameSize> attackerUnitName{};
    std::array<char, kZoomInNameSize> defenderUnitName{};
    std::int32_t flags = 0;
};

// The text of a name field: the bytes up to its terminator, at most the
// field's 32 when a writer left none.
std::string_view ZoomInNameOf(const std::array<char, kZoomInNameSize>& field);
// |name| followed by |suffix|, in a 32-byte field: cut where it would not
// fit, never inside a two-byte character, and always terminated.
std::array<char, kZoomInNameSize> MakeZoomInNameText(std::string_view name,
                                                     std::string_view suffix);
