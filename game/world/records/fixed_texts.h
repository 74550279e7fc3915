#pragma once
// The game's fixed texts: every code page 950 text the program carries
// itself rather than reading from the message archive. Each has an id, its
// bytes and, beside them, its UTF-8 form so that a reader can see what the
// bytes say (a test holds the two together).
//
// The word tables below turn a code into one of these texts; each answers
// the empty text for a code outside its table.

#include <cstdint>
#include <span>

enum class FixedTextId : uint16_t {
    kFamilyLiu,                  // 劉
    kFullWidthDash,              // －
    kFullWidthAsterisk,          // ＊
    kSeparatingDot,              // ‧
    kOpenBracket,                // 〈
    kCloseBracket,               // 〉
    kMarkNo,                     // ×
    kMarkYes,                    // ○
    kMarkExcellent,              // ◎
    kMarkPartly,                 // △
    kNotDone,                    // 未
    kDone,                       // 完
    kUnitSuffix,                 // 隊
    kMoving,                     // 移動中
    kSurroundings,               // 周圍
    kFunds,                      // 資金
    kFood,                       // 兵糧
    kJianye,                     // 建業
    kSpring,                     // 春
    kSummer,                     // 夏
    kAutumn,                     // 秋
    kWinter,                     // 冬
    kUnitStateUnused,            // 未使用
    kGeneral,                    // 一般
    kUnitStateEngaged,           // 交戰
    kUnitStateTrapped,           // 陷住
    kUnitStateFalseReport,       // 偽報
    kUnitStateNoFormation,       // 無陣
    kUnitStateConfused,          // 混亂
    kUnitStateRouted,            // 潰敗
    kUnitStateElated,            // 高昂
    kAttack,                     // 攻擊
    kIgnore,                     // 無視
    kPermitted,                  // 許可
    kNotPermitted,               // 不許可
    kPolicyGeneral,              // 一般委任
    kPolicyDomestic,             // 重視內政
    kPolicyDefeatEnemies,        // 打倒敵勢
    kPolicyTakeBuildings,        // 攻略設施
    kBuildingCity,               // 都市
    kBuildingPort,               // 港
    kBuildingGate,               // 關
    kBuildingCamp,               // 陣
    kBuildingFort,               // 砦
    kBuildingTower,              // 箭樓
    kBuildingCastle,             // 城塞
    kBuildingPalisade,           // 柵欄
    kBuildingRockfall,           // 土砂
    kBuildingRampart,            // 土壘
    kBuildingStoneSoldiers,      // 石兵
    kStationAbsent,              // 不在
    kStationPosted,              // 駐在
    kStationResident,            // 常駐
    kInfantry,                   // 步兵
    kCavalry,                    // 騎兵
    kHorseArchers,               // 弓騎
    kCrossbows,                  // 弩兵
    kNavy,                       // 水軍
    kSiege,                      // 攻城
    kWits,                       // 智略
    kSchemes,                    // 謀略
    kStratagems,                 // 策略
    kTraining,                   // 修行
    kStatusRuler,                // 君主
    kStatusCommander,            // 都督
    kStatusStrategist,           // 軍師
    kStatusCaptive,              // 俘虜
    kStatusFree,                 // 在野
    kStatusUnknown,              // 未知
    kStatusWaiting,              // 待命
    kStatusDead,                 // 死亡
    kStatusOutsidePlay,          // NPC
    kRowFront,                   // 前鋒
    kRowMiddle,                  // 中鋒
    kRowRear,                    // 後衛
    kHealthGood,                 // 良
    kHealthLightWound,           // 輕傷
    kHealthHeavyWound,           // 重傷
    kEndlessLoop,                // 無限迴圈
    kGameTextAllocFailed,        // 訊息用記憶體的保有動作失敗。
    kGameTextOpenFailed,         // 訊息管理的初始化動作失敗。
    kBiographyAllocFailed,       // 武將訊息用記憶體的保有動作失敗。
    kBiographyOpenFailed,        // 武將訊息管理的初始化動作失敗。
    kRelationHostile,            // 險惡
    kRelationDiscord,            // 不和
    kRelationNeutral,            // 中立
    kRelationFavour,             // 好意
    kRelationTrust,              // 信賴
    kAbilityLeadership,          // 統率
    kAbilityWar,                 // 武力
    kAbilityIntelligence,        // 智力
    kAbilityPolitics,            // 政治
    kSexMale,                    // 男
    kSexFemale,                  // 女
    kPersonalityReckless,        // 莽撞
    kPersonalityBold,            // 剛膽
    kPersonalityCalm,            // 冷靜
    kPersonalityCautious,        // 慎重
    kTargetPerson,               // 武將
    kTargetUnit,                 // 部隊
    kTargetBuilding,             // 設施
    kTargetForce,                // 勢力
    kItemHorse,                  // 名馬
    kItemWeapon,                 // 武器
    kItemWarBook,                // 兵書
    kItemStateBook,              // 政書
    kItemHistory,                // 史書
    kItemClassic,                // 經書
    kItemTreatise,               // 論文
    kItemMap,                    // 地圖
    kItemMedicine,               // 醫書
    kItemStrangeBook,            // 奇書
    kItemSeal,                   // 玉璽
    kItemTreasure,               // 寶物
    kItemOrnament,               // 裝飾
    kSpecialSafeRetreat,         // 安然撤退
    kSpecialRenown,              // 信望+100
    kOrientationNorthSouth,      // 南北
    kOrientationEastWest,        // 東西
    kTerrainForest,              // 森
    kTerrainEarth,               // 土
    kTerrainGrass,               // 草
    kTerrainSwamp,               // 濕地
    kTerrainWater,               // 水域
    kTerrainBridge,              // 橋
    kTerrainRock,                // 岩
    kTerrainShallows,            // 淺瀨
    kStrategyStandard,           // Standard
    kStrategyDomestic,           // Domestic
    kStrategyForce,              // Force
    kStrategyBuilding,           // Building
    kStrategyArea,               // Area
    kStrategyTransport,          // Trans.
    kStrategyMilitary,           // Military
    kEffectNone,                 // 無
    kEffectInfantry,             // 易於發動步兵系兵法。
    kEffectInfantryCapture,      // 易於發動步兵系兵法。較易虜獲敵方武將。
    kEffectCavalry,              // 易於發動騎兵系兵法。
    kEffectCavalryDuel,          // 易於發動騎兵系兵法。較易發動單挑。
    kEffectCavalryArchers,       // 易於發動騎兵、弓騎系兵法。
    kEffectCavalryArchersChain,  // 易於發動騎兵、弓騎系兵法。較易發動兵法連鎖。
    kEffectCrossbows,            // 易於發動弩兵系兵法。
    kEffectCrossbowsSnipe,       // 易於發動弩兵、弓騎系兵法。較易發動狙擊。
    kEffectSteady,               // 狀況不易失常。士兵不易死亡。
    kEffectWeakAgainstInfantry,  // 對步兵系兵法的防禦較弱。
    kEffectArrowRain,            // 可發動兵法「箭雨」。
    kEffectAssault,              // 可發動兵法「強襲」。
    kEffectArrowStorm,           // 可發動兵法「箭嵐」。
    kEffectStormAndStorm,        // 可發動兵法「強攻」「箭嵐」。
    kCommandInspect,             // 巡察
    kCommandCommerce,            // 商業
    kCommandCultivate,           // 開墾
    kCommandRepair,              // 修築
    kCommandConscript,           // 徵兵
    kCommandDrill,               // 訓練
    kCommandBuy,                 // 買進
    kCommandSell,                // 賣出
    kCommandDemolish,            // 撤除
    kCommandMarch,               // 出征
    kCommandBuild,               // 建設
    kCommandTransport,           // 輸送
    kCommandDelegate,            // 委任
    kCommandNobleRank,           // 爵位
    kCommandReward,              // 褒獎
    kCommandBestow,              // 授與
    kCommandConfiscate,          // 沒收
    kCommandExecute,             // 處斬
    kCommandBanish,              // 流放
    kCommandDecidePolicy,        // 決定方針
    kCommandSummon,              // 召來
    kCommandMove,                // 移動
    kCommandSearch,              // 探索
    kCommandRecruit,             // 登庸
    kCommandDisturb,             // 擾亂
    kCommandEncourage,           // 激勵
    kCommandRescue,              // 救援
    kCommandSowDiscord,          // 離間
    kCommandBurn,                // 燒夷
    kCommandSeize,               // 奪取
    kCommandRumour,              // 流言
    kCommandGift,                // 贈與
    kCommandRequest,             // 請求
    kCommandReturn,              // 交還
    kCommandUrgeSurrender,       // 勸降
    kCommandRecall,              // 撤回
    kCommandAdvance,             // 進軍
    kCommandRetreat,             // 撤退
    kCommandCaptives,            // 俘虜處置
    kCommandServiceTerms,        // 仕官待遇
    kCommandEnlist,              // 延攬
    kCommandIntercept,           // 迎擊
    kCommandReinforce,           // 援軍
    kCommandOccupy,              // 占領
    kCommandTrade,               // 買賣
    kCommandPolicy,              // 方針
    kCommandIdle,                // 閒人
    kCommandAnswerSurrender,     // 回覆勸降
    kCommandAnswerGift,          // 回覆贈與
    kCommandDecideReturn,        // 決定交還
    kCommandAnswerReturn,        // 回覆交還
    kCommandDecideRequest,       // 決定請求
    kCommandAnswerRequest,       // 回覆請求
    kCommandRecruitFree,         // 登庸在野
    kOthersFormat,               // 及其他%d勢力
    kKeepKeyPerson,              // 擁立
    kDeposeKeyPerson,            // 廢退
    // The player's search events: the items of their choices, the
    // calamities, parties, beasts and goods they name, and the sites that
    // recall the ancients (twelve study sites, then sixteen relic sites).
    kAgree,             // 應允
    kGiveUp,            // 放棄
    kPromise,           // 允諾
    kRefuse,            // 拒絕
    kRelease,           // 解放
    kWatch,             // 靜觀
    kBeheadMerchant,    // 處斬商人
    kDrought,           // 旱魃
    kFlood,             // 洪水
    kPoorHarvest,       // 歉收
    kPlague,            // 瘟疫
    kGiveFundsFormat,   // 施與金錢%d
    kGiveFoodFormat,    // 施與兵糧%d
    kMerchant,          // 商人
    kOfficial,          // 官吏
    kSettleByForce,     // 武力解決
    kSettleByWits,      // 智力解決
    kAskMore,           // 要求追加
    kAskMoney,          // 要求金錢
    kSubdue,            // 討伐
    kAppeaseFormat,     // 以金錢%d懷柔
    kArbitrateByForce,  // 武力仲裁
    kArbitrateInPeace,  // 和平仲裁
    kTiger,             // 虎
    kWhiteTiger,        // 白虎
    kFierceTiger,       // 凶虎
    kSavageTiger,       // 暴虎
    kFight,             // 戰鬥
    kFlee,              // 逃走
    kAllow,             // 容許
    kSlay,              // 斬殺
    kGoodsSaltFields,   // 鹽田
    kGoodsTextiles,     // 紡織品
    kGoodsCarriage,     // 流通
    kGoodsTrade,        // 貿易
    kGoodsHerding,      // 放牧
    kGoodsIronMines,    // 鐵礦
    kGoodsFarmland,     // 農地
    kGoodsOrchards,     // 果樹
    kSiteSunWu,         // 孫武
    kSiteSunBin,        // 孫臏
    kSiteZhangLiang,    // 張良
    kSiteGuanZhong,     // 管仲
    kSiteShangYang,     // 商鞅
    kSiteXiaoHe,        // 蕭何
    kSiteBaiQi,         // 白起
    kSiteXiangYu,       // 項羽
    kSiteHanXin,        // 韓信
    kSiteYueYi,         // 樂毅
    kSiteLianPo,        // 廉頗
    kSiteWuQi,          // 吳起
    kSiteLiGuang,       // 李廣
    kSiteHuoQubing,     // 霍去病
    kSiteWeiQing,       // 衛青
    kSiteZhouYafu,      // 周亞夫
    kSiteTianDan,       // 田單
    kSiteWangJian,      // 王翦
    kSiteMengTian,      // 蒙恬
    kSiteZhaoShe,       // 趙奢
    kSiteZiChan,        // 子產
    kSiteYiYin,         // 伊尹
    kSiteZhouGong,      // 周公
    kSiteYanYing,       // 晏嬰
    kSiteLiSi,          // 李斯
    kSiteGuiguzi,       // 鬼谷子
    kSiteLuShang,       // 呂尚
    kSiteFanLi,         // 范蠡
    // The media manager's boxes when music or sound cannot start.
    kMusicStartFailed,  // BGM初始化失敗，\n無法以現在的環境設定演奏BGM。
    kSoundStartFailed,  // 音效初始化失敗，\n無法以現在的環境設定發出音效。
    // The bandits a search meets, by the class of the place's area, and the
    // choice that spares the last sovereign.
    kBanditsHorse,     // 馬賊
    kBanditsMountain,  // 山賊
    kBanditsSea,       // 海賊
    kBanditsRobber,    // 盜賊
    kBanditsRiver,     // 江賊
    kProtect,          // 保護
    // The two epilogues of the ending.
    kEpilogueConquest,    // 稱霸大陸型
    kEpilogueProsperity,  // 繁榮國內型
    // The text-entry dialogs' buttons.
    kAnswerYes,  // 是
    kAnswerNo,   // 否
    kExecute,    // 執行
    kAbort,      // 中止
    // After a force's name on a speaker's panel.
    kForceSuffix,  // 軍
    // The close and help buttons of the information windows and lists.
    kClose,     // 關閉
    kQuestion,  // ？
    // The list dialogs' buttons.
    kListDecide,     // 決定
    kListList,       // 一覽
    kListSelectAll,  // 總括選擇
    kListClearAll,   // 總括解除
    // The explanation of a list without its own: the title goes in at %s.
    // Code page 950 has no kana, so these bytes are the text's code page
    // 932 form, drawn as the font draws them.
    kListNoPrompt,  // %sの説明文が用意されていません！
    // The envoy's line of the diplomacy scene's title band.
    kEnvoyLabel,      // 使者
    kFullWidthColon,  // ：
    // The boxes of a data file the game finds wanting and of a start that
    // cannot go on: the data folder, then the file, go in at the two %s; the
    // folder alone at the one.
    kDataFileUnreadable,  // 無法從資料夾 %s 讀取 %s。
    kDataFileDamaged,     // 資料夾 %s 中的 %s 已損壞。
    kDataFolderMissing,   // 找不到遊戲資料的資料夾 %s。
    // A save slot whose file is no readable save, and the word after a load
    // that had to hold values of the save to their ranges.
    kSaveDamaged,  // 記錄已損壞
    kLoadMended,   // 這個記錄中有損壞的數值，已修正後載入。
    // A scenario of the chooser whose file is there but cannot be read: its
    // row, and why it cannot be chosen where a scenario's description shows,
    // the folder, then the file, at the two %s.
    kScenarioDamaged,     // 劇本檔案已損壞
    kScenarioUnreadable,  // 資料夾 %s 中的\n%s 無法讀取，不能選擇。
    kCount
};

inline constexpr int kFixedTextCount = static_cast<int>(FixedTextId::kCount);

struct FixedText {
    FixedTextId id;
    const char* bytes;  // code page 950
    const char* utf8;
};

// Every fixed text, in id order.
std::span<const FixedText> FixedTextTable();
// The code page 950 bytes of a fixed text.
const char* FixedTextOf(FixedTextId id);

// --- Word tables ----------------------------------------------------------------
// The no, yes and excellent marks.
const char* MarkText(int index);
// Not done, done.
const char* DoneMarkText(int index);
const char* GetRelationName(int relation);
const char* PolicyName(int policy);
const char* StatusName(int status);
const char* AbilityName(int ability);
const char* SexName(int sex);
const char* PersonalityName(int personality);
const char* GetInjuryName(int healthClass);
const char* RowName(int row);
const char* GetBuildingTypeName(int buildingClass);
const char* StationName(int station);
const char* TacticCategoryName(int category);
const char* TargetKindName(int targetKind);
const char* ItemKindName(int itemKind);
const char* ItemSpecialName(int special);
const char* GetUnitStateName(int state);
const char* SeasonNameText(int season);
const char* OrientationName(int orientation);
const char* TerrainClassName(int terrainClass);
const char* StrategyKindName(int strategyKind);
// The effect line of a formation.
const char* FormationEffectText(int effect);
// The names of the command codes, in code order.
const char* GetCommandName(int command);
// A single space for building classes 1 and 3..10; the empty text for 0, 2
// and any other class.
const char* SpaceForBuildingClass(int buildingClass);
