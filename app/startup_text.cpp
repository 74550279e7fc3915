/*
 * Holds the fixed texts of the start screens as code page 950 bytes and hands them out by number,
 * and also builds the date line of a scenario. Some literals are cut in two because a hex escape
 * takes in every hex digit that follows: "\xa6" and "b" must stay apart, or the letter would be
 * read as part of the byte. Several entries are printf patterns and are returned unfilled.
 */
#include "app/startup_text.h"

#include <array>

#include "app/front_end_looks.h"

namespace {

// Code page 950 bytes; each line shows the text it holds.
constexpr std::array<const char*, kStartupTextCount> kTexts = {
    "\xbf\xef\xbe\xdc\xbc@\xa5\xbb",          // 0: 選擇劇本
    "%d\xa6~\xa1@%s",                         // 1: %d年　%s
    "\xb6\xd5\xa4O\xbc\xc6%2d/%d",            // 2: 勢力數%2d/%d
    "\xb5n\xb3\xf5\xaaZ\xb1N\xbc\xc6%4d/%d",  // 3: 登場武將數%4d/%d
    "%3d/%3d",                                // 4: %3d/%3d
    "\xa9\xd2\xa6"
    "b",                   // 5: 所在
    "\xa5h\xb0\xa3",       // 6: 去除
    "\xa9\xd2\xab\xf9%d",  // 7: 所持%d
    "\xae"
    "e\xbb\xaa",                     // 8: 容貌
    "\xac\xdb\xa9\xca",              // 9: 相性
    "\xa8\xfa\xae\xf8",              // 10: 取消
    "\xc5\xdc\xa7\xf3",              // 11: 變更
    "\xb3\xd0\xa7@\xb7s\xaaZ\xb1N",  // 12: 創作新武將
    " ",                             // 13:
    "\xa4H\xa6W",                    // 14: 人名
    "\xabH\xa9\xc0",                 // 15: 信念
    "\xa9\xca\xae\xe6",              // 16: 性格
    "\xa6"
    "C\xb6\xc7",                      // 17: 列傳
    "\xa2\xb0\xa2\xb7\xa2\xb3\xa6~",  // 18: １８４年
    "\xa2\xb1\xa2\xaf\xa2\xaf\xa6~",  // 19: ２００年
    "\xa2\xb1\xa2\xb0\xa2\xb8\xa6~",  // 20: ２１９年
    "\xa2\xb1\xa2\xb2\xa2\xb3\xa6~",  // 21: ２３４年
    "\xa2\xb1\xa2\xb5\xa2\xb2\xa6~",  // 22: ２６３年
    "\xa6\xba\xa4`",                  // 23: 死亡
    "\xa8S\xa6\xb3\xb7s\xaaZ\xb1N\xb8\xea\xae\xc6\xaa\xba\xaa\xc5\xb6\xa1\xa1"
    "C",                                                  // 24: 沒有新武將資料的空間。
    "\xb1z\xafu\xaa\xba\xadn\xa7R\xb0\xa3\xb6\xdc\xa1H",  // 25: 您真的要刪除嗎？
    "\xb1z\xadn\xb8\xf5\xb9L\xaa\xec\xa9l\xb3]\xa9w\xb6\xdc\xa1H",  // 26: 您要跳過初始設定嗎？
    "\xa6\xb9\xaa\xa9\xa5\xbb\xa4\xa3\xb4\xa3\xa8\xd1\xb3o\xb6\xb5\xa5\x5c\xaf\xe0\xa1"
    "C",  // 27: 此版本不提供這項功能。
    "\xa9|\xa5\xbc\xc6[\xac\xdd\xa8\xc6\xa5\xf3\xa1"
    "C",  // 28: 尚未觀看事件。
    "\xadn\xa5H\xb8\xd3\xa7g\xa5"
    "D\xc0\xcb\xb5\xf8\xb5\xb2\xa7\xc0\xb6\xdc\xa1H",  // 29: 要以該君主檢視結尾嗎？
    "\xa4U\xa4@\xa6\xb1",                              // 30: 下一曲
    "\xb0\xb1\xa4\xee",                                // 31: 停止
    "\xb8\xfc\xa4J",                                   // 32: 載入
    "\xc0x\xa6s",                                      // 33: 儲存
    "%2d:\xa5\xbc\xa8\xcf\xa5\xce",                    // 34: %2d:未使用
    "\xa4@\xaf\xeb",                                   // 35: 一般
    "if",                                              // 36: if
    "\xa8\xc6\xa5\xf3\xbf\xfd",                        // 37: 事件錄
    "\xa4H\xb9"
    "C\xc0\xb8",              // 38: 人遊戲
    "\xa4\xd1\xa9R\xaa\xcc",  // 39: 天命者
    "\xc0s",                  // 40: 龍
    "\xb5\xbe",               // 41: 翔
    "\xb6\xb3\xb9"
    "C\xab\xc8",                   // 42: 雲遊客
    "\xbb\xf1",                    // 43: 鳳
    "\xbbR",                       // 44: 舞
    "\xad\xb8",                    // 45: 飛
    "\xb7\xb3",                    // 46: 歲
    "\xb3\xc6\xb5\xf9",            // 47: 備註
    "\xbc@\xa5\xbb",               // 48: 劇本
    "\xb0l\xa5[",                  // 49: 追加
    "\xa1\xe3",                    // 50: ～
    "\xb7s\xb6\xd5\xa4O%s",        // 51: 新勢力%s
    "\xbf\xe9\xa4J\xb6\xc7\xb0O",  // 52: 輸入傳記
    "\xa7@\xa6\xa8",               // 53: 作成
};

}  // namespace

// The view refers to a string literal, so it stays valid for the whole run and its data ends in a
// zero byte. Callers that fill a pattern must match its arguments: text 4, for instance, takes two
// integers.
std::string_view StartupText(int index) {
    // Any number outside the table gives an empty view. Inside it every slot needs a text, because
    // a slot left without one would be a null pointer and could not become a view. Raising
    // kStartupTextCount therefore means adding an entry as well.
    if (index < 0 || index >= kStartupTextCount) {
        return {};
    }
    return kTexts[static_cast<std::size_t>(index)];
}

std::string ScenarioDateLine(int year, int month, std::string_view name) {
    // The numbers are written without padding, so year 200 and month 1 give "200", the year sign,
    // "1", the month sign and a space. That space remains even when the name is empty.
    std::string line = std::to_string(year) + kYear + std::to_string(month) + kMonth + " ";
    // The name's bytes are appended unchanged, with no conversion, so they must already be in the
    // encoding of the rest of the line.
    line += name;
    return line;
}
