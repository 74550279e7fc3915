/*
 * Chooses the language of the settings program from the locale variables and looks its texts up in
 * one table. ConfigLanguage answers one of four languages, and each string id has a row for all
 * four, so a known id paired with that answer finds its text. A new string needs four rows to keep
 * this true.
 */
#include "config/config_strings.h"

#include <cstdlib>
#include <string_view>

namespace {

struct StringRow {
    int id;
    int language;
    const char* text;
};

constexpr StringRow kStrings[] = {
    {kStringTitle, kLanguageChinese, "Keld的啟動環境設定"},
    {kStringTitle, kLanguageEnglish, "Keld"},
    {kStringTitle, kLanguageJapanese, "Keldの起動環境設定"},
    {kStringTitle, kLanguageKorean, "Keld 기동환경설정"},
    {kStringGameRunning, kLanguageChinese, "遊戲中無法進行變更"},
    {kStringGameRunning, kLanguageEnglish, "Can not change while playing game"},
    {kStringGameRunning, kLanguageJapanese, "ゲーム中は変更できません"},
    {kStringGameRunning, kLanguageKorean, "게임 중에는 변경할 수 없습니다．"},
    {kStringNotSaved, kLanguageChinese, "無法儲存設定："},
    {kStringNotSaved, kLanguageEnglish, "The settings could not be saved: "},
    {kStringNotSaved, kLanguageJapanese, "設定を保存できませんでした："},
    {kStringNotSaved, kLanguageKorean, "설정을 저장할 수 없습니다: "},
};

}  // namespace

int ConfigLanguage() {
    const char* locale = nullptr;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // An empty variable counts as unset: with LC_ALL set to "", LC_MESSAGES is tried next.
        if (value != nullptr && value[0] != '\0') {
            locale = value;
            break;
        }
    }
    const std::string_view text = locale != nullptr ? locale : "";
    // The language of "de_DE.UTF-8@euro" is "de".
    const std::string_view language = text.substr(0, text.find_first_of("_.@"));
    // "zh_TW.UTF-8" arrives here as "zh" and "C.UTF-8" as "C"; a name without a separator, such as
    // "ja", is kept whole.
    if (language.empty() || language == "C" || language == "POSIX" || language == "zh") {
        return kLanguageChinese;
    }
    if (language == "ja") {
        return kLanguageJapanese;
    }
    if (language == "ko") {
        return kLanguageKorean;
    }
    return kLanguageEnglish;
}

std::string ConfigString(int id, int language) {
    for (const StringRow& row : kStrings) {
        if (row.id == id && row.language == language) {
            return row.text;
        }
    }
    return {};
}
