#pragma once
// The lines veskwma writes to its report: code page 932 bytes, each ending in
// a line feed, with the UTF-8 form beside them. A failure's line is followed
// by the error line of its code.

#include <cstddef>
#include <iterator>

namespace veskwma {

struct ReportText {
    const char* cp932;
    const char* utf8;
};

enum class Text {
    kThreadInactive,
    kModeNotInitialized,
    kSoundOutputFailed,
    kFileNotFound,
    kRenderFailed,
    kDurationFailed,
    kSetPositionFailed,
    kRunFailed,
    kThreadCreateFailed,
};

inline constexpr ReportText kReportTexts[] = {
    {"\x83X\x83\x8c\x83"
     "b\x83h\x94\xf1\x83"
     "A\x83N\x83"
     "e\x83"
     "B\x83u(\x83R\x83}\x83\x93\x83h\x8e\xc0\x8ds)\n",
     "スレッド非アクティブ(コマンド実行)\n"},
    {"\x82v\x82l\x82`\x83\x82\x81[\x83h\x96\xa2\x8f\x89\x8a\xfa\x89\xbb(\x83X\x83\x8c\x83"
     "b\x83h)\n",
     "ＷＭＡモード未初期化(スレッド)\n"},
    {"\x82`\x82l\x83_\x83"
     "C\x83\x8c\x83N\x83g\x83T\x83"
     "E\x83\x93\x83h\x8e\xe6\x93\xbe\x8e\xb8\x94s(\x83t\x83"
     "B\x83\x8b\x83^\x81[\x83O\x83\x89\x83t\x8d\xec\x90\xac)\n",
     "ＡＭダイレクトサウンド取得失敗(フィルターグラフ作成)\n"},
    {"\x83t\x83@\x83"
     "C\x83\x8b(%s)\x82\xaa\x8c\xa9\x82\xc2\x82\xa9\x82\xe8\x82\xdc\x82\xb9\x82\xf1(\x83t\x83@\x83"
     "C\x83\x8b\x93o\x98^) \n",
     "ファイル(%s)が見つかりません(ファイル登録) \n"},
    {"\x83\x8c\x83\x93\x83_\x81[\x8e\xb8\x94s(\x83t\x83@\x83"
     "C\x83\x8b\x93o\x98^)\n",
     "レンダー失敗(ファイル登録)\n"},
    {"\x8d\xc4\x90\xb6\x8f\xee\x95\xf1\x90\xdd\x92\xe8\x8e\xb8\x94s(\x83t\x83@\x83"
     "C\x83\x8b\x93o\x98^)\n",
     "再生情報設定失敗(ファイル登録)\n"},
    {"\x88\xca\x92u\x90\xdd\x92\xe8\x8e\xb8\x94s(\x8d\xc4\x90\xb6)\n", "位置設定失敗(再生)\n"},
    {"\x8d\xc4\x90\xb6\x8e\xb8\x94s(\x8d\xc4\x90\xb6)\n", "再生失敗(再生)\n"},
    {"\x83X\x83\x8c\x83"
     "b\x83h\x8d\xec\x90\xac\x8e\xb8\x94s(\x8f\x80\x94\xf5)\n",
     "スレッド作成失敗(準備)\n"},
};

// One text for every name, in the same order.
static_assert(std::size(kReportTexts) == static_cast<size_t>(Text::kThreadCreateFailed) + 1);

inline const char* TextOf(Text text) {
    return kReportTexts[static_cast<size_t>(text)].cp932;
}

}  // namespace veskwma
