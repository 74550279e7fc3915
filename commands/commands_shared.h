#pragma once
// What several files of the player's commands use alike: the words the
// order dialogs show, their explanations and prompts, the person parameters
// they list, the looks of their buttons, the controls they place alike, and
// a few small helpers of the command entries.

#include <cstdint>
#include <string>

#include "commands/marked_person_pages.h"
#include "commands/treasure_plates.h"

class CForceData;
class CGameData;
class CPersonData;
class CPersonList;

// --- Words --------------------------------------------------------------------------------
inline constexpr const char* kTreasure = "\xc4\x5f\xaa\xab";                       // 寶物
inline constexpr const char* kKind = "\xba\xd8\xc3\xfe";                           // 種類
inline constexpr const char* kAbility = "\xaf\xe0\xa4\x4f";                        // 能力
inline constexpr const char* kRuler = "\xa7\x67\xa5\x44";                          // 君主
inline constexpr const char* kTarget = "\xb9\xef\xb6\x48\xaa\x5a\xb1\x4e";         // 對象武將
inline constexpr const char* kOfficer = "\xaa\x5a\xb1\x4e";                        // 武將
inline constexpr const char* kOfficerText = "\xb0\xf5\xa6\xe6\xaa\x5a\xb1\x4e";    // 執行武將
inline constexpr const char* kLoyalty = "\xa9\xbe\xb8\xdb";                        // 忠誠
inline constexpr const char* kLeadershipText = "\xb2\xce\xb2\x76";                 // 統率
inline constexpr const char* kIntelligenceText = "\xb4\xbc\xa4\x4f";               // 智力
inline constexpr const char* kPoliticsText = "\xac\x46\xaa\x76";                   // 政治
inline constexpr const char* kWarText = "\xaa\x5a\xa4\x4f";                        // 武力
inline constexpr const char* kSoldiersText = "\xa4\x68\xa7\x4c";                   // 士兵
inline constexpr const char* kMoraleText = "\xa4\x68\xae\xf0";                     // 士氣
inline constexpr const char* kStateText = "\xaa\xac\xba\x41";                      // 狀態
inline constexpr const char* kFriendshipText = "\xa4\xcd\xa6\x6e";                 // 友好
inline constexpr const char* kCommanderText = "\xa4\x6a\xb1\x4e\xb2\xce\xb2\x76";  // 大將統率
inline constexpr const char* kFundsText = "\xb8\xea\xaa\xf7";                      // 資金
inline constexpr const char* kFoodText = "\xa7\x4c\xc2\xb3";                       // 兵糧
inline constexpr const char* kRank = "\xc0\xef\xa6\xec";                           // 爵位
inline constexpr const char* kNoRank = "\xb5\x4c";                                 // 無
inline constexpr const char* kCommand = "\xab\xfc\xb4\xa7";                        // 指揮
inline constexpr const char* kAcceptText = "\xa4\xb9\xbf\xd5";                     // 允諾
inline constexpr const char* kRefuseText = "\xa9\xda\xb5\xb4";                     // 拒絕
inline constexpr const char* kAllowText = "\xb3\x5c\xa5\x69";                      // 許可
inline constexpr const char* kForbidText = "\xa4\xa3\xb3\x5c\xa5\x69";             // 不許可
inline constexpr const char* kOrderLabel = "\xa9\x52\xa5\x4f";                     // 命令
inline constexpr const char* kTargetLabel = "\xa5\xd8\xbc\xd0";                    // 目標
inline constexpr const char* kRetreatLabel = "\xa6\xdb\xa5\x44\xba\x4d\xb0\x68";   // 自主撤退
inline constexpr const char* kAttackText = "\xa7\xf0\xc0\xbb";                     // 攻擊
inline constexpr const char* kAnyCaption = "\xbf\xef\xbe\xdc\xb9\xef\xb6\x48";     // 選擇對象
inline constexpr const char* kArrow = "\xa1\xf7";                                  // →
inline constexpr const char* kCountFormat = "\x25\x64\xa6\x57";                    // %d名
inline constexpr const char* kTitleFormat =
    "\xa9\x52\xa5\x4f\xb3\x5d\xac\x49\xa1\x40\x25\x73\xa1\x40";  // 命令設施　%s　
inline constexpr const char* kTitleHead = "\xb0\xf5\xa6\xe6\xb3\x5d\xac\x49\xa1\x40";  // 執行設施　
inline constexpr const char* kTravelHead =
    "\xa8\xec\xb9\x46\xb9\x77\xa9\x77\xa1\x40";                 // 到達預定　
inline constexpr const char* kTravelTail = "\xa4\xe9\xa1\x40";  // 日　
inline constexpr const char* kNoTravelDays =
    "\xa8\xec\xb9\x46\xb9\x77\xa9\x77\xa1\x40\xa1\x40\xa4\xe9";  // 到達預定　　日

// --- Explanations and prompts -----------------------------------------------------------
inline constexpr int kCancelExplanation = 8071;
inline constexpr int kOfficerExplanation = 8067;
inline constexpr int kItemExplanation = 8072;
inline constexpr int kChooseExplanation = 8073;
inline constexpr int kForceExplanation = 8080;
inline constexpr int kNothingChosenExplanation = 7936;
inline constexpr int kNoForceExplanation = 7938;
inline constexpr int kChooseItemPrompt = 7942;

// --- Persons ---------------------------------------------------------------------------------
// A person's abilities, the index of CPersonData::GetAbility.
inline constexpr int kLeadership = 0;
inline constexpr int kIntelligence = 2;
// The person parameters of the first ability (the four follow each other),
// of loyalty, precedence and the relation to another force.
inline constexpr int kFirstAbilityParam = 27;
inline constexpr int kLoyaltyParam = 81;
inline constexpr int kPrecedenceParam = 83;
inline constexpr int kRelationParam = 130;
// Sort keys: a status or relation step outweighs everything after it.
inline constexpr int kStatusWeight = 1048576;
inline constexpr int kRelationWeight = 1048576;
// The least friendly owner first: relation steps outweigh force indexes.
inline constexpr int kFacilityKeyBase = 104857650;
inline constexpr int kFullMorale = 100;

// --- Buttons ---------------------------------------------------------------------------------
// The order dialogs' standard button look.
inline constexpr std::uint32_t kButtonFill = 0x80101010u;
inline constexpr int kButtonTextColour = 7;
inline constexpr int kButtonFont = 1;
inline constexpr std::uint32_t kButtonDrawFlags = 64;
inline constexpr int kButtonTextColours[8] = {13, 7, 7, 7, 15, 0, 15, 0};
inline constexpr int kCancelOutlineColours[8] = {0, 21, 21, 21, 0, 7, 0, 7};

// --- Controls --------------------------------------------------------------------------------
// The button that picks the treasure, and the treasure plates' picture and
// the ruler's card.
inline constexpr int kItemButtonId = 1000;
inline constexpr int kPictureId = TreasurePlates::kPictureId;
inline constexpr int kRulerCardId = TreasurePlates::kFirstCardId + 1;
// The marking button and the page buttons of the marked persons.
inline constexpr int kMarkButtonId = 1000;
inline constexpr int kNextPageId = MarkedPersonPages::kNextPageId;
inline constexpr int kPreviousPageId = MarkedPersonPages::kPreviousPageId;
inline constexpr int kCaptionPlateId = 1100;
inline constexpr int kTableId = 2560;
inline constexpr int kSeparatorId = 2600;
inline constexpr int kTitleHeight = 32;
inline constexpr int kCaptionHeight = 32;
// The title's width grows with the facility's name.
inline constexpr int kTitleCharWidth = 8;
inline constexpr int kTitleMargin = 32;
// The officer tables: three columns, the name's edge, right-aligned cells.
inline constexpr int kTableColumns = 3;
inline constexpr int kNameColumnEdge = 80;
inline constexpr int kRightAligned = 2;

// --- Map pickers -------------------------------------------------------------------------------
// A picker's answer.
inline constexpr int kDecided = 1;
inline constexpr int kCancelled = 2;
// The march's code, the candidates it collects and its shaded range.
inline constexpr int kMarchCode = 39;
inline constexpr int kCollectEverything = 0x3F;
inline constexpr int kShadedRange = 0;

// --- Helpers ---------------------------------------------------------------------------------
// A list of the one officer.
CPersonList ListOfOne(CPersonData* officer);
// The list's first person; null without one.
CPersonData* FirstPerson(const CPersonList& list);
// The record's top force; null for an invalid record.
CForceData* TopForceOf(const CGameData* record);
// The message with the number in its first slot.
std::string MessageWithNumber(std::int32_t id, int number);
// The text's length in bytes; 0 for null.
int TextLength(const char* text);
