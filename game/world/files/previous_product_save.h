#pragma once
// The system save of the previous product, "svd_sys.sav", from which the
// registration imports officers: a 24-byte header (not used), then 100
// officer records of 148 bytes, of which these fields are read:
//
//   0  5 bytes  family name        36  birth year - 100
//   5  5 bytes  given name         37  war, 38 intelligence, 39 politics
//  10  5 bytes  style name         40  the fourth ability
//  15 11 bytes  fourth name        52  hidden values 93 (bits 4-7) and 94
//                                      (bits 0-3); bit 5 female
//                                  54  the personality's two answers
//                                      (bits 5-7 and bits 2-4)
//
// The file's folder is the one the settings name: the value
// "UnInstallString" of section "Morvane" (the previous product's uninstall
// command, or the folder itself).

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "game/world/records/person_data.h"

inline constexpr char kPreviousProductSaveName[] = "svd_sys.sav";
inline constexpr std::string_view kPreviousProductSection = "Morvane";
inline constexpr std::string_view kPreviousProductFolderKey = "UnInstallString";
inline constexpr size_t kPreviousProductHeaderSize = 24;
inline constexpr size_t kPreviousProductRecordSize = 148;
inline constexpr int kPreviousProductRecordCount = 100;
// The part of the file that is read: header and records.
inline constexpr size_t kPreviousProductReadSize =
    kPreviousProductHeaderSize + kPreviousProductRecordCount * kPreviousProductRecordSize;

// One officer record as stored. The names are terminated within the person
// record's fields: a stored name without its terminator is cut to the
// field, never on the lead byte of a double-byte character.
struct PreviousProductOfficer {
    char familyName[CPersonData::kShortNameSize] = {};
    char givenName[CPersonData::kShortNameSize] = {};
    char styleName[CPersonData::kShortNameSize] = {};
    char fourthName[CPersonData::kExtraNameSize] = {};
    uint8_t birthYear = 0;  // less 100
    uint8_t war = 0;
    uint8_t intelligence = 0;
    uint8_t politics = 0;
    uint8_t fourthAbility = 0;
    uint8_t hiddenValues = 0;
    uint8_t personality = 0;

    // A record is in use when it has a family and a given name.
    bool IsUsed() const { return familyName[0] != '\0' && givenName[0] != '\0'; }
    int GetBirthYear() const { return birthYear + 100; }
    int GetHiddenValue93() const { return hiddenValues >> 4; }
    int GetHiddenValue94() const { return hiddenValues & 0x0F; }
    bool IsFemale() const { return (hiddenValues & 0x20) != 0; }
    int GetPersonalityAnswerA() const { return personality >> 5; }
    int GetPersonalityAnswerB() const { return (personality >> 2) & 0x07; }
};

using PreviousProductOfficers = std::array<PreviousProductOfficer, kPreviousProductRecordCount>;

// The records of the file's first bytes; nullopt, with the reason on the
// diagnostics channel, when there are fewer than the header and 100
// records. Bytes after them are not looked at.
std::optional<PreviousProductOfficers> ParsePreviousProductSave(std::span<const uint8_t> bytes);
// The same from a file; nullopt, reported, when it cannot be read or is too
// short.
std::optional<PreviousProductOfficers> ReadPreviousProductSave(const std::filesystem::path& file);

// The previous product's folder from the settings value, in code page 950
// with '/' for '\\': a value with a '*' is a command whose text up to the
// last '/' before the first '*' is the folder; any other value is the
// folder itself. Empty for an empty value or a command with no folder
// before its '*'.
std::string PreviousProductFolderFromValue(std::string_view value);
// The save file in the folder the settings name (its name matched ignoring
// case); nullopt when the settings name no folder or the file is not
// there.
std::optional<std::filesystem::path> FindPreviousProductSave();
