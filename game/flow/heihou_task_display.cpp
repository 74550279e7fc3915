// How a tactic is shown to a player: the announcement in the log, the
// participants' lines, the zoom-in scene and the reactions.

#include <algorithm>
#include <array>

#include "game/flow/flow_shared.h"
#include "game/flow/heihou_trigger.h"
#include "game/flow/map_screen.h"
#include "game/world/heihou_data.h"
#include "game/world/map_requests.h"
#include "game/world/person_data.h"
#include "game/world/square_data.h"
#include "game/world/unit_data.h"
#include "game/world/world_messages.h"
#include "game/world/world_searches.h"

namespace {

constexpr uint32_t kAnnounceNobody = 9701;
constexpr uint32_t kAnnounceDaily = 9812;
constexpr uint32_t kAnnounceDuelSide = 9704;
constexpr uint32_t kAnnounceDuelOpponent = 9821;
constexpr uint32_t kAnnounceChainSide = 9831;
constexpr uint32_t kAnnounceChainOpponent = 9832;
constexpr uint32_t kAnnounceSide = 9699;
constexpr uint32_t kAnnounceOpponent = 9700;
constexpr uint32_t kAnnounceJoiner = 9702;
constexpr uint32_t kChainLineConfused = 7024;
constexpr uint32_t kChainLineBroken = 7027;
constexpr uint32_t kSnipeCall = 6596;
constexpr uint32_t kSnipedLine7 = 6597;
constexpr uint32_t kSnipedLine4 = 6598;
constexpr uint32_t kSnipedLine1 = 6599;
constexpr uint32_t kSeenThroughLine = 6625;
constexpr uint32_t kSeenThroughAnswer = 6634;
constexpr uint32_t kStruckLine = 6615;
constexpr uint32_t kTaskSeenThroughLog = 9703;
constexpr uint32_t kRescuePair = 10497;
constexpr uint32_t kRescueLogPlayer = 9696;

// The participants' lines: entry k for participant k, else entry task + 5.
constexpr std::array<int, 46> kTacticLines{
    -1,   6603, 6606, 6609, 6612, 6600, 6637, 7030, 7033, 6643, 6640, 6646, 6651, 7036, 6656, 6661,
    6666, -1,   -1,   -1,   -1,   -1,   -1,   -1,   -1,   -1,   -1,   -1,   -1,   -1,   -1,   -1,
    -1,   -1,   -1,   -1,   6673, 6678, 6684, 6687, -1,   -1,   -1,   -1,   -1,   -1};

// Gives -1 both for an entry outside the table and for one without a line, so callers need just
// one test.
int LineOf(int entry) {
    return entry >= 0 && entry < static_cast<int>(kTacticLines.size()) ? kTacticLines[entry] : -1;
}

}  // namespace

void CHeihouTask::Say(uint32_t message, CPersonData* speaker,
                      std::vector<const CGameData*> records) {
    WorldMessages().ShowPersonMessage({message, std::move(records)}, speaker, kMessagePosition, 0,
                                      1);
}

// A null speaker drops the message silently, so callers can pass a looked-up person without
// testing it.
void CHeihouTask::PairMessage(uint32_t message, CPersonData* speaker,
                              std::vector<const CGameData*> records, int side) {
    if (speaker == nullptr) {
        return;
    }
    // The speaker's location supplies the unit and its top force supplies the colour. Without a
    // unit or a valid top force the colour is 0.
    CUnitData* unit = speaker->GetLocation();
    const CForceData* top = unit != nullptr ? unit->GetTopForce() : nullptr;
    WorldMessages().QueueMapPairMessage({message, std::move(records)}, speaker, unit,
                                        IsValidData(top) ? top->GetColour() : 0, side);
}

void CHeihouTask::LogLine(uint32_t message, std::vector<const CGameData*> records,
                          std::vector<int> numbers, int colour, CGameData* square,
                          CGameData* force) {
    WorldMessages().QueueMapMessageInListMode({message, std::move(records), std::move(numbers)},
                                              colour, square, force);
}

CPersonData* CHeihouTask::OpponentLeaderOr670() const {
    CPersonData* leader = exchange_.opponent->GetLeader();
    return leader != nullptr ? leader : GetPersonByKey(kStandInKey);
}

CPersonData* CHeihouTask::OpponentBestInCategory() const {
    const CHeihouData* tactic = GetTactic();
    // The call needs somewhere to write the officer's score, but only the officer is used here.
    int value = 0;
    CPersonData* best = exchange_.opponent->GetBestOfficerB(
        &value, tactic != nullptr ? tactic->GetCategory() : 0, 1);
    return best != nullptr ? best : GetPersonByKey(kStandInKey);
}

CPersonData* CHeihouTask::OpponentBestInIntelligence() const {
    int value = 0;
    CPersonData* best = exchange_.opponent->GetBestOfficerA(&value, 2, 1);
    return best != nullptr ? best : GetPersonByKey(kStandInKey);
}

void CHeihouTask::AnnounceTactic(CPersonData* challenged) {
    CUnitData* side = exchange_.side;
    CUnitData* opponent = exchange_.opponent;
    CForceData* sideTop = side->GetTopForce();
    CForceData* opponentTop = opponent->GetTopForce();
    const CHeihouData* tactic = GetTactic();
    // With no player on either side, a single neutral line is logged without a viewing force, and
    // the more detailed wording is skipped.
    if (!IsPlayerControlledForce(sideTop) && !IsPlayerControlledForce(opponentTop)) {
        LogLine(kAnnounceNobody, {sideTop, side, tactic}, {}, 2, side->GetSquare(), nullptr);
        return;
    }
    // If players control both sides, the acting side's view wins and its top force is the viewer.
    const bool sideView = IsPlayerControlledForce(sideTop);
    CForceData* viewer = sideView ? sideTop : opponentTop;
    auto log = [&](uint32_t message, std::vector<const CGameData*> records) {
        LogLine(message, std::move(records), {}, 1, side->GetSquare(), viewer);
    };
    // Rally and recovery help the user's own side, so their line names no opponent.
    if (taskIndex_ == 28 || taskIndex_ == 29) {
        log(kAnnounceDaily, {user_, side, tactic});
        return;
    }
    // This is the only branch that uses the challenged person. The records change order with the
    // view, because the two messages name the forces and duellists differently.
    if (taskIndex_ == kTaskDuel) {
        if (sideView) {
            log(kAnnounceDuelSide, {opponentTop, user_, challenged});
        } else {
            log(kAnnounceDuelOpponent, {sideTop, challenged, user_});
        }
        return;
    }
    if (chained_ != 0) {
        log(sideView ? kAnnounceChainSide : kAnnounceChainOpponent, {user_, opponent, tactic});
    } else {
        log(sideView ? kAnnounceSide : kAnnounceOpponent, {user_, side, opponent, tactic});
    }
    // Reached by chained and ordinary tactics alike. The user is skipped because the line above
    // has already named them.
    for (CGameData* joiner : participants_) {
        if (joiner != user_) {
            log(kAnnounceJoiner, {joiner, tactic});
        }
    }
}

void CHeihouTask::SpeakTacticLines() {
    const CHeihouData* tactic = GetTactic();
    CPersonData* leader = OpponentLeaderOr670();
    const CForceData* sideTop = exchange_.side->GetTopForce();
    int k = 0;
    for (CGameData* record : participants_) {
        auto* speaker = static_cast<CPersonData*>(record);
        // In a chained tactic the first speaker comments on the opponent's state instead of using
        // the table. If the opponent is neither confused nor broken, that speaker stays silent.
        if (k == 0 && chained_ != 0) {
            const int state = exchange_.opponent->GetState();
            if (state == kUnitConfused) {
                Say(kChainLineConfused, speaker, {speaker, tactic});
            } else if (state == kUnitBroken) {
                Say(kChainLineBroken, speaker, {speaker, tactic});
            }
        } else {
            int line = LineOf(k);
            if (line < 0) {
                line = LineOf(taskIndex_ + 5);
            }
            if (line >= 0) {
                Say(static_cast<uint32_t>(line), speaker, {speaker, leader, tactic, sideTop});
            }
        }
        // Advances even when nobody spoke, so each later participant keeps the entry for their
        // position.
        ++k;
    }
}

void CHeihouTask::ShowDamageTactic(const DamageOutcome& outcome) {
    CUnitData* side = exchange_.side;
    CUnitData* opponent = exchange_.opponent;
    const CHeihouData* tactic = GetTactic();
    PointMapAt(side->GetSquare());
    MapScreen().QueueAnimeHeihouEffect(side, {opponent}, taskIndex_);
    AnnounceTactic();
    SpeakTacticLines();

    // Caps the number at the soldiers present at the time of the call: 1200 damage against 800
    // soldiers is shown as 800. Calling this after the damage has been applied would cap it at the
    // reduced count.
    const int shown = std::min(outcome.damage, opponent->GetSoldiers());
    TacticZoomIn zoom;
    zoom.side = side;
    zoom.opponent = opponent;
    zoom.taskIndex = taskIndex_;
    // The zoom-in receives both the full damage and the capped figure.
    zoom.damage = outcome.damage;
    zoom.shownDamage = shown;
    zoom.withinReach = outcome.withinReach;
    zoom.notCountered = outcome.code > 1;
    zoom.critical = outcome.critical;
    zoom.sniped = outcome.sniped != nullptr;
    MapScreen().QueueAnimeZoomIn(zoom);

    // The snipe exchange is queued after the zoom-in and before the general reaction. The victim's
    // line follows the level: 7 and up, 4 to 6, or lower.
    if (outcome.sniped != nullptr) {
        Say(kSnipeCall, user_, {user_, outcome.sniped});
        MapScreen().QueueAnimeNotify(kNoticeTacticSnipe, 0);
        const uint32_t line = outcome.snipeLevel >= 7   ? kSnipedLine7
                              : outcome.snipeLevel >= 4 ? kSnipedLine4
                                                        : kSnipedLine1;
        Say(line, outcome.sniped, {outcome.sniped, user_});
    }
    MapScreen().QueueAnimeNotify(kNoticeTacticReaction, 0);
    // A code below 10 means the tactic was seen through, so the opponent's best officer in its
    // category speaks and the user answers. Otherwise the leader reacts to the blow.
    if (outcome.code < 10) {
        CPersonData* best = OpponentBestInCategory();
        Say(kSeenThroughLine, best, {best, user_, tactic});
        Say(kSeenThroughAnswer, user_, {user_, best, tactic});
    } else {
        CPersonData* leader = OpponentLeaderOr670();
        Say(kStruckLine, leader, {leader, side->GetLeader(), tactic});
    }
    MapScreen().QueueAnimeNotify(kNoticeTacticEnd, 0);

    CForceData* opponentTop = opponent->GetTopForce();
    if (outcome.code < 10) {
        LogLine(kTaskSeenThroughLog, {OpponentBestInCategory()}, {}, 1, opponent->GetSquare(),
                opponentTop);
    } else {
        LogLine(kDamageLog, {opponent}, {shown}, 1, opponent->GetSquare(), opponentTop);
    }
    // Unlike the entries above, the rescue is logged for the acting side's top force, as it
    // concerns that side's user.
    if (outcome.rescued != nullptr) {
        PairMessage(kRescuePair, user_, {user_, outcome.rescued}, 0);
        LogLine(kRescueLogPlayer, {outcome.rescued, user_}, {}, 1, opponent->GetSquare(),
                side->GetTopForce());
    }
}
