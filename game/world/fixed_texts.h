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
    kFamilyLiu,              // 劉
    kFullWidthDash,          // －
    kFullWidthAsterisk,      // ＊
    kSeparatingDot,          // ‧
    kOpenBracket,            // 〈
    kCloseBracket,           // 〉
    kMarkNo,                 // ×
    kMarkYes,                // ○
    kMarkExcellent,          // ◎
    kNotDone,                // 未
    kDone,                   // 完
    kUnitSuffix,             // 隊
    kSurroundings,           // 周圍
    kFunds,                  // 資金
    kFood,                   // 兵糧
    kJianye,                 // 建業
    kSpring,                 // 春
    kSummer,                 // 夏
    kAutumn,                 // 秋
    kWinter,                 // 冬
    kUnitStateUnused,        // 未使用
    kGeneral,                // 一般
    kUnitStateEngaged,       // 交戰
    kUnitStateTrapped,       // 陷住
    kUnitStateFalseReport,   // 偽報
    kUnitStateNoFormation,   // 無陣
    kUnitStateConfused,      // 混亂
    kUnitStateRouted,        // 潰敗
    kUnitStateElated,        // 高昂
    kAttack,                 // 攻擊
    kIgnore,                 // 無視
    kPermitted,              // 許可
    kNotPermitted,           // 不許可
    kPolicyGeneral,          // 一般委任
    kPolicyDomestic,         // 重視內政
    kPolicyDefeatEnemies,    // 打倒敵勢
    kPolicyTakeBuildings,    // 攻略設施
    kBuildingCity,           // 都市
    kBuildingPort,           // 港
    kBuildingGate,           // 關
    kBuildingCamp,           // 陣
    kBuildingFort,           // 砦
    kBuildingTower,          // 箭樓
    kBuildingCastle,         // 城塞
    kBuildingPalisade,       // 柵欄
    kBuildingRockfall,       // 土砂
    kBuildingRampart,        // 土壘
    kBuildingStoneSoldiers,  // 石兵
    kStationAbsent,          // 不在
    kStationPosted,          // 駐在
    kStationResident,        // 常駐
    kInfantry,               // 步兵
    kCavalry,                // 騎兵
    kHorseArchers,           // 弓騎
    kCrossbows,              // 弩兵
    kNavy,                   // 水軍
    kSiege,                  // 攻城
    kWits,                   // 智略
    kSchemes,                // 謀略
    kStratagems,             // 策略
    kTraining,               // 修行
    kStatusRuler,            // 君主
    kStatusCommander,        // 都督
    kStatusStrategist,       // 軍師
    kStatusCaptive,          // 俘虜
    kStatusFree,             // 在野
    kStatusUnknown,          // 未知
    kStatusWaiting,          // 待命
    kStatusDead,             // 死亡
    kStatusOutsidePlay,      // NPC
    kRowFront,               // 前鋒
    kRowMiddle,              // 中鋒
    kRowRear,                // 後衛
    kHealthGood,             // 良
    kHealthLightWound,       // 輕傷
    kHealthHeavyWound,       // 重傷
    kEndlessLoop,            // 無限迴圈
    kGameTextAllocFailed,    // 訊息用記憶體的保有動作失敗。
    kGameTextOpenFailed,     // 訊息管理的初始化動作失敗。
    kBiographyAllocFailed,   // 武將訊息用記憶體的保有動作失敗。
    kBiographyOpenFailed,    // 武將訊息管理的初始化動作失敗。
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
// "×", "○", "◎" for 0..2: no, yes, excellent.
const char* MarkText(int index);
// "未", "完" for 0..1.
const char* DoneMarkText(int index);
const char* PolicyName(int policy);
const char* StatusName(int status);
const char* GetInjuryName(int healthClass);
const char* RowName(int row);
const char* GetBuildingTypeName(int buildingClass);
const char* StationName(int station);
const char* TacticCategoryName(int category);
const char* GetUnitStateName(int state);
const char* SeasonNameText(int season);
