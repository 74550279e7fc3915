#pragma once
// The settings program's texts in the running language, as UTF-8. The
// language follows the locale: Traditional Chinese (1028), Japanese (1041)
// and Korean (1042); anything else is English (1033).

#include <string>

inline constexpr int kLanguageChinese = 1028;
inline constexpr int kLanguageEnglish = 1033;
inline constexpr int kLanguageJapanese = 1041;
inline constexpr int kLanguageKorean = 1042;

// The window title.
inline constexpr int kStringTitle = 1;
// The refusal while the game runs.
inline constexpr int kStringGameRunning = 3;

// The language of the locale in LC_ALL, else LC_MESSAGES, else LANG.
int ConfigLanguage();
// The text of string `id` in `language`; empty when the table has none.
std::string ConfigString(int id, int language);
