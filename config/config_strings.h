#pragma once
// The settings program's texts in the running language, as UTF-8. The
// language follows the locale where it names one the table has: Japanese
// (1041), Korean (1042) and English (1033). A Chinese locale, the C or POSIX
// locale and no locale at all get the game's own language, Traditional
// Chinese (1028), the language of the game's texts and of the boxes'
// buttons; a locale of any other language gets English, which more of its
// speakers read than Chinese.

#include <string>

inline constexpr int kLanguageChinese = 1028;
inline constexpr int kLanguageEnglish = 1033;
inline constexpr int kLanguageJapanese = 1041;
inline constexpr int kLanguageKorean = 1042;

// The window title.
inline constexpr int kStringTitle = 1;
// The refusal while the game runs.
inline constexpr int kStringGameRunning = 3;
// What comes before the reason when the settings cannot be written.
inline constexpr int kStringNotSaved = 11;

// The language of the locale in LC_ALL, else LC_MESSAGES, else LANG.
int ConfigLanguage();
// The text of string `id` in `language`; empty when the table has none.
std::string ConfigString(int id, int language);
