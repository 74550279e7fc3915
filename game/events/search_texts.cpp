/*
 * Keeps the names recalled by the study and relic sites, each as game bytes beside readable UTF-8,
 * and joins them with the named texts of the header into one table. The join is done at compile
 * time. Callers receive spans over constant static arrays, so the views stay valid for the whole
 * run and nothing is copied.
 */
#include "game/events/search_texts.h"

#include <array>

namespace {

// The row is the site index, in the same order as the study places and names in search_places.cpp.
constexpr std::array<SearchText, 12> kStudySites = {{
    {"\xae\x5d\xaa\x5a", "孫武"},
    {"\xae\x5d\xc2\xc1", "孫臏"},
    {"\xb1\x69\xa8\x7d", "張良"},
    {"\xba\xde\xa5\xf2", "管仲"},
    {"\xb0\xd3\xbb\xdf", "商鞅"},
    {"\xbf\xbd\xa6\xf3", "蕭何"},
    {"\xa5\xd5\xb0\x5f", "白起"},
    {"\xb6\xb5\xa6\xd0", "項羽"},
    {"\xc1\xfa\xab\x48", "韓信"},
    {"\xbc\xd6\xbc\xdd", "樂毅"},
    {"\xb7\x47\xbb\xe1", "廉頗"},
    {"\xa7\x64\xb0\x5f", "吳起"},
}};

// Ordered by relic site index, matching kRelicSites in search_places.cpp.
constexpr std::array<SearchText, 16> kRelicSites = {{
    {"\xa7\xf5\xbc\x73", "李廣"},
    {"\xc0\x4e\xa5\x68\xaf\x66", "霍去病"},
    {"\xbd\xc3\xab\x43", "衛青"},
    {"\xa9\x50\xa8\xc8\xa4\xd2", "周亞夫"},
    {"\xa5\xd0\xb3\xe6", "田單"},
    {"\xa4\xfd\xe6\xf9", "王翦"},
    {"\xbb\x58\xab\xef", "蒙恬"},
    {"\xbb\xaf\xb0\xf8", "趙奢"},
    {"\xa4\x6c\xb2\xa3", "子產"},
    {"\xa5\xec\xa4\xa8", "伊尹"},
    {"\xa9\x50\xa4\xbd", "周公"},
    {"\xae\xcb\xc0\xa6", "晏嬰"},
    {"\xa7\xf5\xb4\xb5", "李斯"},
    {"\xb0\xad\xa8\xa6\xa4\x6c", "鬼谷子"},
    {"\xa7\x66\xa9\x7c", "呂尚"},
    {"\xad\x53\xc4\xf9", "范蠡"},
}};

// Kept by hand: a constant added to the header is left out of AllSearchTexts, and so of its check,
// until it is listed here. The array size follows by itself.
constexpr auto kNamedTexts = std::to_array<SearchText>({
    searchtext::kAgree,
    searchtext::kGiveUp,
    searchtext::kPromise,
    searchtext::kRefuse,
    searchtext::kBeheadMerchant,
    searchtext::kDrought,
    searchtext::kFlood,
    searchtext::kPoorHarvest,
    searchtext::kPlague,
    searchtext::kGiveFundsFormat,
    searchtext::kGiveFoodFormat,
    searchtext::kMerchant,
    searchtext::kOfficial,
    searchtext::kSettleByForce,
    searchtext::kSettleByWits,
    searchtext::kAskMore,
    searchtext::kAskMoney,
    searchtext::kSubdue,
    searchtext::kAppeaseFormat,
    searchtext::kArbitrateByForce,
    searchtext::kArbitrateInPeace,
    searchtext::kTiger,
    searchtext::kWhiteTiger,
    searchtext::kFierceTiger,
    searchtext::kSavageTiger,
    searchtext::kFight,
    searchtext::kFlee,
    searchtext::kAllow,
    searchtext::kSlay,
    searchtext::kSaltFields,
    searchtext::kTextiles,
    searchtext::kCarriage,
    searchtext::kOverseasTrade,
    searchtext::kHerding,
    searchtext::kIronMines,
    searchtext::kFarmland,
    searchtext::kOrchards,
});

// Built by a lambda called on the spot. The size is the sum of the three sources, so the 37 named
// texts are followed by study sites from index 37 and relic sites from 49, 65 in all. Writing past
// the end would fail to compile.
constexpr auto kAllTexts = [] {
    std::array<SearchText, kNamedTexts.size() + kStudySites.size() + kRelicSites.size()> all{};
    size_t at = 0;
    for (const SearchText& text : kNamedTexts) {
        all[at++] = text;
    }
    for (const SearchText& text : kStudySites) {
        all[at++] = text;
    }
    for (const SearchText& text : kRelicSites) {
        all[at++] = text;
    }
    return all;
}();

}  // namespace

std::span<const SearchText> StudySiteTexts() {
    return kStudySites;
}

std::span<const SearchText> RelicSiteTexts() {
    return kRelicSites;
}

std::span<const SearchText> AllSearchTexts() {
    return kAllTexts;
}
