#pragma once
// The code page 950 texts the player's search events carry themselves: the
// items of their choices, the calamities, parties, beasts and goods they
// name, and the sites that recall the ancients. Each has its bytes and,
// beside them, its UTF-8 form so that a reader can see what the bytes say (a
// test holds the two together). Texts the game already carries among its
// fixed texts (game/world/fixed_texts.h) are taken from there.

#include <span>

struct SearchText {
    const char* bytes;
    const char* utf8;
};

namespace searchtext {

inline constexpr SearchText kAgree{"\xc0\xb3\xa4\xb9", "應允"};
inline constexpr SearchText kGiveUp{"\xa9\xf1\xb1\xf3", "放棄"};
inline constexpr SearchText kPromise{"\xa4\xb9\xbf\xd5", "允諾"};
inline constexpr SearchText kRefuse{"\xa9\xda\xb5\xb4", "拒絕"};
inline constexpr SearchText kBeheadMerchant{"\xb3\x42\xb1\xd9\xb0\xd3\xa4\x48", "處斬商人"};
inline constexpr SearchText kDrought{"\xa7\xf2\xe8\xd9", "旱魃"};
inline constexpr SearchText kFlood{"\xac\x78\xa4\xf4", "洪水"};
inline constexpr SearchText kPoorHarvest{"\xba\x70\xa6\xac", "歉收"};
inline constexpr SearchText kPlague{"\xbd\x45\xac\xcc", "瘟疫"};
inline constexpr SearchText kGiveFundsFormat{"\xac\x49\xbb\x50\xaa\xf7\xbf\xfa\x25\x64",
                                             "施與金錢%d"};
inline constexpr SearchText kGiveFoodFormat{"\xac\x49\xbb\x50\xa7\x4c\xc2\xb3\x25\x64",
                                            "施與兵糧%d"};
inline constexpr SearchText kMerchant{"\xb0\xd3\xa4\x48", "商人"};
inline constexpr SearchText kOfficial{"\xa9\x78\xa6\x4f", "官吏"};
inline constexpr SearchText kSettleByForce{"\xaa\x5a\xa4\x4f\xb8\xd1\xa8\x4d", "武力解決"};
inline constexpr SearchText kSettleByWits{"\xb4\xbc\xa4\x4f\xb8\xd1\xa8\x4d", "智力解決"};
inline constexpr SearchText kAskMore{"\xad\x6e\xa8\x44\xb0\x6c\xa5\x5b", "要求追加"};
inline constexpr SearchText kAskMoney{"\xad\x6e\xa8\x44\xaa\xf7\xbf\xfa", "要求金錢"};
inline constexpr SearchText kSubdue{"\xb0\x51\xa5\xef", "討伐"};
inline constexpr SearchText kAppeaseFormat{"\xa5\x48\xaa\xf7\xbf\xfa\x25\x64\xc3\x68\xac\x58",
                                           "以金錢%d懷柔"};
inline constexpr SearchText kArbitrateByForce{"\xaa\x5a\xa4\x4f\xa5\xf2\xb5\xf4", "武力仲裁"};
inline constexpr SearchText kArbitrateInPeace{"\xa9\x4d\xa5\xad\xa5\xf2\xb5\xf4", "和平仲裁"};
inline constexpr SearchText kTiger{"\xaa\xea", "虎"};
inline constexpr SearchText kWhiteTiger{"\xa5\xd5\xaa\xea", "白虎"};
inline constexpr SearchText kFierceTiger{"\xa4\xbf\xaa\xea", "凶虎"};
inline constexpr SearchText kSavageTiger{"\xbc\xc9\xaa\xea", "暴虎"};
inline constexpr SearchText kFight{"\xbe\xd4\xb0\xab", "戰鬥"};
inline constexpr SearchText kFlee{"\xb0\x6b\xa8\xab", "逃走"};
inline constexpr SearchText kAllow{"\xae\x65\xb3\x5c", "容許"};
inline constexpr SearchText kSlay{"\xb1\xd9\xb1\xfe", "斬殺"};
inline constexpr SearchText kSaltFields{"\xc6\x51\xa5\xd0", "鹽田"};
inline constexpr SearchText kTextiles{"\xaf\xbc\xc2\xb4\xab\x7e", "紡織品"};
inline constexpr SearchText kCarriage{"\xac\x79\xb3\x71", "流通"};
inline constexpr SearchText kOverseasTrade{"\xb6\x54\xa9\xf6", "貿易"};
inline constexpr SearchText kHerding{"\xa9\xf1\xaa\xaa", "放牧"};
inline constexpr SearchText kIronMines{"\xc5\x4b\xc4\x71", "鐵礦"};
inline constexpr SearchText kFarmland{"\xb9\x41\xa6\x61", "農地"};
inline constexpr SearchText kOrchards{"\xaa\x47\xbe\xf0", "果樹"};

}  // namespace searchtext

// The twelve sites of the study journeys and the sixteen sites where a relic
// recalls its first owner: the names they recall, by site.
std::span<const SearchText> StudySiteTexts();
std::span<const SearchText> RelicSiteTexts();
// Every text above, for the check of bytes against their UTF-8 forms.
std::span<const SearchText> AllSearchTexts();
