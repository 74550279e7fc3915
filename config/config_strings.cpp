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
};

}  // namespace

int ConfigLanguage() {
    const char* locale = nullptr;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && value[0] != '\0') {
            locale = value;
            break;
        }
    }
    const std::string_view text = locale != nullptr ? locale : "";
    if (text.starts_with("en")) {
        return kLanguageEnglish;
    }
    if (text.starts_with("ja")) {
        return kLanguageJapanese;
    }
    if (text.starts_with("ko")) {
        return kLanguageKorean;
    }
    return kLanguageChinese;
}

std::string ConfigString(int id, int language) {
    for (const StringRow& row : kStrings) {
        if (row.id == id && row.language == language) {
            return row.text;
        }
    }
    return {};
}
