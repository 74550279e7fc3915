/*
 * Holds the program's short fixed words and messages in one table and hands them out by id or by a
 * game number. FixedTextOf indexes the table directly with the id, which works only because two
 * compile-time checks force one entry per id in id order. On top of it, small word lists translate
 * numbers such as a season or a building class into ids, and WordAt looks them up for the name
 * functions. An unknown number gives an empty string and never a null pointer, so results can be
 * printed unchecked. The returned pointers refer to constant static data that nobody frees.
 */
#include "game/world/records/fixed_texts.h"

#include <array>
#include <iterator>

namespace {

// Each entry has its id, the bytes handed out by FixedTextOf, and the same wording readable in the
// source; a changed text needs both columns edited. The bytes are Big5, except kListNoPrompt,
// which is Japanese in Shift-JIS. A hex escape swallows every hex digit that follows it, so a
// plain character such as the B of BGM after \xb5 has to be an escape too, or start a new literal.
// Entries with %s or %d are format patterns, so a new wording must keep the same conversions in
// the same order.
constexpr FixedText kFixedTexts[] = {
    {FixedTextId::kFamilyLiu, "\xbc\x42", "劉"},
    {FixedTextId::kFullWidthDash, "\xa1\xd0", "－"},
    {FixedTextId::kFullWidthAsterisk, "\xa1\xaf", "＊"},
    {FixedTextId::kSeparatingDot, "\xa1\x45", "‧"},
    {FixedTextId::kOpenBracket, "\xa1\x71", "〈"},
    {FixedTextId::kCloseBracket, "\xa1\x72", "〉"},
    {FixedTextId::kMarkNo, "\xa1\xd1", "×"},
    {FixedTextId::kMarkYes, "\xa1\xb3", "○"},
    {FixedTextId::kMarkExcellent, "\xa1\xb7", "◎"},
    {FixedTextId::kMarkPartly, "\xa1\xb5", "△"},
    {FixedTextId::kNotDone, "\xa5\xbc", "未"},
    {FixedTextId::kDone, "\xa7\xb9", "完"},
    {FixedTextId::kUnitSuffix, "\xb6\xa4", "隊"},
    {FixedTextId::kMoving, "\xb2\xbe\xb0\xca\xa4\xa4", "移動中"},
    {FixedTextId::kSurroundings, "\xa9\x50\xb3\xf2", "周圍"},
    {FixedTextId::kFunds, "\xb8\xea\xaa\xf7", "資金"},
    {FixedTextId::kFood, "\xa7\x4c\xc2\xb3", "兵糧"},
    {FixedTextId::kJianye, "\xab\xd8\xb7\x7e", "建業"},
    {FixedTextId::kSpring, "\xac\x4b", "春"},
    {FixedTextId::kSummer, "\xae\x4c", "夏"},
    {FixedTextId::kAutumn, "\xac\xee", "秋"},
    {FixedTextId::kWinter, "\xa5\x56", "冬"},
    {FixedTextId::kUnitStateUnused, "\xa5\xbc\xa8\xcf\xa5\xce", "未使用"},
    {FixedTextId::kGeneral, "\xa4\x40\xaf\xeb", "一般"},
    {FixedTextId::kUnitStateEngaged, "\xa5\xe6\xbe\xd4", "交戰"},
    {FixedTextId::kUnitStateTrapped, "\xb3\xb4\xa6\xed", "陷住"},
    {FixedTextId::kUnitStateFalseReport, "\xb0\xb0\xb3\xf8", "偽報"},
    {FixedTextId::kUnitStateNoFormation, "\xb5\x4c\xb0\x7d", "無陣"},
    {FixedTextId::kUnitStateConfused, "\xb2\x56\xb6\xc3", "混亂"},
    {FixedTextId::kUnitStateRouted, "\xbc\xec\xb1\xd1", "潰敗"},
    {FixedTextId::kUnitStateElated, "\xb0\xaa\xa9\xf9", "高昂"},
    {FixedTextId::kAttack, "\xa7\xf0\xc0\xbb", "攻擊"},
    {FixedTextId::kIgnore, "\xb5\x4c\xb5\xf8", "無視"},
    {FixedTextId::kPermitted, "\xb3\x5c\xa5\x69", "許可"},
    {FixedTextId::kNotPermitted, "\xa4\xa3\xb3\x5c\xa5\x69", "不許可"},
    {FixedTextId::kPolicyGeneral, "\xa4\x40\xaf\xeb\xa9\x65\xa5\xf4", "一般委任"},
    {FixedTextId::kPolicyDomestic, "\xad\xab\xb5\xf8\xa4\xba\xac\x46", "重視內政"},
    {FixedTextId::kPolicyDefeatEnemies, "\xa5\xb4\xad\xcb\xbc\xc4\xb6\xd5", "打倒敵勢"},
    {FixedTextId::kPolicyTakeBuildings, "\xa7\xf0\xb2\xa4\xb3\x5d\xac\x49", "攻略設施"},
    {FixedTextId::kBuildingCity, "\xb3\xa3\xa5\xab", "都市"},
    {FixedTextId::kBuildingPort, "\xb4\xe4", "港"},
    {FixedTextId::kBuildingGate, "\xc3\xf6", "關"},
    {FixedTextId::kBuildingCamp, "\xb0\x7d", "陣"},
    {FixedTextId::kBuildingFort, "\xd6\xb9", "砦"},
    {FixedTextId::kBuildingTower, "\xbd\x62\xbc\xd3", "箭樓"},
    {FixedTextId::kBuildingCastle, "\xab\xb0\xb6\xeb", "城塞"},
    {FixedTextId::kBuildingPalisade, "\xac\x5d\xc4\xe6", "柵欄"},
    {FixedTextId::kBuildingRockfall, "\xa4\x67\xac\xe2", "土砂"},
    {FixedTextId::kBuildingRampart, "\xa4\x67\xc2\x53", "土壘"},
    {FixedTextId::kBuildingStoneSoldiers, "\xa5\xdb\xa7\x4c", "石兵"},
    {FixedTextId::kStationAbsent, "\xa4\xa3\xa6\x62", "不在"},
    {FixedTextId::kStationPosted, "\xbe\x6e\xa6\x62", "駐在"},
    {FixedTextId::kStationResident, "\xb1\x60\xbe\x6e", "常駐"},
    {FixedTextId::kInfantry, "\xa8\x42\xa7\x4c", "步兵"},
    {FixedTextId::kCavalry, "\xc3\x4d\xa7\x4c", "騎兵"},
    {FixedTextId::kHorseArchers, "\xa4\x7d\xc3\x4d", "弓騎"},
    {FixedTextId::kCrossbows, "\xa9\xb8\xa7\x4c", "弩兵"},
    {FixedTextId::kNavy, "\xa4\xf4\xad\x78", "水軍"},
    {FixedTextId::kSiege, "\xa7\xf0\xab\xb0", "攻城"},
    {FixedTextId::kWits, "\xb4\xbc\xb2\xa4", "智略"},
    {FixedTextId::kSchemes, "\xbf\xd1\xb2\xa4", "謀略"},
    {FixedTextId::kStratagems, "\xb5\xa6\xb2\xa4", "策略"},
    {FixedTextId::kTraining, "\xad\xd7\xa6\xe6", "修行"},
    {FixedTextId::kStatusRuler, "\xa7\x67\xa5\x44", "君主"},
    {FixedTextId::kStatusCommander, "\xb3\xa3\xb7\xfe", "都督"},
    {FixedTextId::kStatusStrategist, "\xad\x78\xae\x76", "軍師"},
    {FixedTextId::kStatusCaptive, "\xab\x52\xb8\xb8", "俘虜"},
    {FixedTextId::kStatusFree, "\xa6\x62\xb3\xa5", "在野"},
    {FixedTextId::kStatusUnknown, "\xa5\xbc\xaa\xbe", "未知"},
    {FixedTextId::kStatusWaiting, "\xab\xdd\xa9\x52", "待命"},
    {FixedTextId::kStatusDead, "\xa6\xba\xa4\x60", "死亡"},
    {FixedTextId::kStatusOutsidePlay, "NPC", "NPC"},
    {FixedTextId::kRowFront, "\xab\x65\xbe\x57", "前鋒"},
    {FixedTextId::kRowMiddle, "\xa4\xa4\xbe\x57", "中鋒"},
    {FixedTextId::kRowRear, "\xab\xe1\xbd\xc3", "後衛"},
    {FixedTextId::kHealthGood, "\xa8\x7d", "良"},
    {FixedTextId::kHealthLightWound, "\xbb\xb4\xb6\xcb", "輕傷"},
    {FixedTextId::kHealthHeavyWound, "\xad\xab\xb6\xcb", "重傷"},
    {FixedTextId::kEndlessLoop, "\xb5\x4c\xad\xad\xb0\x6a\xb0\xe9", "無限迴圈"},
    {FixedTextId::kGameTextAllocFailed,
     "\xb0\x54\xae\xa7\xa5\xce\xb0\x4f\xbe\xd0\xc5\xe9\xaa\xba\xab\x4f\xa6\xb3\xb0\xca\xa7\x40\xa5"
     "\xa2\xb1\xd1\xa1\x43",
     "訊息用記憶體的保有動作失敗。"},
    {FixedTextId::kGameTextOpenFailed,
     "\xb0\x54\xae\xa7\xba\xde\xb2\x7a\xaa\xba\xaa\xec\xa9\x6c\xa4\xc6\xb0\xca\xa7\x40\xa5\xa2\xb1"
     "\xd1\xa1\x43",
     "訊息管理的初始化動作失敗。"},
    {FixedTextId::kBiographyAllocFailed,
     "\xaa\x5a\xb1\x4e\xb0\x54\xae\xa7\xa5\xce\xb0\x4f\xbe\xd0\xc5\xe9\xaa\xba\xab\x4f\xa6\xb3\xb0"
     "\xca\xa7\x40\xa5\xa2\xb1\xd1\xa1\x43",
     "武將訊息用記憶體的保有動作失敗。"},
    {FixedTextId::kBiographyOpenFailed,
     "\xaa\x5a\xb1\x4e\xb0\x54\xae\xa7\xba\xde\xb2\x7a\xaa\xba\xaa\xec\xa9\x6c\xa4\xc6\xb0\xca\xa7"
     "\x40\xa5\xa2\xb1\xd1\xa1\x43",
     "武將訊息管理的初始化動作失敗。"},
    {FixedTextId::kRelationHostile, "\xc0\x49\xb4\x63", "險惡"},
    {FixedTextId::kRelationDiscord, "\xa4\xa3\xa9\x4d", "不和"},
    {FixedTextId::kRelationNeutral, "\xa4\xa4\xa5\xdf", "中立"},
    {FixedTextId::kRelationFavour, "\xa6\x6e\xb7\x4e", "好意"},
    {FixedTextId::kRelationTrust, "\xab\x48\xbf\xe0", "信賴"},
    {FixedTextId::kAbilityLeadership, "\xb2\xce\xb2\x76", "統率"},
    {FixedTextId::kAbilityWar, "\xaa\x5a\xa4\x4f", "武力"},
    {FixedTextId::kAbilityIntelligence, "\xb4\xbc\xa4\x4f", "智力"},
    {FixedTextId::kAbilityPolitics, "\xac\x46\xaa\x76", "政治"},
    {FixedTextId::kSexMale, "\xa8\x6b", "男"},
    {FixedTextId::kSexFemale, "\xa4\x6b", "女"},
    {FixedTextId::kPersonalityReckless, "\xb2\xf5\xbc\xb2", "莽撞"},
    {FixedTextId::kPersonalityBold, "\xad\xe8\xc1\x78", "剛膽"},
    {FixedTextId::kPersonalityCalm, "\xa7\x4e\xc0\x52", "冷靜"},
    {FixedTextId::kPersonalityCautious, "\xb7\x56\xad\xab", "慎重"},
    {FixedTextId::kTargetPerson, "\xaa\x5a\xb1\x4e", "武將"},
    {FixedTextId::kTargetUnit, "\xb3\xa1\xb6\xa4", "部隊"},
    {FixedTextId::kTargetBuilding, "\xb3\x5d\xac\x49", "設施"},
    {FixedTextId::kTargetForce, "\xb6\xd5\xa4\x4f", "勢力"},
    {FixedTextId::kItemHorse, "\xa6\x57\xb0\xa8", "名馬"},
    {FixedTextId::kItemWeapon, "\xaa\x5a\xbe\xb9", "武器"},
    {FixedTextId::kItemWarBook, "\xa7\x4c\xae\xd1", "兵書"},
    {FixedTextId::kItemStateBook, "\xac\x46\xae\xd1", "政書"},
    {FixedTextId::kItemHistory, "\xa5\x76\xae\xd1", "史書"},
    {FixedTextId::kItemClassic, "\xb8\x67\xae\xd1", "經書"},
    {FixedTextId::kItemTreatise, "\xbd\xd7\xa4\xe5", "論文"},
    {FixedTextId::kItemMap, "\xa6\x61\xb9\xcf", "地圖"},
    {FixedTextId::kItemMedicine, "\xc2\xe5\xae\xd1", "醫書"},
    {FixedTextId::kItemStrangeBook, "\xa9\x5f\xae\xd1", "奇書"},
    {FixedTextId::kItemSeal, "\xa5\xc9\xc3\xa2", "玉璽"},
    {FixedTextId::kItemTreasure, "\xc4\x5f\xaa\xab", "寶物"},
    {FixedTextId::kItemOrnament, "\xb8\xcb\xb9\xa2", "裝飾"},
    {FixedTextId::kSpecialSafeRetreat, "\xa6\x77\xb5\x4d\xba\x4d\xb0\x68", "安然撤退"},
    {FixedTextId::kSpecialRenown, "\xab\x48\xb1\xe6\x2b\x31\x30\x30", "信望+100"},
    {FixedTextId::kOrientationNorthSouth, "\xab\x6e\xa5\x5f", "南北"},
    {FixedTextId::kOrientationEastWest, "\xaa\x46\xa6\xe8", "東西"},
    {FixedTextId::kTerrainForest, "\xb4\xcb", "森"},
    {FixedTextId::kTerrainEarth, "\xa4\x67", "土"},
    {FixedTextId::kTerrainGrass, "\xaf\xf3", "草"},
    {FixedTextId::kTerrainSwamp, "\xc0\xe3\xa6\x61", "濕地"},
    {FixedTextId::kTerrainWater, "\xa4\xf4\xb0\xec", "水域"},
    {FixedTextId::kTerrainBridge, "\xbe\xf4", "橋"},
    {FixedTextId::kTerrainRock, "\xa9\xa5", "岩"},
    {FixedTextId::kTerrainShallows, "\xb2\x4c\xc3\x75", "淺瀨"},
    {FixedTextId::kStrategyStandard, "Standard", "Standard"},
    {FixedTextId::kStrategyDomestic, "Domestic", "Domestic"},
    {FixedTextId::kStrategyForce, "Force", "Force"},
    {FixedTextId::kStrategyBuilding, "Building", "Building"},
    {FixedTextId::kStrategyArea, "Area", "Area"},
    {FixedTextId::kStrategyTransport, "Trans.", "Trans."},
    {FixedTextId::kStrategyMilitary, "Military", "Military"},
    {FixedTextId::kEffectNone, "\xb5\x4c", "無"},
    {FixedTextId::kEffectInfantry,
     "\xa9\xf6\xa9\xf3\xb5\x6f\xb0\xca\xa8\x42\xa7\x4c\xa8\x74\xa7\x4c\xaa\x6b\xa1\x43",
     "易於發動步兵系兵法。"},
    {FixedTextId::kEffectInfantryCapture,
     "\xa9\xf6\xa9\xf3\xb5\x6f\xb0\xca\xa8\x42\xa7\x4c\xa8\x74\xa7\x4c\xaa\x6b\xa1\x43\xb8\xfb\xa9"
     "\xf6\xb8\xb8\xc0\xf2\xbc\xc4\xa4\xe8\xaa\x5a\xb1\x4e\xa1\x43",
     "易於發動步兵系兵法。較易虜獲敵方武將。"},
    {FixedTextId::kEffectCavalry,
     "\xa9\xf6\xa9\xf3\xb5\x6f\xb0\xca\xc3\x4d\xa7\x4c\xa8\x74\xa7\x4c\xaa\x6b\xa1\x43",
     "易於發動騎兵系兵法。"},
    {FixedTextId::kEffectCavalryDuel,
     "\xa9\xf6\xa9\xf3\xb5\x6f\xb0\xca\xc3\x4d\xa7\x4c\xa8\x74\xa7\x4c\xaa\x6b\xa1\x43\xb8\xfb\xa9"
     "\xf6\xb5\x6f\xb0\xca\xb3\xe6\xac\x44\xa1\x43",
     "易於發動騎兵系兵法。較易發動單挑。"},
    {FixedTextId::kEffectCavalryArchers,
     "\xa9\xf6\xa9\xf3\xb5\x6f\xb0\xca\xc3\x4d\xa7\x4c\xa1\x42\xa4\x7d\xc3\x4d\xa8\x74\xa7\x4c\xaa"
     "\x6b\xa1\x43",
     "易於發動騎兵、弓騎系兵法。"},
    {FixedTextId::kEffectCavalryArchersChain,
     "\xa9\xf6\xa9\xf3\xb5\x6f\xb0\xca\xc3\x4d\xa7\x4c\xa1\x42\xa4\x7d\xc3\x4d\xa8\x74\xa7\x4c\xaa"
     "\x6b\xa1\x43\xb8\xfb\xa9\xf6\xb5\x6f\xb0\xca\xa7\x4c\xaa\x6b\xb3\x73\xc2\xea\xa1\x43",
     "易於發動騎兵、弓騎系兵法。較易發動兵法連鎖。"},
    {FixedTextId::kEffectCrossbows,
     "\xa9\xf6\xa9\xf3\xb5\x6f\xb0\xca\xa9\xb8\xa7\x4c\xa8\x74\xa7\x4c\xaa\x6b\xa1\x43",
     "易於發動弩兵系兵法。"},
    {FixedTextId::kEffectCrossbowsSnipe,
     "\xa9\xf6\xa9\xf3\xb5\x6f\xb0\xca\xa9\xb8\xa7\x4c\xa1\x42\xa4\x7d\xc3\x4d\xa8\x74\xa7\x4c\xaa"
     "\x6b\xa1\x43\xb8\xfb\xa9\xf6\xb5\x6f\xb0\xca\xaa\xae\xc0\xbb\xa1\x43",
     "易於發動弩兵、弓騎系兵法。較易發動狙擊。"},
    {FixedTextId::kEffectSteady,
     "\xaa\xac\xaa\x70\xa4\xa3\xa9\xf6\xa5\xa2\xb1\x60\xa1\x43\xa4\x68\xa7\x4c\xa4\xa3\xa9\xf6\xa6"
     "\xba\xa4\x60\xa1\x43",
     "狀況不易失常。士兵不易死亡。"},
    {FixedTextId::kEffectWeakAgainstInfantry,
     "\xb9\xef\xa8\x42\xa7\x4c\xa8\x74\xa7\x4c\xaa\x6b\xaa\xba\xa8\xbe\xbf\x6d\xb8\xfb\xae\x7a\xa1"
     "\x43",
     "對步兵系兵法的防禦較弱。"},
    {FixedTextId::kEffectArrowRain,
     "\xa5\x69\xb5\x6f\xb0\xca\xa7\x4c\xaa\x6b\xa1\x75\xbd\x62\xab\x42\xa1\x76\xa1\x43",
     "可發動兵法「箭雨」。"},
    {FixedTextId::kEffectAssault,
     "\xa5\x69\xb5\x6f\xb0\xca\xa7\x4c\xaa\x6b\xa1\x75\xb1\x6a\xc5\xa7\xa1\x76\xa1\x43",
     "可發動兵法「強襲」。"},
    {FixedTextId::kEffectArrowStorm,
     "\xa5\x69\xb5\x6f\xb0\xca\xa7\x4c\xaa\x6b\xa1\x75\xbd\x62\xb4\x50\xa1\x76\xa1\x43",
     "可發動兵法「箭嵐」。"},
    {FixedTextId::kEffectStormAndStorm,
     "\xa5\x69\xb5\x6f\xb0\xca\xa7\x4c\xaa\x6b\xa1\x75\xb1\x6a\xa7\xf0\xa1\x76\xa1\x75\xbd\x62\xb4"
     "\x50\xa1\x76\xa1\x43",
     "可發動兵法「強攻」「箭嵐」。"},
    {FixedTextId::kCommandInspect, "\xa8\xb5\xb9\xee", "巡察"},
    {FixedTextId::kCommandCommerce, "\xb0\xd3\xb7\x7e", "商業"},
    {FixedTextId::kCommandCultivate, "\xb6\x7d\xbe\xc1", "開墾"},
    {FixedTextId::kCommandRepair, "\xad\xd7\xbf\x76", "修築"},
    {FixedTextId::kCommandConscript, "\xbc\x78\xa7\x4c", "徵兵"},
    {FixedTextId::kCommandDrill, "\xb0\x56\xbd\x6d", "訓練"},
    {FixedTextId::kCommandBuy, "\xb6\x52\xb6\x69", "買進"},
    {FixedTextId::kCommandSell, "\xbd\xe6\xa5\x58", "賣出"},
    {FixedTextId::kCommandDemolish, "\xba\x4d\xb0\xa3", "撤除"},
    {FixedTextId::kCommandMarch, "\xa5\x58\xa9\xba", "出征"},
    {FixedTextId::kCommandBuild, "\xab\xd8\xb3\x5d", "建設"},
    {FixedTextId::kCommandTransport, "\xbf\xe9\xb0\x65", "輸送"},
    {FixedTextId::kCommandDelegate, "\xa9\x65\xa5\xf4", "委任"},
    {FixedTextId::kCommandNobleRank, "\xc0\xef\xa6\xec", "爵位"},
    {FixedTextId::kCommandReward, "\xbd\xc7\xbc\xfa", "褒獎"},
    {FixedTextId::kCommandBestow, "\xb1\xc2\xbb\x50", "授與"},
    {FixedTextId::kCommandConfiscate, "\xa8\x53\xa6\xac", "沒收"},
    {FixedTextId::kCommandExecute, "\xb3\x42\xb1\xd9", "處斬"},
    {FixedTextId::kCommandBanish, "\xac\x79\xa9\xf1", "流放"},
    {FixedTextId::kCommandDecidePolicy, "\xa8\x4d\xa9\x77\xa4\xe8\xb0\x77", "決定方針"},
    {FixedTextId::kCommandSummon, "\xa5\x6c\xa8\xd3", "召來"},
    {FixedTextId::kCommandMove, "\xb2\xbe\xb0\xca", "移動"},
    {FixedTextId::kCommandSearch, "\xb1\xb4\xaf\xc1", "探索"},
    {FixedTextId::kCommandRecruit, "\xb5\x6e\xb1\x65", "登庸"},
    {FixedTextId::kCommandDisturb, "\xc2\x5a\xb6\xc3", "擾亂"},
    {FixedTextId::kCommandEncourage, "\xbf\x45\xc0\x79", "激勵"},
    {FixedTextId::kCommandRescue, "\xb1\xcf\xb4\xa9", "救援"},
    {FixedTextId::kCommandSowDiscord, "\xc2\xf7\xb6\xa1", "離間"},
    {FixedTextId::kCommandBurn, "\xbf\x4e\xa6\x69", "燒夷"},
    {FixedTextId::kCommandSeize, "\xb9\xdc\xa8\xfa", "奪取"},
    {FixedTextId::kCommandRumour, "\xac\x79\xa8\xa5", "流言"},
    {FixedTextId::kCommandGift, "\xc3\xd8\xbb\x50", "贈與"},
    {FixedTextId::kCommandRequest, "\xbd\xd0\xa8\x44", "請求"},
    {FixedTextId::kCommandReturn, "\xa5\xe6\xc1\xd9", "交還"},
    {FixedTextId::kCommandUrgeSurrender, "\xc4\x55\xad\xb0", "勸降"},
    {FixedTextId::kCommandRecall, "\xba\x4d\xa6\x5e", "撤回"},
    {FixedTextId::kCommandAdvance, "\xb6\x69\xad\x78", "進軍"},
    {FixedTextId::kCommandRetreat, "\xba\x4d\xb0\x68", "撤退"},
    {FixedTextId::kCommandCaptives, "\xab\x52\xb8\xb8\xb3\x42\xb8\x6d", "俘虜處置"},
    {FixedTextId::kCommandServiceTerms, "\xa5\x4b\xa9\x78\xab\xdd\xb9\x4a", "仕官待遇"},
    {FixedTextId::kCommandEnlist, "\xa9\xb5\xc5\xf3", "延攬"},
    {FixedTextId::kCommandIntercept, "\xaa\xef\xc0\xbb", "迎擊"},
    {FixedTextId::kCommandReinforce, "\xb4\xa9\xad\x78", "援軍"},
    {FixedTextId::kCommandOccupy, "\xa5\x65\xbb\xe2", "占領"},
    {FixedTextId::kCommandTrade, "\xb6\x52\xbd\xe6", "買賣"},
    {FixedTextId::kCommandPolicy, "\xa4\xe8\xb0\x77", "方針"},
    {FixedTextId::kCommandIdle, "\xb6\xa2\xa4\x48", "閒人"},
    {FixedTextId::kCommandAnswerSurrender, "\xa6\x5e\xc2\xd0\xc4\x55\xad\xb0", "回覆勸降"},
    {FixedTextId::kCommandAnswerGift, "\xa6\x5e\xc2\xd0\xc3\xd8\xbb\x50", "回覆贈與"},
    {FixedTextId::kCommandDecideReturn, "\xa8\x4d\xa9\x77\xa5\xe6\xc1\xd9", "決定交還"},
    {FixedTextId::kCommandAnswerReturn, "\xa6\x5e\xc2\xd0\xa5\xe6\xc1\xd9", "回覆交還"},
    {FixedTextId::kCommandDecideRequest, "\xa8\x4d\xa9\x77\xbd\xd0\xa8\x44", "決定請求"},
    {FixedTextId::kCommandAnswerRequest, "\xa6\x5e\xc2\xd0\xbd\xd0\xa8\x44", "回覆請求"},
    {FixedTextId::kCommandRecruitFree, "\xb5\x6e\xb1\x65\xa6\x62\xb3\xa5", "登庸在野"},
    {FixedTextId::kOthersFormat, "\xa4\xce\xa8\xe4\xa5\x4c\x25\x64\xb6\xd5\xa4\x4f",
     "及其他%d勢力"},
    {FixedTextId::kKeepKeyPerson, "\xbe\xd6\xa5\xdf", "擁立"},
    {FixedTextId::kDeposeKeyPerson, "\xbc\x6f\xb0\x68", "廢退"},
    {FixedTextId::kAgree, "\xc0\xb3\xa4\xb9", "應允"},
    {FixedTextId::kGiveUp, "\xa9\xf1\xb1\xf3", "放棄"},
    {FixedTextId::kPromise, "\xa4\xb9\xbf\xd5", "允諾"},
    {FixedTextId::kRefuse, "\xa9\xda\xb5\xb4", "拒絕"},
    {FixedTextId::kRelease, "\xb8\xd1\xa9\xf1", "解放"},
    {FixedTextId::kWatch, "\xc0\x52\xc6\x5b", "靜觀"},
    {FixedTextId::kBeheadMerchant, "\xb3\x42\xb1\xd9\xb0\xd3\xa4\x48", "處斬商人"},
    {FixedTextId::kDrought, "\xa7\xf2\xe8\xd9", "旱魃"},
    {FixedTextId::kFlood, "\xac\x78\xa4\xf4", "洪水"},
    {FixedTextId::kPoorHarvest, "\xba\x70\xa6\xac", "歉收"},
    {FixedTextId::kPlague, "\xbd\x45\xac\xcc", "瘟疫"},
    {FixedTextId::kGiveFundsFormat, "\xac\x49\xbb\x50\xaa\xf7\xbf\xfa\x25\x64", "施與金錢%d"},
    {FixedTextId::kGiveFoodFormat, "\xac\x49\xbb\x50\xa7\x4c\xc2\xb3\x25\x64", "施與兵糧%d"},
    {FixedTextId::kMerchant, "\xb0\xd3\xa4\x48", "商人"},
    {FixedTextId::kOfficial, "\xa9\x78\xa6\x4f", "官吏"},
    {FixedTextId::kSettleByForce, "\xaa\x5a\xa4\x4f\xb8\xd1\xa8\x4d", "武力解決"},
    {FixedTextId::kSettleByWits, "\xb4\xbc\xa4\x4f\xb8\xd1\xa8\x4d", "智力解決"},
    {FixedTextId::kAskMore, "\xad\x6e\xa8\x44\xb0\x6c\xa5\x5b", "要求追加"},
    {FixedTextId::kAskMoney, "\xad\x6e\xa8\x44\xaa\xf7\xbf\xfa", "要求金錢"},
    {FixedTextId::kSubdue, "\xb0\x51\xa5\xef", "討伐"},
    {FixedTextId::kAppeaseFormat, "\xa5\x48\xaa\xf7\xbf\xfa\x25\x64\xc3\x68\xac\x58",
     "以金錢%d懷柔"},
    {FixedTextId::kArbitrateByForce, "\xaa\x5a\xa4\x4f\xa5\xf2\xb5\xf4", "武力仲裁"},
    {FixedTextId::kArbitrateInPeace, "\xa9\x4d\xa5\xad\xa5\xf2\xb5\xf4", "和平仲裁"},
    {FixedTextId::kTiger, "\xaa\xea", "虎"},
    {FixedTextId::kWhiteTiger, "\xa5\xd5\xaa\xea", "白虎"},
    {FixedTextId::kFierceTiger, "\xa4\xbf\xaa\xea", "凶虎"},
    {FixedTextId::kSavageTiger, "\xbc\xc9\xaa\xea", "暴虎"},
    {FixedTextId::kFight, "\xbe\xd4\xb0\xab", "戰鬥"},
    {FixedTextId::kFlee, "\xb0\x6b\xa8\xab", "逃走"},
    {FixedTextId::kAllow, "\xae\x65\xb3\x5c", "容許"},
    {FixedTextId::kSlay, "\xb1\xd9\xb1\xfe", "斬殺"},
    {FixedTextId::kGoodsSaltFields, "\xc6\x51\xa5\xd0", "鹽田"},
    {FixedTextId::kGoodsTextiles, "\xaf\xbc\xc2\xb4\xab\x7e", "紡織品"},
    {FixedTextId::kGoodsCarriage, "\xac\x79\xb3\x71", "流通"},
    {FixedTextId::kGoodsTrade, "\xb6\x54\xa9\xf6", "貿易"},
    {FixedTextId::kGoodsHerding, "\xa9\xf1\xaa\xaa", "放牧"},
    {FixedTextId::kGoodsIronMines, "\xc5\x4b\xc4\x71", "鐵礦"},
    {FixedTextId::kGoodsFarmland, "\xb9\x41\xa6\x61", "農地"},
    {FixedTextId::kGoodsOrchards, "\xaa\x47\xbe\xf0", "果樹"},
    {FixedTextId::kSiteSunWu, "\xae\x5d\xaa\x5a", "孫武"},
    {FixedTextId::kSiteSunBin, "\xae\x5d\xc2\xc1", "孫臏"},
    {FixedTextId::kSiteZhangLiang, "\xb1\x69\xa8\x7d", "張良"},
    {FixedTextId::kSiteGuanZhong, "\xba\xde\xa5\xf2", "管仲"},
    {FixedTextId::kSiteShangYang, "\xb0\xd3\xbb\xdf", "商鞅"},
    {FixedTextId::kSiteXiaoHe, "\xbf\xbd\xa6\xf3", "蕭何"},
    {FixedTextId::kSiteBaiQi, "\xa5\xd5\xb0\x5f", "白起"},
    {FixedTextId::kSiteXiangYu, "\xb6\xb5\xa6\xd0", "項羽"},
    {FixedTextId::kSiteHanXin, "\xc1\xfa\xab\x48", "韓信"},
    {FixedTextId::kSiteYueYi, "\xbc\xd6\xbc\xdd", "樂毅"},
    {FixedTextId::kSiteLianPo, "\xb7\x47\xbb\xe1", "廉頗"},
    {FixedTextId::kSiteWuQi, "\xa7\x64\xb0\x5f", "吳起"},
    {FixedTextId::kSiteLiGuang, "\xa7\xf5\xbc\x73", "李廣"},
    {FixedTextId::kSiteHuoQubing, "\xc0\x4e\xa5\x68\xaf\x66", "霍去病"},
    {FixedTextId::kSiteWeiQing, "\xbd\xc3\xab\x43", "衛青"},
    {FixedTextId::kSiteZhouYafu, "\xa9\x50\xa8\xc8\xa4\xd2", "周亞夫"},
    {FixedTextId::kSiteTianDan, "\xa5\xd0\xb3\xe6", "田單"},
    {FixedTextId::kSiteWangJian, "\xa4\xfd\xe6\xf9", "王翦"},
    {FixedTextId::kSiteMengTian, "\xbb\x58\xab\xef", "蒙恬"},
    {FixedTextId::kSiteZhaoShe, "\xbb\xaf\xb0\xf8", "趙奢"},
    {FixedTextId::kSiteZiChan, "\xa4\x6c\xb2\xa3", "子產"},
    {FixedTextId::kSiteYiYin, "\xa5\xec\xa4\xa8", "伊尹"},
    {FixedTextId::kSiteZhouGong, "\xa9\x50\xa4\xbd", "周公"},
    {FixedTextId::kSiteYanYing, "\xae\xcb\xc0\xa6", "晏嬰"},
    {FixedTextId::kSiteLiSi, "\xa7\xf5\xb4\xb5", "李斯"},
    {FixedTextId::kSiteGuiguzi, "\xb0\xad\xa8\xa6\xa4\x6c", "鬼谷子"},
    {FixedTextId::kSiteLuShang, "\xa7\x66\xa9\x7c", "呂尚"},
    {FixedTextId::kSiteFanLi, "\xad\x53\xc4\xf9", "范蠡"},
    {FixedTextId::kMusicStartFailed,
     "\x42\x47\x4d\xaa\xec\xa9\x6c\xa4\xc6\xa5\xa2\xb1\xd1\xa1\x41\n\xb5\x4c\xaa\x6b\xa5\x48\xb2"
     "\x7b\xa6\x62\xaa\xba\xc0\xf4\xb9\xd2\xb3\x5d\xa9\x77\xba\x74\xab\xb5\x42\x47\x4d\xa1\x43",
     "BGM初始化失敗，\n無法以現在的環境設定演奏BGM。"},
    {FixedTextId::kSoundStartFailed,
     "\xad\xb5\xae\xc4\xaa\xec\xa9\x6c\xa4\xc6\xa5\xa2\xb1\xd1\xa1\x41\n\xb5\x4c\xaa\x6b\xa5\x48"
     "\xb2\x7b\xa6\x62\xaa\xba\xc0\xf4\xb9\xd2\xb3\x5d\xa9\x77\xb5\x6f\xa5\x58\xad\xb5\xae\xc4\xa1"
     "\x43",
     "音效初始化失敗，\n無法以現在的環境設定發出音效。"},
    {FixedTextId::kBanditsHorse, "\xb0\xa8\xb8\xe9", "馬賊"},
    {FixedTextId::kBanditsMountain, "\xa4\x73\xb8\xe9", "山賊"},
    {FixedTextId::kBanditsSea, "\xae\xfc\xb8\xe9", "海賊"},
    {FixedTextId::kBanditsRobber, "\xb5\x73\xb8\xe9", "盜賊"},
    {FixedTextId::kBanditsRiver, "\xa6\xbf\xb8\xe9", "江賊"},
    {FixedTextId::kProtect, "\xab\x4f\xc5\x40", "保護"},
    {FixedTextId::kEpilogueConquest, "\xba\xd9\xc5\x51\xa4\x6a\xb3\xb0\xab\xac", "稱霸大陸型"},
    {FixedTextId::kEpilogueProsperity, "\xc1\x63\xba\x61\xb0\xea\xa4\xba\xab\xac", "繁榮國內型"},
    {FixedTextId::kAnswerYes, "\xac\x4f", "是"},
    {FixedTextId::kAnswerNo, "\xa7\x5f", "否"},
    {FixedTextId::kExecute, "\xb0\xf5\xa6\xe6", "執行"},
    {FixedTextId::kAbort, "\xa4\xa4\xa4\xee", "中止"},
    {FixedTextId::kForceSuffix, "\xad\x78", "軍"},
    {FixedTextId::kClose, "\xc3\xf6\xb3\xac", "關閉"},
    {FixedTextId::kQuestion, "\xa1\x48", "？"},
    {FixedTextId::kListDecide, "\xa8\x4d\xa9\x77", "決定"},
    {FixedTextId::kListList, "\xa4\x40\xc4\xfd", "一覽"},
    {FixedTextId::kListSelectAll, "\xc1\x60\xac\x41\xbf\xef\xbe\xdc", "總括選擇"},
    {FixedTextId::kListClearAll, "\xc1\x60\xac\x41\xb8\xd1\xb0\xa3", "總括解除"},
    {FixedTextId::kListNoPrompt,
     "%s\x82\xcc\x90\xe0\x96\xbe\x95\xb6\x82\xaa\x97p\x88\xd3\x82\xb3\x82\xea\x82\xc4\x82"
     "\xa2\x82\xdc\x82\xb9\x82\xf1\x81I",
     "%sの説明文が用意されていません！"},
    {FixedTextId::kEnvoyLabel, "\xa8\xcf\xaa\xcc", "使者"},
    {FixedTextId::kFullWidthColon, "\xa1\x47", "："},
    {FixedTextId::kDataFileUnreadable,
     "\xb5\x4c\xaa\x6b\xb1\x71\xb8\xea\xae\xc6\xa7\xa8\x20%s \xc5\xaa\xa8\xfa\x20%s\xa1\x43",
     "無法從資料夾 %s 讀取 %s。"},
    {FixedTextId::kDataFileDamaged,
     "\xb8\xea\xae\xc6\xa7\xa8\x20%s \xa4\xa4\xaa\xba\x20%s \xa4\x77\xb7\x6c\xc3\x61\xa1\x43",
     "資料夾 %s 中的 %s 已損壞。"},
    {FixedTextId::kDataFolderMissing,
     "\xa7\xe4\xa4\xa3\xa8\xec\xb9\x43\xc0\xb8\xb8\xea\xae\xc6\xaa\xba\xb8\xea\xae\xc6\xa7\xa8\x20%"
     "s"
     "\xa1\x43",
     "找不到遊戲資料的資料夾 %s。"},
    {FixedTextId::kSaveDamaged, "\xb0\x4f\xbf\xfd\xa4\x77\xb7\x6c\xc3\x61", "記錄已損壞"},
    {FixedTextId::kLoadMended,
     "\xb3\x6f\xad\xd3\xb0\x4f\xbf\xfd\xa4\xa4\xa6\xb3\xb7\x6c\xc3\x61\xaa\xba\xbc\xc6\xad\xc8\xa1"
     "\x41"
     "\xa4\x77\xad\xd7\xa5\xbf\xab\xe1\xb8\xfc\xa4\x4a\xa1\x43",
     "這個記錄中有損壞的數值，已修正後載入。"},
    {FixedTextId::kScenarioDamaged, "\xbc\x40\xa5\xbb\xc0\xc9\xae\xd7\xa4\x77\xb7\x6c\xc3\x61",
     "劇本檔案已損壞"},
    {FixedTextId::kScenarioUnreadable,
     "\xb8\xea\xae\xc6\xa7\xa8\x20%s\x20\xa4\xa4\xaa\xba\n%"
     "s\x20\xb5\x4c\xaa\x6b\xc5\xaa\xa8\xfa\xa1\x41\xa4\xa3\xaf\xe0\xbf\xef\xbe\xdc\xa1\x43",
     "資料夾 %s 中的\n%s 無法讀取，不能選擇。"},
};

// Compares each entry's id with its position, which is what lets FixedTextOf use an id as a
// subscript without searching. It runs in the compiler, so a misplaced entry stops the build and
// costs nothing at run time.
constexpr bool IdsInOrder() {
    for (int i = 0; i < kFixedTextCount; ++i) {
        // Entry 0 must be kFamilyLiu and entry 1 kFullWidthDash. If those two were swapped, the
        // first pass would already find id 1 at position 0 and return false.
        if (static_cast<int>(kFixedTexts[i].id) != i) {
            return false;
        }
    }
    return true;
}
// IdsInOrder looks only at the first kFixedTextCount entries, so a surplus entry at the end would
// pass it and is caught here. A new id therefore needs its table entry in the same change.
static_assert(std::size(kFixedTexts) == kFixedTextCount, "one entry per fixed text id");
// Without this check a swapped pair would still compile, and each of the two ids would quietly
// show the other's text.
static_assert(IdsInOrder(), "fixed texts stand in id order");

// The list length is deduced from the array, so a word added to a list is reachable at once and no
// separate count has to be kept. Position in the list is the game number, which makes the order of
// every list below part of its meaning: insert in the middle and all later numbers change their
// word.
template <size_t kSize>
const char* WordAt(const std::array<FixedTextId, kSize>& words, int index) {
    // Negative numbers are tested first because callers do pass them: a fixed-building type
    // without a class has class -1. The size is cast to int so that both sides of the comparison
    // are signed. With two words in the list, 0 and 1 find a word while -1 and 2 give the empty
    // string.
    return index >= 0 && index < static_cast<int>(kSize) ? FixedTextOf(words[index]) : "";
}

using enum FixedTextId;

// Number 1 is the circle that marks a known tactic in the fixed-building list. kMarkPartly, the
// triangle, is not in this list, so number 3 gives an empty string and the triangle can be had
// only through its id.
constexpr std::array kMarkTextWords = {kMarkNo, kMarkYes, kMarkExcellent};
// The order fits a plain truth value: false as 0 reads "not done" and true as 1 reads "done".
constexpr std::array kDoneMarkTextWords = {kNotDone, kDone};
// The words climb from the worst relation to the best, with neutral in the middle at 2, so a
// higher number must keep meaning a better relation.
constexpr std::array kRelationNameWords = {kRelationHostile, kRelationDiscord, kRelationNeutral,
                                           kRelationFavour, kRelationTrust};
// Number 0 is the general delegation without a special aim; 1 to 3 each name one emphasis:
// domestic affairs, defeating enemies and taking buildings.
constexpr std::array kPolicyNameWords = {kPolicyGeneral, kPolicyDomestic, kPolicyDefeatEnemies,
                                         kPolicyTakeBuildings};
// Ten words for numbers 0 to 9. Number 3 borrows kGeneral, which the unit states also use for
// their number 1, so a new wording of that entry shows up in both places. Number 6 is a real word
// for "unknown", which differs from the empty string that a number outside the list gives.
constexpr std::array kStatusNameWords = {
    kStatusRuler, kStatusCommander, kStatusStrategist, kGeneral,    kStatusCaptive,
    kStatusFree,  kStatusUnknown,   kStatusWaiting,    kStatusDead, kStatusOutsidePlay};
// The order is leadership, war, intelligence, politics. Code that stores the four abilities in
// another order has to convert its index before asking for a name.
constexpr std::array kAbilityNameWords = {kAbilityLeadership, kAbilityWar, kAbilityIntelligence,
                                          kAbilityPolitics};
// Both numbers name a sex, so there is no word here for "not set"; such a value has to lie outside
// 0 and 1 to come out empty.
constexpr std::array kSexNameWords = {kSexMale, kSexFemale};
// The words run from the rashest temper at 0 to the most careful at 3, so the number also works as
// a scale of caution.
constexpr std::array kPersonalityNameWords = {kPersonalityReckless, kPersonalityBold,
                                              kPersonalityCalm, kPersonalityCautious};
// Severity grows with the number: 0 is good health, 1 a light wound and 2 a heavy one. Good health
// has a visible word of its own and is not left blank.
constexpr std::array kInjuryNameWords = {kHealthGood, kHealthLightWound, kHealthHeavyWound};
// Counted from the front of the formation to the back, so 0 is the row nearest the enemy and 2 the
// rear guard.
constexpr std::array kRowNameWords = {kRowFront, kRowMiddle, kRowRear};
// Eleven classes, 0 to 10. SpaceForBuildingClass relies on the same numbering with bare numbers,
// so moving a word here means changing its conditions too. The fixed-building types are finer than
// these classes: there are 17 types, and those that differ only in orientation have no separate
// words here.
constexpr std::array kBuildingTypeNameWords = {
    kBuildingCity,     kBuildingPort,    kBuildingGate,         kBuildingCamp,
    kBuildingFort,     kBuildingTower,   kBuildingCastle,       kBuildingPalisade,
    kBuildingRockfall, kBuildingRampart, kBuildingStoneSoldiers};
// The numbers rise with the firmness of the posting: 0 is absent, 1 is stationed there and 2 is
// permanently stationed.
constexpr std::array kStationNameWords = {kStationAbsent, kStationPosted, kStationResident};
// Numbers 0 to 5 are the troop, naval and siege categories, and 6 to 8 are the three categories of
// wits, schemes and stratagems. kTraining stands right behind these words in the text table but is
// not in this list, so number 9 gives an empty string.
constexpr std::array kTacticCategoryNameWords = {
    kInfantry, kCavalry, kHorseArchers, kCrossbows, kNavy, kSiege, kWits, kSchemes, kStratagems};
// Person, unit, building and force take 0 to 3. The word for a unit is also used by the command
// list at number 57, so a rewording reaches both.
constexpr std::array kTargetKindNameWords = {kTargetPerson, kTargetUnit, kTargetBuilding,
                                             kTargetForce};
// Thirteen kinds, 0 to 12. The books and writings, including the map, lie together at 2 to 9, with
// horse and weapon before them and seal, treasure and ornament after them.
constexpr std::array kItemKindNameWords = {
    kItemHorse,   kItemWeapon,   kItemWarBook, kItemStateBook, kItemHistory,
    kItemClassic, kItemTreatise, kItemMap,     kItemMedicine,  kItemStrangeBook,
    kItemSeal,    kItemTreasure, kItemOrnament};
// Number 0 is already a real effect, the safe retreat, so "no special effect" cannot be expressed
// as 0. The bonus of 100 in the second word is plain text and is not computed from any game value.
constexpr std::array kItemSpecialNameWords = {kSpecialSafeRetreat, kSpecialRenown};
// Nine states, 0 to 8, where 0 is the word for an unused unit and 1 the shared kGeneral word for
// an ordinary one. The false-report word at 4 doubles as the name of command 25, so changing its
// text changes the command's name as well.
constexpr std::array kUnitStateNameWords = {kUnitStateUnused,      kGeneral,
                                            kUnitStateEngaged,     kUnitStateTrapped,
                                            kUnitStateFalseReport, kUnitStateNoFormation,
                                            kUnitStateConfused,    kUnitStateRouted,
                                            kUnitStateElated};
// The seasons follow the calendar from spring at 0 to winter at 3.
constexpr std::array kSeasonNameTextWords = {kSpring, kSummer, kAutumn, kWinter};
// The two positions match kNorthSouth and kEastWest of CFixedBuildingData. Its kNoOrientation is
// 2, one past the end, and gives an empty string for that reason; a third word here would suddenly
// label every building without orientation.
constexpr std::array kOrientationNameWords = {kOrientationNorthSouth, kOrientationEastWest};
// Eight classes, 0 to 7. Water, bridge and shallows are separate words at 4, 5 and 7, with rock
// between them at 6, so a test for wet ground cannot be written as one range over these numbers.
constexpr std::array kTerrainClassNameWords = {kTerrainForest, kTerrainEarth,   kTerrainGrass,
                                               kTerrainSwamp,  kTerrainWater,   kTerrainBridge,
                                               kTerrainRock,   kTerrainShallows};
// These words are plain English ASCII, the same in both text columns of the table. Number 5 is the
// shortened "Trans.", while command 11 uses a different, fully written entry for transport.
constexpr std::array kStrategyKindNameWords = {
    kStrategyStandard, kStrategyDomestic,  kStrategyForce,   kStrategyBuilding,
    kStrategyArea,     kStrategyTransport, kStrategyMilitary};
// Fifteen effects, 0 to 14. Except for the single word at 0, the entries are whole sentences with
// their own full stop, so nothing has to be appended. Some neighbours differ by one added
// sentence: 1 eases infantry tactics, and 2 says the same and adds easier capture of officers.
// Numbers 11 to 14 name the particular tactics that a formation makes available.
constexpr std::array kFormationEffectTextWords = {
    kEffectNone,           kEffectInfantry,       kEffectInfantryCapture,     kEffectCavalry,
    kEffectCavalryDuel,    kEffectCavalryArchers, kEffectCavalryArchersChain, kEffectCrossbows,
    kEffectCrossbowsSnipe, kEffectSteady,         kEffectWeakAgainstInfantry, kEffectArrowRain,
    kEffectAssault,        kEffectArrowStorm,     kEffectStormAndStorm};
// Seventy-one commands, 0 to 70. Several words are borrowed from other groups, such as the
// strategist at 13, the captive at 55 and the building words at 40 to 50. Palisade, rockfall and
// rampart stand twice in a row, at 44 to 49, and transport stands at both 11 and 51. These repeats
// must stay, since dropping one would shift every later command, and a name cannot be turned back
// into a single command number.
constexpr std::array kCommandNameWords = {kCommandInspect,
                                          kCommandCommerce,
                                          kCommandCultivate,
                                          kCommandRepair,
                                          kCommandConscript,
                                          kCommandDrill,
                                          kCommandBuy,
                                          kCommandSell,
                                          kCommandDemolish,
                                          kCommandMarch,
                                          kCommandBuild,
                                          kCommandTransport,
                                          kCommandDelegate,
                                          kStatusStrategist,
                                          kCommandNobleRank,
                                          kCommandReward,
                                          kCommandBestow,
                                          kCommandConfiscate,
                                          kCommandExecute,
                                          kCommandBanish,
                                          kCommandDecidePolicy,
                                          kCommandSummon,
                                          kCommandMove,
                                          kCommandSearch,
                                          kCommandRecruit,
                                          kUnitStateFalseReport,
                                          kCommandDisturb,
                                          kCommandEncourage,
                                          kCommandRescue,
                                          kCommandSowDiscord,
                                          kCommandBurn,
                                          kCommandSeize,
                                          kCommandRumour,
                                          kCommandGift,
                                          kCommandRequest,
                                          kCommandReturn,
                                          kCommandUrgeSurrender,
                                          kCommandRecall,
                                          kAttack,
                                          kCommandAdvance,
                                          kBuildingCamp,
                                          kBuildingFort,
                                          kBuildingTower,
                                          kBuildingCastle,
                                          kBuildingPalisade,
                                          kBuildingPalisade,
                                          kBuildingRockfall,
                                          kBuildingRockfall,
                                          kBuildingRampart,
                                          kBuildingRampart,
                                          kBuildingStoneSoldiers,
                                          kCommandTransport,
                                          kCommandRetreat,
                                          kCommandCaptives,
                                          kCommandServiceTerms,
                                          kStatusCaptive,
                                          kCommandEnlist,
                                          kTargetUnit,
                                          kCommandIntercept,
                                          kCommandReinforce,
                                          kCommandOccupy,
                                          kCommandTrade,
                                          kCommandPolicy,
                                          kCommandIdle,
                                          kCommandAnswerSurrender,
                                          kCommandAnswerGift,
                                          kCommandDecideReturn,
                                          kCommandAnswerReturn,
                                          kCommandDecideRequest,
                                          kCommandAnswerRequest,
                                          kCommandRecruitFree};

}  // namespace

// Gives a read-only view of the whole table for code that walks all entries or needs the readable
// column, which FixedTextOf does not return.
std::span<const FixedText> FixedTextTable() {
    // The span only points at the static array, so nothing is copied and the view stays valid
    // while the program runs. Its size equals kFixedTextCount, and position i holds id i.
    return kFixedTexts;
}

// Returns the encoded bytes and not the readable column, so the result has to be drawn or measured
// as Big5; one Chinese character counts as two bytes.
const char* FixedTextOf(FixedTextId id) {
    // The id becomes a plain int so that a value cast from a bad number can be range-checked
    // before it is used as a subscript.
    const int index = static_cast<int>(id);
    // The subscript needs no search because the id order was proved at compile time. An id outside
    // the table gives an empty string, which cannot be told apart from an empty text by its
    // content.
    return index >= 0 && index < kFixedTextCount ? kFixedTexts[index].bytes : "";
}

// The fixed-building list passes 1 for a known tactic and writes an empty cell itself for an
// unknown one, so the cross at 0 appears only where a caller asks for it.
const char* MarkText(int index) {
    return WordAt(kMarkTextWords, index);
}

// Only 0 and 1 have words. A count or a bit mask must be reduced to a truth value first, since 2
// would give an empty string and not "done".
const char* DoneMarkText(int index) {
    return WordAt(kDoneMarkTextWords, index);
}

// Expects the step 0 to 4, not a score. No scaling takes place here, so a raw value of 50 would
// give an empty string.
const char* GetRelationName(int relation) {
    return WordAt(kRelationNameWords, relation);
}

// Policy 3 reads as taking buildings, and 4 already lies past the list and gives an empty string.
const char* PolicyName(int policy) {
    return WordAt(kPolicyNameWords, policy);
}

// Status 9 gives the ASCII text "NPC", the one status that is not written in Chinese; 10 and -1
// give an empty string.
const char* StatusName(int status) {
    return WordAt(kStatusNameWords, status);
}

// Names the ability itself and does not see a person's value: 1 gives the word for war, whatever
// the score is.
const char* AbilityName(int ability) {
    return WordAt(kAbilityNameWords, ability);
}

// Anything but 0 and 1 comes back empty, so a damaged value leaves a blank and causes no bad read.
const char* SexName(int sex) {
    return WordAt(kSexNameWords, sex);
}

// Accepts 0 to 3; a finer scale has to be grouped into these four steps by the caller.
const char* PersonalityName(int personality) {
    return WordAt(kPersonalityNameWords, personality);
}

// Takes the class of the injury and not health points: 1 is a light wound, while a points value
// such as 80 would give an empty string.
const char* GetInjuryName(int healthClass) {
    return WordAt(kInjuryNameWords, healthClass);
}

// Rows count from 0, so a caller that numbers them 1 to 3 would name the middle row for the front
// one and get nothing for the rear.
const char* RowName(int row) {
    return WordAt(kRowNameWords, row);
}

// Takes a building class, 0 to 10, and not a fixed-building type, 0 to 16.
// CFixedBuildingData::ClassName converts the type first; its class of -1 for an index outside the
// types arrives here and gives an empty string.
const char* GetBuildingTypeName(int buildingClass) {
    return WordAt(kBuildingTypeNameWords, buildingClass);
}

// Absence has its own word at 0, so a blank result means that the number was outside 0 to 2.
const char* StationName(int station) {
    return WordAt(kStationNameWords, station);
}

// Takes the category of a tactic, not the index of a tactic: tactic 11 passed by mistake would
// give an empty string, and tactic 2 would be named as horse archers.
const char* TacticCategoryName(int category) {
    return WordAt(kTacticCategoryNameWords, category);
}

// Names the kind of target only, as in 2 for a building; the name of the particular building has
// to come from its own record.
const char* TargetKindName(int targetKind) {
    return WordAt(kTargetKindNameWords, targetKind);
}

// The number is the kind and not the item's index in a table. The last kind is 12, and 13 gives an
// empty string.
const char* ItemKindName(int itemKind) {
    return WordAt(kItemKindNameWords, itemKind);
}

// A caller whose item has no special effect should pass a number outside the list, such as -1,
// since 0 names the safe retreat.
const char* ItemSpecialName(int special) {
    return WordAt(kItemSpecialNameWords, special);
}

// State 0 yields a visible word for "unused", so a caller that wants a blank for an unused unit
// has to test for it before calling.
const char* GetUnitStateName(int state) {
    return WordAt(kUnitStateNameWords, state);
}

// Takes the season and not the month, and does not wrap around: 3 is winter, and 4 gives an empty
// string and not spring.
const char* SeasonNameText(int season) {
    return WordAt(kSeasonNameTextWords, season);
}

// CFixedBuildingData::OrientationText passes its value straight through and relies on the empty
// string for no orientation. Its list cell tests for that case beforehand, because there dashes
// are shown and not a blank.
const char* OrientationName(int orientation) {
    return WordAt(kOrientationNameWords, orientation);
}

// Expects the coarse class, 0 to 7. A detailed terrain number has to be mapped to its class first,
// or it would pick an unrelated word or none.
const char* TerrainClassName(int terrainClass) {
    return WordAt(kTerrainClassNameWords, terrainClass);
}

// Because the words are ASCII, one byte is one character here, unlike the other name functions,
// whose words are mostly two bytes per character.
const char* StrategyKindName(int strategyKind) {
    return WordAt(kStrategyKindNameWords, strategyKind);
}

// Effect 0 gives the word for "none", while a number outside 0 to 14 gives an empty string, so the
// two cases look different on the screen.
const char* FormationEffectText(int effect) {
    return WordAt(kFormationEffectTextWords, effect);
}

// Different commands can return the same text, as 44 and 45 do, so compare commands by number and
// not by name. Number 71 is the first without a name.
const char* GetCommandName(int command) {
    return WordAt(kCommandNameWords, command);
}

// The cell text of column 52 in the fixed-building list. It gives a single blank or nothing at
// all, so both look empty, yet the text length still separates the two groups of classes.
const char* SpaceForBuildingClass(int buildingClass) {
    // Class 1 is the harbour and 3 to 10 are the camp through the stone soldiers; these get the
    // blank. The city at 0, the gate at 2 and any number outside the classes, such as -1, get the
    // empty string.
    return buildingClass == 1 || (buildingClass >= 3 && buildingClass <= 10) ? " " : "";
}
