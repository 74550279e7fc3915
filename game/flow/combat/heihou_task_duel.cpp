// The duel: the challenger's team against the opponent's vanguard, bout by
// bout, written into the duel scene's parameters.

#include <algorithm>
#include <memory>
#include <set>
#include <utility>

#include "Library/KelCalc/KelCalc.h"
#include "game/flow/combat/heihou_tasks.h"
#include "game/flow/execution/record_changes.h"
#include "game/flow/process/ikki_params.h"
#include "game/flow/process/map_screen.h"
#include "game/world/records/game_formulas.h"
#include "game/world/records/game_state.h"
#include "game/world/records/heihou_data.h"
#include "game/world/records/jinkei_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/square_data.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_messages.h"

namespace {

// Fights a whole duel in one go and then applies its outcome to the map. IsAvailable picks the
// defender, so it has to run before Execute. Execute gathers both teams, plays the bouts blow by
// blow and records them in the scene's parameters, which are queued only for the player's side.
// The results follow in a fixed order: countdowns, logs, captures, wounds, morale and raised
// abilities. The link word of each participant holds his starting war throughout and is cleared at
// the end.
constexpr int kMaxBouts = 5;
constexpr int kFullStamina = 100;
constexpr int kWinnerRest = 20;
constexpr int kLoserInjury = 7;
constexpr uint32_t kEntryLine = 6904;
constexpr uint32_t kDefenderFirstEntryLine = 6938;
constexpr uint32_t kDefeatLine = 6966;
constexpr uint32_t kCriticalLine = 7050;
constexpr uint32_t kWoundingLine = 7064;
constexpr uint32_t kParriedLine = 7071;
constexpr uint32_t kDuelWindow = 7042;
constexpr int kDuelWindowPicture = 27;
constexpr uint32_t kWinnerLog = 9827;
constexpr uint32_t kLoserLog = 9828;
constexpr uint32_t kCapturedLogWinner = 9706;
constexpr uint32_t kCapturedLogLoser = 9845;
constexpr uint32_t kWoundedLog = 9705;

int War(const CPersonData* person) {
    return person->GetAbility(1);
}

// Null unless the top force is valid and controlled by the player, so callers use it both as a
// test and as the receiver of a log line.
CForceData* PlayerForceOf(const CPersonData* person) {
    CForceData* top = person != nullptr ? person->GetTopForce() : nullptr;
    return IsValidData(top) && top->IsPlayerControlled() != 0 ? top : nullptr;
}

// An officer of the reference's vanguard who joins his duel.
bool JoinsDuel(CPersonData* officer, CPersonData* reference) {
    // Only rested and unhurt officers of the front row who have not acted may join. The countdown
    // set after a duel therefore keeps its fighters out of others for a time.
    if (officer == nullptr || officer->GetUnitRow() != 0 || officer->GetCountdown() > 0 ||
        officer->GetInjury() > 0 || (officer->GetFlags() & CPersonData::kFlagActed) != 0) {
        return false;
    }
    const CUnitData* unit = reference->GetLocation();
    // Formation 2 raises the factor from 2 to 3, which lifts the basic part of the chance by half.
    const int factor = unit != nullptr && CurrentFormationIndex(unit) == 2 ? 3 : 2;
    const int distance = officer->AffinityDistance(reference);
    // With distance 2, factor 2 and a bond of 20 the chance is 20 + 2 x (15 + 25) / 2 = 60. From
    // distance 5 on the affinity part is gone and 25 remain before the bond.
    return kakuritsu(TacticBond(reference, officer) +
                     (factor * (std::max(0, 25 - 5 * distance) + 25)) / 2) != 0;
}

// The team of the duelist: those who join him, by war, he at the head.
std::vector<CPersonData*> TeamOf(CPersonData* duelist, const CUnitData* unit) {
    CPersonList joined;
    for (CPersonData* officer : unit->Officers()) {
        if (officer != duelist && JoinsDuel(officer, duelist)) {
            joined.AddTail(officer);
        }
    }
    // Sets the order of entry: after the duelist himself the strongest helper comes first, even if
    // he is stronger than the duelist.
    joined.SortByKey(CPersonList::KeyWar, kSortDescending);
    std::vector<CPersonData*> team{duelist};
    for (CGameData* record : joined) {
        team.push_back(static_cast<CPersonData*>(record));
    }
    return team;
}

struct Duelist {
    CPersonData* person = nullptr;
    int stamina = 0;
};

}  // namespace

// One blow of p against q. The rolls are made in turn for a parry, a wounding blow and a critical
// one, and the first success decides; otherwise it is a plain hit. The results are 0, 3, 2 and 1
// in that sequence, so each later chance applies only to what the earlier rolls left.
DuelBlowResult DuelBlow(CPersonData* p, CPersonData* q, int pStamina, int qStamina) {
    const int d = War(p);
    const int e = War(q);
    const int delta = d - e;
    // With a personality of 1 and a lead of 10 for the striker the parry chance is 2 - 2 + 2 = 2.
    int parry = std::min(8, 2 * q->GetPersonality() - delta / 5 + 2);
    // Goes past the limit of 8: these two parry with 40 once they lead the striker by 20 war.
    if ((q->GetKey() == 3 || q->GetKey() == 9) && e - d >= 20) {
        parry = 40;
    }
    if (kakuritsu(parry)) {
        return {0, 0};
    }
    // The base damage is 20 between equals and lies between 5 and 22. Key 3 with a lead of 20 may
    // reach 33.
    const int m = std::min(p->GetKey() == 3 && delta >= 20 ? 33 : 22,
                           std::max(5, (AbilityCurve90(d) - AbilityCurve90(e)) / 3 + 20));
    // The more worn the striker, the wider the roll: its argument is 2 at full stamina and 6 at
    // 20.
    const int o = rnd((kFullStamina - pStamina) / 20 + 2);
    // Equal war and a personality of 0 give 8, which is also the limit; being 10 behind brings it
    // down to 0.
    if (kakuritsu(std::min(8, delta * 4 / 5 - 2 * p->GetPersonality() + 8))) {
        const int injury = std::min(7, q->GetInjury() + rnd(delta >= 0 ? 3 : 2) + 1);
        // Written to the person at once and not at the end of the duel, so it is in place when
        // Execute reads his health class for this strike.
        q->SetInjury(injury, true);
        // A striker who is behind hits harder. At 40 against 100 stamina, with m at 20 and o at 1,
        // the loss is 30 + 3 + 60 = 93, where a critical blow takes 42 and a plain hit 21.
        return {std::max((qStamina - pStamina) / 2, 10) + 3 * o + 3 * m, 3};
    }
    // A lead of 10 and a personality of 1 give 2 - 3 + 12 = 11. The limit is 12, or 24 for key 4
    // with a lead of 20.
    const int critical = std::min(p->GetKey() == 4 && delta >= 20 ? 24 : 12,
                                  delta / 5 - 3 * p->GetPersonality() + 12);
    if (kakuritsu(critical)) {
        return {2 * (m + o), 2};
    }
    return {m + o, 1};
}

int CHeihouDuelTask::IsAvailable() {
    if (BaseTacticCheck() == 0) {
        return 0;
    }
    const CUnitData* side = exchange_.side;
    const CUnitData* opponent = exchange_.opponent;
    if (side->IsFieldOnWater() != 0 || opponent->IsFieldOnWater() != 0) {
        return 0;
    }
    // Holds the possible defenders for now: the unhurt officers in the opponent's front row.
    // Execute fills the same list anew with the defending team.
    listB_.RemoveAll();
    for (CPersonData* officer : opponent->Officers()) {
        if (officer != nullptr && officer->GetInjury() == 0 && officer->GetUnitRow() == 0) {
            listB_.AddTail(officer);
        }
    }
    if (listB_.IsEmpty() || opponent->IsGarrison() || side->IsWithinSquaresOf(opponent, 1) == 0) {
        return 0;
    }
    int vanguard = 0;
    for (const CPersonData* officer : side->Officers()) {
        vanguard += officer != nullptr && officer->GetUnitRow() == 0 ? 1 : 0;
    }
    const int factor = CurrentFormationIndex(side) == 3 ? 2 : 1;
    // Four officers in the front row give a chance of 12, or 24 in formation 3.
    if (!kakuritsu(vanguard * factor * 3)) {
        return 0;
    }
    listB_.SortByKey(CPersonList::KeyWar, kSortDescending);
    // The strongest candidate defends. The list cannot be empty here, as that case returned above.
    defender_ = static_cast<CPersonData*>(listB_.GetHead());
    // Personality decides how much weaker a challenger dares to be: at 0 he may be 6 war behind,
    // at 2 he must at least match the defender.
    return War(user_) - 3 * user_->GetPersonality() + 6 >= War(defender_) ? 1 : 0;
}

void CHeihouDuelTask::Execute() {
    CUnitData* side = exchange_.side;
    CUnitData* opponent = exchange_.opponent;
    if (defender_ == nullptr) {
        return;
    }
    // The teams are rolled once and stay fixed, and index 0 is the challenger's side in the paired
    // arrays that follow.
    const std::vector<CPersonData*> teams[2] = {TeamOf(user_, side), TeamOf(defender_, opponent)};
    participants_.RemoveAll();
    listB_.RemoveAll();
    for (CPersonData* person : teams[0]) {
        participants_.AddTail(person);
    }
    for (CPersonData* person : teams[1]) {
        listB_.AddTail(person);
    }
    // Each duelist's war when the duel began.
    auto startWar = [](const CPersonData* person) { return person->GetLinkWord(); };
    // The starting value is stored because the final comparison must not depend on what the duel
    // does to the fighters.
    for (const auto& team : teams) {
        for (CPersonData* person : team) {
            person->SetLinkWord(War(person));
        }
    }

    const bool player = IsPlayerSide();
    // Filled for duels between other forces as well, so the fight below runs the same way whether
    // or not it will be shown.
    auto params = std::make_unique<IkkiParams>(player ? 1 : 0);
    {
        // 2 when both duelists belong to player forces, 1 when only the defender does, 0
        // otherwise.
        const int view = PlayerForceOf(user_) != nullptr && PlayerForceOf(defender_) != nullptr ? 2
                         : PlayerForceOf(defender_) != nullptr                                  ? 1
                                                                                                : 0;
        const CSquareData* square = opponent->GetSquare();
        const CForceData* sideTop = side->GetTopForce();
        const CForceData* opponentTop = opponent->GetTopForce();
        params->SetParams(1, view, square != nullptr ? square->GetTerrainClass() : 0,
                          GetGameState().GetSeason(), rnd(8),
                          IsValidData(sideTop) ? sideTop->GetColour() : 0,
                          IsValidData(sideTop) ? sideTop->GetEmblemValue() : -1,
                          IsValidData(opponentTop) ? opponentTop->GetColour() : 1,
                          IsValidData(opponentTop) ? opponentTop->GetEmblemValue() : -1);
    }

    Duelist current[2];
    size_t next[2] = {0, 0};
    // Both start as false, so in the first bout each team sends in a duelist.
    bool wonLast[2] = {false, false};
    CPersonData* lastLoser[2] = {nullptr, nullptr};
    std::set<const CPersonData*> winMarks;
    std::vector<std::pair<CPersonData*, CPersonData*>> pairs;
    std::vector<CPersonData*> losers[2];
    for (int bout = 0; bout < kMaxBouts; ++bout) {
        params->AddBoutStart();
        bool lastEntered = false;
        for (int team = 0; team < 2; ++team) {
            if (wonLast[team]) {
                // The winner stays and rests: 70 stamina becomes 90, while 90 stops at 100.
                current[team].stamina = std::min(kFullStamina, current[team].stamina + kWinnerRest);
                // Marks a winner only when he goes into a further bout. If he loses there, the
                // mark later spares him from capture.
                winMarks.insert(current[team].person);
                continue;
            }
            CPersonData* entering = teams[team][next[team]++];
            // The bout in which a team's last member enters is the final one, whoever wins it.
            // This also keeps next inside the team: a challenger without helpers fights a single
            // bout.
            lastEntered = lastEntered || next[team] >= teams[team].size();
            current[team] = {entering, kFullStamina};
            // Collects those who really fought; team members who never got their turn receive no
            // countdown.
            if (!listC_.Contains(entering)) {
                listC_.AddTail(entering);
            }
            params->AddAction(team, entering->GetFace(), entering->FullNameText(), War(entering),
                              entering->IsFemale() ? 1 : 0, entering->GetHealthClass(),
                              kFullStamina);
            if (team == 1 && bout == 0) {
                params->AddSpeech(team, {kDefenderFirstEntryLine, {entering}});
            } else {
                const CUnitData* other = team == 0 ? opponent : side;
                params->AddSpeech(
                    team, {kEntryLine, {entering, lastLoser[1 - team], other->GetLeader()}});
            }
        }
        // The challenger's side strikes first in each bout, even after losing the one before.
        int striker = 0;
        for (;;) {
            Duelist& hitter = current[striker];
            Duelist& struck = current[1 - striker];
            const DuelBlowResult blow =
                DuelBlow(hitter.person, struck.person, hitter.stamina, struck.stamina);
            // Held to the stamina left, so the struck duelist ends at exactly 0 and the recorded
            // strike shows the true loss.
            const int loss = std::min(blow.loss, struck.stamina);
            struck.stamina -= loss;
            params->AddStrike(striker, blow.result, loss, War(struck.person),
                              struck.person->GetHealthClass());
            if (struck.stamina < 1) {
                params->AddSpeech(
                    striker,
                    {kDefeatLine, {hitter.person, struck.person, struck.person->GetTopForce()}});
                // Kept in the order of the bouts, for the log lines and for raising abilities
                // after the duel.
                pairs.emplace_back(hitter.person, struck.person);
                losers[1 - striker].push_back(struck.person);
                lastLoser[1 - striker] = struck.person;
                // Both marks are set together, so in the next bout one team keeps its duelist and
                // the other must send a new one.
                wonLast[striker] = true;
                wonLast[1 - striker] = false;
                break;
            }
            if (blow.result == 2 || blow.result == 3 || blow.result == 0) {
                const uint32_t line = blow.result == 2   ? kCriticalLine
                                      : blow.result == 3 ? kWoundingLine
                                                         : kParriedLine;
                // The struck duelist answers the blow from his own side.
                params->AddSpeech(1 - striker, {line, {struck.person}});
            }
            striker = 1 - striker;
        }
        if (lastEntered) {
            break;
        }
    }

    if (player) {
        AnnounceTactic(defender_);
        WorldMessages().ShowNarration(
            {kDuelWindow, {user_, side->GetLeader(), defender_, OpponentLeaderOr670()}},
            kMessagePosition, kDuelWindowPicture);
        // Hands the parameters over for good; they cannot be used after this line.
        MapScreen().QueueAnimeIkki(side, opponent, std::move(params));
    }

    for (CGameData* record : listC_) {
        auto* fighter = static_cast<CPersonData*>(record);
        const CUnitData* unit = fighter->GetLocation();
        const int morale = unit != nullptr ? unit->GetMorale() : 0;
        // Low morale means a longer pause: a curve value of 70 gives 30 / 10 + 5 = 8, and the
        // longest is 10.
        fighter->SetCountdown(std::min(10, (100 - AbilityCurve90(morale)) / 10 + 5));
    }

    // The last bout alone decides the duel: its loser is at 0 stamina, and the number of bouts won
    // does not count.
    const int winner = current[1].stamina >= 1 ? 1 : 0;
    const int loser = 1 - winner;
    const int winnerSize = static_cast<int>(teams[winner].size());
    const int winnerLosses = static_cast<int>(losers[winner].size());
    // A last winner with 60 stamina gives 60 / 5 + 10 = 22. With a team of three and one loss the
    // second term is min(0, 1), so it takes nothing away.
    const int swing =
        (current[winner].stamina + 100 * std::min(0, winnerSize - winnerLosses - 1)) / 5 + 10;
    CUnitData* units[2] = {side, opponent};
    CUnitData* winningUnit = units[winner];
    CUnitData* losingUnit = units[loser];

    for (const auto& [won, lost] : pairs) {
        // Each side is looked at separately, so a bout between two player forces is logged twice.
        if (CForceData* force = PlayerForceOf(won)) {
            LogLine(kWinnerLog, {won, lost}, {}, 1, side->GetSquare(), force);
        }
        if (CForceData* force = PlayerForceOf(lost)) {
            LogLine(kLoserLog, {lost, won}, {}, 1, side->GetSquare(), force);
        }
    }

    std::set<const CPersonData*> captured;
    CForceData* winningTop = winningUnit->GetTopForce();
    // Covers the whole losing team, including those who never fought. Unit leaders, marked winners
    // and holders of an item of kind 0 are among those left out. For the rest a war curve value of
    // 80 gives a chance of 40, and 60 is the limit.
    for (CPersonData* member : teams[loser]) {
        if (winMarks.count(member) != 0 || member->IsInfoHidden() != 0 ||
            (member->GetFlags() & CPersonData::kFlagUnitLeader) != 0 || member->HasItemOfKind(0) ||
            !kakuritsu(std::min(60, 120 - AbilityCurve90(War(member))))) {
            continue;
        }
        // Taken before the capture, so that the log line goes to the force he fought for.
        CForceData* losingPlayer = PlayerForceOf(member);
        member->Capture(winningUnit, true);
        captured.insert(member);
        if (IsValidData(winningTop) && winningTop->IsPlayerControlled() != 0) {
            LogLine(kCapturedLogWinner, {member, winningTop}, {}, 1, side->GetSquare(), winningTop);
        } else if (losingPlayer != nullptr) {
            LogLine(kCapturedLogLoser, {member}, {}, 1, side->GetSquare(), losingPlayer);
        }
    }
    // Beaten duelists of both teams are wounded, those of the winning side too; captured ones are
    // spared this.
    for (const auto& teamLosers : losers) {
        for (CPersonData* lost : teamLosers) {
            if (captured.count(lost) != 0) {
                continue;
            }
            WoundPerson(lost, kLoserInjury, false);
            if (CForceData* force = PlayerForceOf(lost)) {
                LogLine(kWoundedLog, {lost}, {}, 1, side->GetSquare(), force);
            }
        }
    }

    // The gain cannot exceed the morale already there: with 15 morale and a swing of 22 the winner
    // gets 15. The loser's drop is likewise held to what he has.
    ChangeUnitMorale(winningUnit->GetForce(), winningUnit,
                     std::min(winningUnit->GetMorale(), swing), true);
    ChangeUnitMorale(losingUnit->GetForce(), losingUnit, -std::min(losingUnit->GetMorale(), swing),
                     true);
    // Must follow the morale change, since a unit that this brings to zero is removed and its side
    // marked as defeated.
    if (losingUnit->GetMorale() < 1) {
        RequestHideUnit(losingUnit, nullptr);
        losingUnit->Annihilate(false, nullptr, nullptr);
        (loser == 0 ? sideDefeated_ : opponentDefeated_) = 1;
    }

    std::set<const CPersonData*> raised;
    for (const auto& [won, lost] : pairs) {
        // Beating someone who was stronger at the start gives one try at raising war, and no more
        // than one per person however many such wins he has.
        if (raised.count(won) == 0 && startWar(won) < startWar(lost)) {
            raised.insert(won);
            won->TryRaiseAbility(1, true);
        }
    }
    for (const auto& team : teams) {
        for (CPersonData* person : team) {
            // Has to come last, as the comparison above still reads the stored war.
            person->SetLinkWord(0);
        }
    }
}
