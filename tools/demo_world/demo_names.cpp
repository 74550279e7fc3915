/*
 * Builds two maps from message id to UTF-8 text for the demo archive: the names and descriptions
 * of the reference records, and the column labels of their parameter codes. The constant tables
 * come first; DemoNameTexts then composes names from word lists by record number, and
 * DemoLabelTexts lays runs of labels over a base id for each record kind. Ids are a base plus a
 * stride times the record number, or a base plus a parameter code, so the bases and strides must
 * agree or one group overwrites another. Both functions fill a fresh map, share nothing but the
 * constants and may be called in either order.
 */
#include "tools/demo_world/demo_names.h"

#include <array>
#include <span>

#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/fixed_building_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/heihou_data.h"
#include "game/world/records/item_data.h"
#include "game/world/records/jinkei_data.h"
#include "game/world/records/kanshaku_data.h"
#include "game/world/records/kokugou_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/registered_item_texts.h"
#include "game/world/records/shakui_data.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"
#include "tools/demo_world/demo_reference_tables.h"

namespace demo {
namespace {

// The name messages of the reference records: first message, stride.
constexpr int kAreaNames = 72;
// The blocks are packed tightly: 15 areas with two messages each fill 72..101, so the regional
// buildings start at 102, and their 200 pairs end at 501, just before the labels at 502. A larger
// stride or count would run into the next block.
constexpr int kBuildingNames = 102;
// The 136 building label codes, 0..135 from 502, end at 637, so the terrains start right behind
// them. They take one message each.
constexpr int kTerrainNames = 638;
// Two messages for each of the 50 cities fill 655..754, and the city labels follow at 755.
constexpr int kCityNames = 655;
constexpr int kFixedBuildingNames = 891;
// Three messages a tactic: the name, the name with its category in front, and a description. The
// force labels end just below, at 964 + 186 = 1150.
constexpr int kTacticNames = 1151;
constexpr int kItemNames = 1324;
constexpr int kOfficialRankNames = 1584;
constexpr int kNobleRankNames = 4995;
constexpr int kStateTitleNames = 5245;
// Three messages a formation, as for the tactics: short name, long name and description.
constexpr int kFormationNames = 5293;
constexpr int kBuildingRecords = 200;
// Fifty is also the number of different names CityName can make, so a larger count would give two
// cities the same name.
constexpr int kCityRecords = 50;
// Sizes the two runs of labels counted by force, relations and loyalties. Each has a gap of
// exactly 50 codes in its label table, so a larger count would overwrite the labels behind it.
constexpr int kForceRecords = 50;
// The building and city label tables.
constexpr int kBuildingLabels = 502;
constexpr int kCityLabels = 755;
constexpr int kForceLabels = 964;
constexpr int kPersonLabels = 4810;
constexpr int kUnitLabels = 5164;

// Names fit the records' name fields: two characters for areas, tactics,
// formations and state titles, three for buildings, terrains and official
// ranks, four for noble ranks.
constexpr std::array<const char*, kAreaCount> kAreas = {"北原", "東海", "西嶺", "南林", "中州",
                                                        "河間", "江陵", "山陰", "湖東", "雲中",
                                                        "遼野", "淮上", "渭水", "隴右", "－－"};
// The position is the terrain number, the same index that kTerrainValues in the reference tables
// uses, so the two lists must keep one order. In this and the other tables sized by a record
// count, an entry too many does not compile, but one too few leaves a null pointer that must not
// be turned into a string.
constexpr std::array<const char*, kChikeiCount> kTerrains = {
    "森林", "山林", "荒地", "草原", "道路", "農地", "濕地", "丘陵", "沙地",
    "岩地", "河川", "橋",   "淺瀨", "岩山", "海",   "深水", "城壁"};
// The building types in their order: the city, the port, the four passes,
// then the field works, each obstacle in its two forms, the stone sentinels last.
constexpr std::array<const char*, kFixedBuildingCount> kFixedBuildings = {
    "都市", "港",   "關",   "關",   "關",   "關",   "陣",   "砦",  "箭樓",
    "城塞", "柵欄", "柵欄", "土砂", "土砂", "土壘", "土壘", "石兵"};
// The position is the tactic number. DemoTacticCategory derives the category from that number, so
// moving an entry also changes the category in its long name and description.
constexpr std::array<const char*, kHeihouCount> kTactics = {
    "突擊", "突破", "突進", "齊射", "亂射", "火矢", "連弩", "衝車", "井闌", "投石", "落石",
    "火計", "混亂", "偽報", "同討", "鼓舞", "罵聲", "伏兵", "奇襲", "築城", "石兵", "水攻",
    "挑撥", "沈著", "治療", "妖術", "幻術", "落雷", "天變", "掃蕩", "勇猛", "堅守", "強行",
    "急襲", "連環", "回復", "激勵", "先登", "背水", "迎擊", "反計"};
constexpr std::array<const char*, kJinkeiCount> kFormations = {
    "魚鱗", "鶴翼", "鋒矢", "長蛇", "方圓", "雁行", "衡軛", "偃月", "車懸", "錐形",
    "箕形", "玄襄", "八卦", "五行", "函形", "雲形", "蛇盤", "虎韜", "龍韜", "豹韜",
    "連舟", "舟陣", "艨艟", "鬥艦", "散開", "密集", "待機", "無陣"};
// From the highest rank down: the reference tables give the first entry the largest order value,
// 20000 + 5000 * 8 = 60000, and the last one 20000.
constexpr std::array<const char*, kKanshakuCount> kOfficialRanks = {
    "大將軍", "驃騎將", "車騎將", "衛將軍", "前將軍", "後將軍", "左將軍", "右將軍", "雜號將"};
constexpr std::array<const char*, kKokugouCount> kStateTitles = {
    "燕", "趙", "魏", "韓", "齊", "楚", "秦", "吳", "越", "蜀",
    "漢", "晉", "周", "宋", "梁", "陳", "衛", "魯", "鄭", "涼"};
// Items take their kind by number modulo the size of this table, so adding a kind renames most
// items and changes their descriptions with them.
constexpr std::array<const char*, 13> kItemKinds = {"名馬", "寶劍", "兵書", "政書", "史書",
                                                    "經書", "論文", "地圖", "醫書", "奇書",
                                                    "玉璽", "寶物", "飾品"};
// Each tier covers eleven consecutive noble ranks. Seven tiers make 77 numbers, the last of which
// is named as no rank, so the lowest tier has ten.
constexpr std::array<const char*, 7> kNobleTiers = {"王", "公", "侯", "伯", "子", "男", "卿"};
constexpr std::array<const char*, 10> kDigits = {"〇", "一", "二", "三", "四",
                                                 "五", "六", "七", "八", "九"};
// The first character changes with every city and the second with every ten, which gives 10 * 5 =
// 50 pairs.
constexpr std::array<const char*, 10> kCityFirst = {"長", "安", "洛", "平", "永",
                                                    "定", "臨", "新", "武", "宣"};
constexpr std::array<const char*, 5> kCitySecond = {"陽", "城", "州", "原", "寧"};
// Twenty first characters and ten second ones give 200 pairs, exactly one for each regional
// building.
constexpr std::array<const char*, 20> kSiteFirst = {"白", "黑", "青", "赤", "金", "石", "鐵",
                                                    "雲", "風", "雪", "松", "柳", "桃", "竹",
                                                    "梅", "鹿", "虎", "龍", "鳳", "馬"};
constexpr std::array<const char*, 10> kSiteSecond = {"山", "水", "河", "谷", "嶺",
                                                     "峽", "口", "渡", "坡", "橋"};
// Indexed by what DemoTacticCategory returns, 0 to 8, so there must be nine entries in that order.
// The person labels use the same list and cut each name in half, which needs names of two
// characters.
constexpr std::array<const char*, 9> kTacticCategories = {"步兵", "騎兵", "弓騎", "弩兵", "水軍",
                                                          "攻城", "智略", "謀略", "策略"};

// A number in Chinese numerals (below one hundred).
std::string Numeral(int n) {
    // Zero is written as a digit only here; in larger numbers a zero unit is left out. A negative
    // number would index outside the table.
    if (n < 10) {
        return kDigits[static_cast<size_t>(n)];
    }
    // Ten to nineteen take no leading digit: 14 gives "十四", while 35 gives "三十五" and 20 gives
    // "二十". From 100 on, n / 10 would run past the ten digits, so callers reduce their number
    // first.
    std::string text = n >= 20 ? std::string(kDigits[static_cast<size_t>(n / 10)]) : "";
    text += "十";
    if (n % 10 != 0) {
        text += kDigits[static_cast<size_t>(n % 10)];
    }
    return text;
}

// City 13 takes first character 3 and second character 13 / 10 = 1, giving "平城". The second index
// wraps after five, so city 50 would be named like city 0.
std::string CityName(int n) {
    return std::string(kCityFirst[static_cast<size_t>(n % 10)]) +
           kCitySecond[static_cast<size_t>(n / 10 % 5)];
}

// A run of parameter codes sharing one label.
struct LabelRun {
    int first;
    // Inclusive, so a single code has first equal to last.
    int last;
    const char* label;
};

// The codes whose labels name the tactics of a tactic set, or the
// formations a tactic suits: first code, count.
struct NamedRun {
    // A code relative to the label base, like those in LabelRun, not a message id.
    int first;
    int count;
};

// Writes one message for each code of each run. With base 502 the run {11, 12} sets messages 513
// and 514 to the same label. An id that is already present is overwritten silently, so runs under
// one base must not overlap.
void AddLabels(std::map<int, std::string>& texts, int base, std::span<const LabelRun> runs) {
    for (const LabelRun& run : runs) {
        for (int code = run.first; code <= run.last; ++code) {
            texts[base + code] = run.label;
        }
    }
}

// Gives consecutive codes the names of a table, one each, where AddLabels repeats one label. It
// stops at the shorter of the run's count and the table, so a count that is too large leaves codes
// without text instead of reading past the names.
template <size_t N>
void AddNamed(std::map<int, std::string>& texts, int base, NamedRun run,
              const std::array<const char*, N>& names) {
    for (int k = 0; k < run.count && k < static_cast<int>(N); ++k) {
        texts[base + run.first + k] = names[static_cast<size_t>(k)];
    }
}

// Regional buildings and cities share their codes.
constexpr LabelRun kBuildingRuns[] = {
    {0, 0, "名稱"},         {1, 1, "勢力"},       {2, 2, "兵數"},     {3, 3, "預備兵"},
    {4, 4, "狀態"},         {5, 5, "士氣"},       {6, 6, "軍團"},     {7, 7, "守將"},
    {8, 8, "武將"},         {9, 9, "俘虜"},       {10, 10, "名稱"},   {11, 12, "種類"},
    {13, 13, "名稱"},       {14, 14, "別名"},     {15, 15, "名稱"},   {16, 17, "商人"},
    {18, 19, "地域"},       {20, 20, "配置一"},   {21, 21, "配置二"}, {22, 22, "軍團"},
    {23, 24, "勢力"},       {25, 25, "軍團"},     {26, 27, "都市"},   {28, 28, "總兵數"},
    {29, 29, "兵數"},       {30, 30, "預備兵"},   {31, 31, "人口"},   {32, 32, "民眾"},
    {33, 33, "兵源"},       {34, 34, "武將"},     {35, 35, "俘虜"},   {36, 36, "在野"},
    {37, 37, "軍團長"},     {38, 38, "守將"},     {39, 39, "軍團長"}, {40, 40, "守將"},
    {41, 41, "統率"},       {42, 42, "智力"},     {43, 43, "戰力"},   {44, 44, "狀態"},
    {45, 45, "士氣"},       {46, 46, "備考"},     {47, 47, "命令"},   {48, 48, "目標"},
    {49, 49, "應戰"},       {50, 50, "治安"},     {51, 51, "商業"},   {52, 52, "商上限"},
    {53, 53, "農業"},       {54, 54, "農上限"},   {55, 55, "耐久"},   {56, 56, "耐上限"},
    {98, 98, "兵法"},       {99, 99, "鄰接"},     {100, 100, "名稱"}, {101, 101, "備考"},
    {102, 102, "攻擊"},     {103, 103, "防禦"},   {104, 104, "收入"}, {105, 105, "收穫"},
    {106, 106, "資金"},     {107, 107, "兵糧"},   {108, 109, "名稱"}, {110, 110, "勢力"},
    {111, 111, "軍團"},     {112, 112, "軍團長"}, {113, 113, "守將"}, {114, 114, "地域"},
    {115, 115, "日數"},     {116, 116, "別名"},   {117, 118, "名稱"}, {119, 119, "日數"},
    {120, 120, "增加兵役"}, {121, 121, "關係"},   {122, 122, "要人"}, {123, 123, "前線"},
    {124, 124, "修行"},     {125, 125, "編號"},   {126, 126, "附近"}, {127, 127, "前線"},
    {128, 128, "附屬"},     {129, 129, "部隊"},   {130, 130, "交戰"}, {131, 131, "被攻"},
    {132, 132, "兵法"},     {133, 133, "特性"},   {134, 134, "方針"}, {135, 135, "數量"},
};
// Fills the gap kBuildingRuns leaves between codes 56 and 98: 57 + 41 tactics = 98. A further
// tactic would overwrite the label at 98 unless the codes behind it moved as well.
constexpr NamedRun kBuildingTactics = {57, kHeihouCount};

constexpr LabelRun kFixedBuildingRuns[] = {
    {0, 1, "名稱"},   {2, 2, "等級"},   {3, 3, "費用"},   {4, 4, "耐久"},   {5, 5, "係數"},
    {6, 6, "寬"},     {7, 7, "高"},     {8, 8, "參數一"}, {9, 9, "練兵"},   {10, 10, "兵法"},
    {52, 52, "備考"}, {53, 53, "方向"}, {54, 54, "兵法"}, {55, 55, "特殊"},
};
// Codes 11 to 51, the gap in the runs above.
constexpr NamedRun kFixedBuildingTactics = {11, kHeihouCount};

// Two gaps are left on purpose: 31..71 for the tactic names and 80..129 for the relations toward
// each force, which DemoLabelTexts fills in.
constexpr LabelRun kForceRuns[] = {
    {0, 0, "編號"},       {1, 1, "本家"},     {2, 2, "君主"},       {3, 3, "勢力"},
    {4, 4, "軍團長"},     {5, 6, "國號"},     {7, 9, "君主"},       {10, 10, "軍師"},
    {11, 11, "基準"},     {12, 12, "信望"},   {13, 14, "官職"},     {15, 15, "資金"},
    {16, 16, "收支"},     {17, 17, "兵糧"},   {18, 18, "糧收支"},   {19, 19, "資金"},
    {20, 20, "收支"},     {21, 21, "兵糧"},   {22, 22, "糧收支"},   {23, 23, "人口"},
    {24, 24, "兵源"},     {25, 25, "兵數"},   {26, 26, "後備"},     {27, 27, "人口"},
    {28, 28, "兵源"},     {29, 29, "兵數"},   {30, 30, "後備"},     {72, 72, "兵法"},
    {73, 73, "聯盟"},     {74, 74, "盟主"},   {75, 75, "目標"},     {76, 76, "聯盟"},
    {77, 77, "連結"},     {78, 78, "方針"},   {79, 79, "目標"},     {130, 130, "關係"},
    {131, 131, "同盟"},   {132, 132, "盟約"}, {133, 133, "備考"},   {134, 135, "期限"},
    {136, 136, "軍團"},   {137, 137, "都市"}, {138, 138, "武將"},   {139, 139, "俘虜"},
    {140, 140, "都市"},   {141, 141, "武將"}, {142, 142, "俘虜"},   {143, 143, "顏色"},
    {144, 145, "據點"},   {146, 146, "最高"}, {147, 147, "玩家"},   {148, 148, "日數"},
    {149, 149, "勢力"},   {150, 150, "官職"}, {151, 151, "君主"},   {152, 152, "據點"},
    {153, 153, "軍團長"}, {154, 154, "君主"}, {155, 156, "軍團長"}, {157, 157, "出陣"},
    {158, 158, "日數"},   {159, 160, "資金"}, {161, 162, "俸祿"},   {163, 164, "收入"},
    {165, 166, "預估"},   {167, 168, "兵糧"}, {169, 170, "糧需"},   {171, 172, "糧收"},
    {173, 174, "糧估"},   {175, 175, "要地"}, {176, 176, "關係"},   {177, 178, "武將"},
    {179, 179, "缺金"},   {180, 180, "缺糧"}, {181, 181, "缺金"},   {182, 182, "缺糧"},
    {183, 183, "方針"},   {184, 184, "標記"}, {185, 185, "種類"},   {186, 186, "對象"},
};
constexpr NamedRun kForceTactics = {31, kHeihouCount};
// First of 50 codes, one for each force, ending at 129 just before the label at 130.
constexpr int kForceRelations = 80;

// The gaps are filled from other tables: 31..80 by the loyalties, 97..114 by the talents and their
// experience, 121..161 by the tactics.
constexpr LabelRun kPersonRuns[] = {
    {0, 0, "編號"},       {1, 1, "姓"},       {2, 2, "名"},       {3, 3, "姓名"},
    {4, 4, "字"},         {5, 5, "姓名"},     {6, 6, "容貌"},     {7, 7, "代號"},
    {8, 8, "登場"},       {9, 9, "生年"},     {10, 10, "年齡"},   {11, 11, "仕官"},
    {12, 13, "所在"},     {14, 14, "部隊"},   {15, 16, "君主"},   {17, 18, "軍團"},
    {19, 19, "舊主"},     {20, 20, "備考"},   {21, 22, "身分"},   {23, 24, "主將"},
    {25, 26, "性別"},     {27, 27, "統率"},   {28, 28, "武力"},   {29, 29, "智力"},
    {30, 30, "政治"},     {81, 82, "忠誠"},   {83, 83, "爵位"},   {84, 84, "統兵"},
    {85, 85, "俸祿"},     {86, 86, "品級"},   {87, 87, "傷病"},   {88, 88, "健康"},
    {89, 89, "結義"},     {90, 90, "父母"},   {91, 91, "子女"},   {92, 92, "相性"},
    {93, 93, "義理"},     {94, 94, "野望"},   {95, 96, "個性"},   {115, 115, "兵法"},
    {116, 117, "行動"},   {118, 118, "命令"}, {119, 119, "目標"}, {120, 120, "備考"},
    {162, 162, "兵法數"}, {163, 163, "寶物"}, {164, 164, "紋章"}, {165, 165, "登錄"},
    {166, 166, "日數"},   {167, 167, "陣位"}, {168, 168, "姓名"}, {169, 169, "姓"},
    {170, 170, "名"},     {171, 171, "字"},   {172, 172, "君主"}, {173, 173, "軍團"},
    {174, 174, "所在"},   {175, 176, "日數"}, {177, 178, "姓名"}, {179, 179, "倒數"},
    {180, 180, "忠誠"},   {181, 181, "行動"}, {182, 182, "目標"}, {183, 183, "命令"},
    {184, 184, "日數"},
};
constexpr NamedRun kPersonTactics = {121, kHeihouCount};
constexpr int kPersonLoyalties = 31;
// Two codes for each of the nine troop categories, the talent and then its experience: 97..114,
// with the next label at 115.
constexpr int kPersonTalents = 97;

// The codes run from 0 to 80 without a gap, so the block ends at 5164 + 80 = 5244, just before the
// state title names.
constexpr LabelRun kUnitRuns[] = {
    {0, 0, "部隊"},     {1, 1, "勢力"},     {2, 2, "兵數"},     {3, 3, "預備兵"},
    {4, 4, "狀態"},     {5, 5, "士氣"},     {6, 6, "軍團"},     {7, 7, "主將"},
    {8, 8, "武將"},     {9, 9, "俘虜"},     {10, 11, "部隊"},   {12, 12, "兵數"},
    {13, 13, "預備兵"}, {14, 14, "總兵數"}, {15, 15, "狀態"},   {16, 16, "日數"},
    {17, 17, "備考"},   {18, 18, "士氣"},   {19, 20, "命令"},   {21, 21, "目標X"},
    {22, 22, "目標Y"},  {23, 24, "目標"},   {25, 26, "據點"},   {27, 27, "備考"},
    {28, 28, "地形"},   {29, 29, "武將"},   {30, 30, "俘虜"},   {31, 31, "軍團"},
    {32, 33, "勢力"},   {34, 34, "軍團"},   {35, 36, "主將"},   {37, 37, "戰力"},
    {38, 38, "統率"},   {39, 39, "智力"},   {40, 40, "備考"},   {41, 41, "水陣"},
    {42, 42, "陣形"},   {43, 43, "交戰"},   {44, 44, "撤退"},   {45, 45, "追擊"},
    {46, 46, "事後"},   {47, 47, "備考"},   {48, 48, "爵位"},   {49, 49, "帶兵"},
    {50, 50, "日數"},   {51, 51, "勢力"},   {52, 52, "軍團"},   {53, 53, "據點"},
    {54, 54, "主將"},   {55, 55, "包圍"},   {56, 56, "備考"},   {57, 57, "攻城"},
    {58, 59, "部隊"},   {60, 60, "攻擊"},   {61, 61, "攻城"},   {62, 62, "突擊"},
    {63, 63, "防禦"},   {64, 64, "機動"},   {65, 65, "水攻擊"}, {66, 66, "水攻城"},
    {67, 67, "水突擊"}, {68, 68, "水防禦"}, {69, 69, "水機動"}, {70, 70, "行動"},
    {71, 71, "部隊"},   {72, 72, "對象"},   {73, 73, "交戰"},   {74, 74, "被攻"},
    {75, 75, "布陣"},   {76, 76, "宣戰"},   {77, 77, "歸還"},   {78, 78, "未見敵"},
    {79, 79, "日數"},   {80, 80, "數量"},
};

constexpr LabelRun kTacticRuns[] = {
    {0, 0, "編號"},   {1, 1, "兵法"},   {2, 2, "別稱"},   {3, 4, "系統"},   {5, 5, "經驗"},
    {6, 7, "對象"},   {8, 8, "威力"},   {9, 9, "值一"},   {10, 10, "值二"}, {11, 11, "值三"},
    {12, 12, "值四"}, {13, 13, "值五"}, {14, 14, "準備"}, {15, 15, "值六"}, {16, 16, "特殊"},
    {17, 17, "備考"}, {46, 46, "說明"}, {47, 47, "兵法"}, {48, 48, "可用"}, {49, 49, "計略"},
};
// Fills codes 18..45 with the 28 formations; the tactic labels go on at 46.
constexpr NamedRun kTacticFormations = {18, kJinkeiCount};

constexpr LabelRun kItemRuns[] = {
    {0, 0, "編號"},   {1, 1, "寶物"},   {2, 2, "別稱"},   {3, 3, "品級"},
    {4, 5, "種類"},   {6, 6, "能力"},   {7, 7, "特殊"},   {8, 8, "價值"},
    {9, 9, "上昇"},   {10, 11, "兵法"}, {12, 13, "持有"}, {14, 14, "狀態"},
    {15, 16, "所在"}, {17, 17, "寶物"}, {18, 18, "持有"}, {19, 19, "兵法"},
};

constexpr LabelRun kOfficialRankRuns[] = {
    {0, 0, "編號"}, {1, 1, "官職"}, {2, 2, "別稱"}, {3, 3, "忠誠"},
    {4, 4, "數值"}, {5, 5, "統兵"}, {6, 6, "說明"}, {7, 7, "勢力"},
};

constexpr LabelRun kNobleRankRuns[] = {
    {0, 0, "編號"},   {1, 1, "爵位"},   {2, 2, "別稱"},   {3, 3, "官職"},   {4, 4, "統兵"},
    {5, 5, "俸祿"},   {6, 6, "備考"},   {7, 7, "加成"},   {8, 8, "說明"},   {9, 9, "持有"},
    {10, 10, "統率"}, {11, 11, "武力"}, {12, 12, "智力"}, {13, 13, "政治"}, {14, 14, "半俸"},
};

constexpr LabelRun kStateTitleRuns[] = {
    {0, 1, "國號"},   {2, 2, "別稱"}, {3, 3, "武將"}, {4, 4, "地域一"},
    {5, 5, "地域二"}, {6, 6, "說明"}, {7, 7, "勢力"},
};

constexpr LabelRun kFormationRuns[] = {
    {0, 0, "編號"},   {1, 1, "陣形"},   {2, 2, "別稱"},   {3, 3, "攻擊"},   {4, 4, "攻城"},
    {5, 5, "突擊"},   {6, 6, "防禦"},   {7, 7, "機動"},   {8, 8, "位一"},   {9, 9, "位二"},
    {10, 10, "位三"}, {11, 11, "位四"}, {12, 12, "位五"}, {13, 13, "射程"}, {14, 14, "寬度"},
    {15, 15, "維持"}, {16, 16, "效果"}, {17, 17, "說明"}, {18, 18, "效果"}, {19, 19, "陣形"},
    {20, 20, "兵法"},
};

}  // namespace

// The loops are independent and write to separate id ranges, so their order does not matter as
// long as the bases and strides above hold.
std::map<int, std::string> DemoNameTexts() {
    std::map<int, std::string> texts;
    for (int n = 0; n < kAreaCount; ++n) {
        // The even offset holds the short name and the odd one the long name: area 1 has "東海" at
        // 74 and "東海州" at 75.
        texts[kAreaNames + 2 * n] = kAreas[static_cast<size_t>(n)];
        texts[kAreaNames + 2 * n + 1] = std::string(kAreas[static_cast<size_t>(n)]) + "州";
    }
    for (int n = 0; n < kChikeiCount; ++n) {
        texts[kTerrainNames + n] = kTerrains[static_cast<size_t>(n)];
    }
    for (int n = 0; n < kCityRecords; ++n) {
        texts[kCityNames + 2 * n] = CityName(n);
        texts[kCityNames + 2 * n + 1] = CityName(n) + "郡";
    }
    for (int n = 0; n < kBuildingRecords; ++n) {
        // Building 45 takes first character 45 % 20 = 5 and second character 45 / 20 = 2, giving
        // "石河" at messages 192 and 193.
        const std::string name = std::string(kSiteFirst[static_cast<size_t>(n % 20)]) +
                                 kSiteSecond[static_cast<size_t>(n / 20 % 10)];
        texts[kBuildingNames + 2 * n] = name;
        texts[kBuildingNames + 2 * n + 1] = name;
    }
    for (int n = 0; n < kFixedBuildingCount; ++n) {
        // Several types share a name, such as the four passes. That does no harm, since the map is
        // keyed by message id and not by text.
        texts[kFixedBuildingNames + n] = kFixedBuildings[static_cast<size_t>(n)];
    }
    for (int n = 0; n < kHeihouCount; ++n) {
        const std::string name = kTactics[static_cast<size_t>(n)];
        // The category comes from the function that also fills the tactic records, so text and
        // record agree. By its remainder rule tactic 10 falls in category 1, "騎兵", and reads
        // "騎兵落石".
        const char* category = kTacticCategories[static_cast<size_t>(DemoTacticCategory(n))];
        texts[kTacticNames + 3 * n] = name;
        texts[kTacticNames + 3 * n + 1] = std::string(category) + name;
        texts[kTacticNames + 3 * n + 2] = std::string(category) + "系兵法「" + name + "」。";
    }
    for (int n = 0; n < kItemCount; ++n) {
        // Kind and number advance together: item 14 is kind 1 with 14, "寶劍十四". The remainder keeps
        // Numeral below 100, and item 101 becomes "玉璽一"; as 13 and 100 share no factor, a name
        // comes back only after 1300 items.
        const std::string name =
            std::string(kItemKinds[static_cast<size_t>(n) % kItemKinds.size()]) + Numeral(n % 100);
        texts[kItemNames + 2 * n] = name;
        texts[kItemNames + 2 * n + 1] = name;
    }
    for (int n = 0; n < kKanshakuCount; ++n) {
        texts[kOfficialRankNames + 2 * n] = kOfficialRanks[static_cast<size_t>(n)];
        texts[kOfficialRankNames + 2 * n + 1] = kOfficialRanks[static_cast<size_t>(n)];
    }
    // Noble rank 76 stands for none.
    for (int n = 0; n < kShakuiCount; ++n) {
        // The last number must be tested first, as it would otherwise be named as the eleventh
        // step of the lowest tier. For the others, rank 25 is tier 25 / 11 = 2 and step 25 % 11 +
        // 1 = 4, "侯爵四".
        const std::string name = n == kShakuiCount - 1
                                     ? std::string("無")
                                     : std::string(kNobleTiers[static_cast<size_t>(n / 11)]) +
                                           "爵" + Numeral(n % 11 + 1);
        texts[kNobleRankNames + 2 * n] = name;
        texts[kNobleRankNames + 2 * n + 1] = name;
    }
    for (int n = 0; n < kKokugouCount; ++n) {
        texts[kStateTitleNames + 2 * n] = kStateTitles[static_cast<size_t>(n)];
        texts[kStateTitleNames + 2 * n + 1] =
            std::string(kStateTitles[static_cast<size_t>(n)]) + "國";
    }
    // The descriptions of items, state titles, official and noble ranks.
    for (int n = 0; n < kFirstRegisteredItem; ++n) {
        // One message an item, and the same kind as in its name. Items from kFirstRegisteredItem
        // on get no description here, though the loop above names every item.
        texts[CItemData::kDescriptionMessage + n] =
            std::string(kItemKinds[static_cast<size_t>(n) % kItemKinds.size()]) +
            "，世間少有的珍品。";
    }
    for (int n = 0; n < kKokugouCount; ++n) {
        texts[CKokugouData::kDescriptionMessage + n] =
            std::string("以「") + kStateTitles[static_cast<size_t>(n)] + "」為國號。";
    }
    for (int n = 0; n < kKanshakuCount; ++n) {
        texts[CKanshakuData::kDescriptionMessage + n] =
            std::string(kOfficialRanks[static_cast<size_t>(n)]) + "，朝廷的官職。";
    }
    // Stops one short of the count, so the number that stands for no rank has no description. The
    // eleven steps of a tier share one text.
    for (int n = 0; n + 1 < kShakuiCount; ++n) {
        texts[CShakuiData::kDescriptionMessage + n] =
            std::string(kNobleTiers[static_cast<size_t>(n / 11)]) + "爵，君主授予的爵位。";
    }
    for (int n = 0; n < kJinkeiCount; ++n) {
        const std::string name = kFormations[static_cast<size_t>(n)];
        texts[kFormationNames + 3 * n] = name;
        // A name that already ends in 陣 is its own long form ("舟陣", "無陣").
        texts[kFormationNames + 3 * n + 1] = name.ends_with("陣") ? name : name + "陣";
        texts[kFormationNames + 3 * n + 2] = "「" + name + "」之陣。";
    }
    return texts;
}

// Where a base has both label runs and named runs, they cover different codes, so they may be
// added in either order.
std::map<int, std::string> DemoLabelTexts() {
    std::map<int, std::string> texts;
    // One set of tables serves both kinds: code 57, the first tactic, becomes message 559 for a
    // building and 812 for a city.
    for (const int base : {kBuildingLabels, kCityLabels}) {
        AddLabels(texts, base, kBuildingRuns);
        AddNamed(texts, base, kBuildingTactics, kTactics);
    }
    AddLabels(texts, CFixedBuildingData::kLabelMessage, kFixedBuildingRuns);
    AddNamed(texts, CFixedBuildingData::kLabelMessage, kFixedBuildingTactics, kTactics);
    AddLabels(texts, kForceLabels, kForceRuns);
    AddNamed(texts, kForceLabels, kForceTactics, kTactics);
    // Relations toward each force, and loyalty toward each force, by force
    // number.
    for (int k = 0; k < kForceRecords; ++k) {
        // Numbered from one in the text but from zero in the id: k = 0 gives "關係1" at 964 + 80 =
        // 1044, and the loyalty "忠誠1" at 4810 + 31 = 4841.
        texts[kForceLabels + kForceRelations + k] = "關係" + std::to_string(k + 1);
        texts[kPersonLabels + kPersonLoyalties + k] = "忠誠" + std::to_string(k + 1);
    }
    AddLabels(texts, kPersonLabels, kPersonRuns);
    AddNamed(texts, kPersonLabels, kPersonTactics, kTactics);
    // A talent and the experience in each troop category.
    for (size_t k = 0; k < kTacticCategories.size(); ++k) {
        const std::string category = kTacticCategories[k];
        texts[kPersonLabels + kPersonTalents + 2 * static_cast<int>(k)] = category;
        // The sizes are in bytes. A name of two characters takes six bytes in UTF-8, so half of it
        // is the first character: "步兵" gives "步經". A name of three characters would be cut in the
        // middle of one and leave invalid text.
        texts[kPersonLabels + kPersonTalents + 2 * static_cast<int>(k) + 1] =
            category.substr(0, category.size() / 2) + "經";
    }
    AddLabels(texts, kUnitLabels, kUnitRuns);
    AddLabels(texts, CHeihouData::kLabelMessage, kTacticRuns);
    // The tactic records have a column for each formation, so here the formation names serve as
    // labels, just as the tactic names do for buildings, forces and persons.
    AddNamed(texts, CHeihouData::kLabelMessage, kTacticFormations, kFormations);
    AddLabels(texts, CItemData::kLabelMessage, kItemRuns);
    AddLabels(texts, CKanshakuData::kLabelMessage, kOfficialRankRuns);
    AddLabels(texts, CShakuiData::kLabelMessage, kNobleRankRuns);
    AddLabels(texts, CKokugouData::kLabelMessage, kStateTitleRuns);
    AddLabels(texts, CJinkeiData::kLabelMessage, kFormationRuns);
    return texts;
}

}  // namespace demo
