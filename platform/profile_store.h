#pragma once
// The program's settings store, standing in for the registry profile: one
// INI file ($XDG_CONFIG_HOME/Keld/Keld.ini) shared by the game and the
// settings program. Values are read from the file when asked for and each
// write replaces the whole file atomically (a temporary file renamed into
// place), so a failed write leaves the old file as it was. Writers take a
// lock (the file "<file>.lock" beside it) from their read to their rename, so
// two programs writing different keys never lose each other's. Section and key
// names ignore ASCII case, as registry names do; lines the store does not
// know (other sections, other keys, comments) are kept as they stand.
//
// Strings are bytes (code page 950 text stays code page 950). A value keeps
// its inner spaces but not spaces at either end, and cannot hold a line break.

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace platform {

// The section the game's options live in.
inline constexpr std::string_view kConfigsSection = "Configs";

// One key and its value, for reading or writing several keys at once.
struct ProfileInt {
    std::string_view key;
    int value;
};

class ProfileStore {
public:
    explicit ProfileStore(std::filesystem::path file) : file_(std::move(file)) {}

    // <config>/Keld/Keld.ini; nullopt when there is no config folder.
    static std::optional<std::filesystem::path> DefaultFile();

    const std::filesystem::path& file() const { return file_; }

    // The stored value, or `fallback` when the file, the section or the key
    // is missing, the value is not a whole number in the int range, or the
    // file cannot be read. Only the last case is an error: `error` (when
    // given) then receives the reason and is left alone otherwise.
    int GetInt(std::string_view section, std::string_view key, int fallback,
               std::string* error = nullptr) const;
    std::string GetString(std::string_view section, std::string_view key, std::string_view fallback,
                          std::string* error = nullptr) const;
    // Several values of one section from one reading of the file: each
    // value given is the fallback of its key, replaced by the stored one as
    // GetInt would. False (with the reason in `error`) when the file cannot
    // be read; the values are then unchanged.
    [[nodiscard]] bool GetInts(std::string_view section, std::span<ProfileInt> values,
                               std::string* error = nullptr) const;

    // Sets one value, creating the file, its folder and the section as
    // needed. False (with the reason in `error`) when the existing file
    // cannot be read, the name or value cannot be stored in an INI line, or
    // the new file cannot be written; the old file is then unchanged.
    [[nodiscard]] bool WriteInt(std::string_view section, std::string_view key, int value,
                                std::string* error = nullptr);
    [[nodiscard]] bool WriteString(std::string_view section, std::string_view key,
                                   std::string_view value, std::string* error = nullptr);
    // Sets several values of one section in one replacement of the file:
    // all of them are stored or, on failure, none.
    [[nodiscard]] bool WriteInts(std::string_view section, std::span<const ProfileInt> values,
                                 std::string* error = nullptr);

private:
    std::filesystem::path file_;
};

}  // namespace platform
