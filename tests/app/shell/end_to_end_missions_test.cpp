// Missions given through their dialogs as a player gives them and played
// through the turns they take: a rumour, a gift accepted and one declined,
// a request and a transport. The progress log and the narrations are read
// as words, and what each mission promises is looked for in the world.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "commands/decisions/order_turn_dlg.h"
#include "commands/diplomacy/order_yousei_dlg.h"
#include "commands/diplomacy/order_zoutei_dlg.h"
#include "commands/missions/order_ryuugen_dlg.h"
#include "commands/phase/command_menu_tables.h"
#include "commands/sorties/order_yusou_dlg.h"
#include "commands/sorties/order_yusou_houshin_kettei_dlg.h"
#include "game/messages/message_engine.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/game_state.h"
#include "game/world/records/person_data.h"
#include "game/world/records/record_lookup.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"
#include "platform/codepage950.h"
#include "tests/app/shell/end_to_end_fixture.h"
#include "tests/app/shell/end_to_end_map.h"
#include "ui/dialogs/calc_dlg.h"
#include "ui/dialogs/narration_dlg.h"
#include "ui/dialogs/progress_log.h"
#include "ui/lists/game_list_dlg.h"
#include "ui/lists/keld_list_dlg.h"

namespace apptest {
namespace {

// Turns a mission may take to come to its end.
constexpr int kMostTurns = 6;

// The text as words, its lines run together as a narration's page and a
// log line show them.
std::string Words(const std::string& big5) {
    std::string words = platform::Cp950ToUtf8(big5).value_or("(not code page 950)");
    words.erase(std::remove(words.begin(), words.end(), '\n'), words.end());
    return words;
}

// What the progress log holds, summary and details, as words.
std::vector<std::string> LogWords() {
    std::vector<const CProgressLogEntry*> entries;
    ProgressLog().CollectProgressLog(entries, 2);
    std::vector<std::string> words;
    for (const CProgressLogEntry* entry : entries) {
        words.push_back(Words(entry->text));
    }
    return words;
}

// The lines one to a line, for a failure's message.
std::string Joined(const std::vector<std::string>& lines) {
    std::string joined;
    for (const std::string& line : lines) {
        joined += line + "\n";
    }
    return joined;
}

bool Holds(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Every line of the log and every page narrated reads as words: no raw
// error code, no unfilled argument.
void ExpectAllWords(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find("ErrorCode"), std::string::npos) << line;
        EXPECT_EQ(line.find('#'), std::string::npos) << line;
    }
}

// The pages of the narrations the player reads on the way, each once.
class NarrationReader {
public:
    void Look() {
        if (const auto* narration = Active<CNarrationDlg>()) {
            const std::string page = Words(ShownText(narration->GetPageText()));
            if (pages_.empty() || pages_.back() != page) {
                pages_.push_back(page);
            }
        }
    }
    const std::vector<std::string>& Pages() const { return pages_; }
    // The log's lines, then the pages.
    std::vector<std::string> WithLog() const {
        std::vector<std::string> lines = LogWords();
        lines.insert(lines.end(), pages_.begin(), pages_.end());
        return lines;
    }

private:
    std::vector<std::string> pages_;
};

// Steps that end the turn and wait for the next one until |done| holds, at
// most kMostTurns times; |watch| looks at every pass meanwhile. |ended|
// counts the turns ended.
void AddTurnsUntil(Player& player, std::function<bool()> done, std::function<void()> watch,
                   int& ended) {
    // The day the turn was ended on; -1 once |done| held at a turn's start,
    // when the steps left are passed over.
    auto firstDay = std::make_shared<int>(0);
    for (int turn = 0; turn < kMostTurns; ++turn) {
        const std::string when = "turn " + std::to_string(turn + 1);
        player.Add("進行 " + when, TurnWaitsOnTheMap, [done, firstDay, &ended] {
            if (*firstDay < 0 || done()) {
                *firstDay = -1;
                return;
            }
            *firstDay = GetGameState().currentDay;
            ++ended;
            Click(Panel(), CKeldMainDlg::kProceedButton);
        });
        player.Add(
            "the end-turn question " + when,
            [firstDay] { return *firstDay < 0 || Active<CMessageDlg>() != nullptr; },
            [firstDay] {
                if (*firstDay >= 0) {
                    Click(*Active<CMessageDlg>(), CMessageDlg::kFirstButtonId);
                }
            });
        player.Add(
            "the days of " + when,
            [firstDay, watch] {
                if (*firstDay < 0) {
                    return true;
                }
                watch();
                return TurnWaitsOnTheMap() && GetGameState().currentDay > *firstDay;
            },
            [] {});
        player.Meets(kNarrations | kFoundPerson | kLastChoice);
    }
}

// A rumour given from an own city's menu: the force it is spread in and
// the force it sets that one against are picked from their lists, the most
// intelligent officer goes. When he has spread it, the log tells who spread
// it where, in words; on success the two forces' terms fall by twenty (less
// where they had less room), on failure the realm's own terms with the
// force it tried fall.
TEST_F(EndToEnd, ARumourSpreadFromTheMenuIsToldInWordsAndMovesTheForcesTerms) {
    constexpr int kRumourCommand = kCommandMenuIdBase + 32;
    constexpr std::uint32_t kSpread = 9669;
    constexpr std::uint32_t kFailed = 9671;
    constexpr int kMostFall = 20;
    CForceData* chosen = nullptr;
    CCityData* city = nullptr;
    CForceData* target = nullptr;
    CForceData* goal = nullptr;
    CPersonData* leader = nullptr;
    std::string spread;
    std::string failed;
    int between = -1;
    int ours = -1;
    int ended = 0;
    bool told = false;
    NarrationReader reader;
    Player player;
    AddTitle(player);
    AddNewGame(player, chosen);
    AddFirstTurnCity(player, chosen, city);
    AddCityCommand(player, city, kRumourCommand);
    AddListPick<COrderRyuugenDlg>(player, "the force to spread it in",
                                  COrderRyuugenDlg::kTargetButtonId, ShownLine(0));
    AddListPick<COrderRyuugenDlg>(player, "the force to set it against",
                                  COrderRyuugenDlg::kGoalButtonId, ShownLine(0));
    AddExecute<COrderRyuugenDlg>(player, "the rumour ready", [&](COrderRyuugenDlg& dialog) {
        target = dialog.GetTargetForce();
        goal = dialog.GetGoalForce();
        leader = dialog.GetOfficer();
        ASSERT_NE(leader, nullptr) << "the most intelligent officer is chosen";
        spread = Words(FormatMessageText(kSpread, 2, leader, target));
        failed = Words(FormatMessageText(kFailed, 2, leader, target));
    });
    player.Add(
        "the envoy gone",
        [&] { return TurnWaitsOnTheMap() && leader->GetLocation() != city->GetUnit(); },
        [&] {
            ASSERT_NE(leader->GetLocation(), nullptr);
            EXPECT_EQ(leader->GetLocation()->GetOrderType(), 32);
        });
    player.Meets(kNarrations);
    const auto done = [&] {
        const std::vector<std::string> log = LogWords();
        return Holds(log, spread) || Holds(log, failed);
    };
    // The terms as they stand at the pass before the rumour is told.
    AddTurnsUntil(
        player, done,
        [&] {
            reader.Look();
            if (!told && !done()) {
                between = target->GetRelationWith(goal);
                ours = chosen->GetTopForce()->GetRelationWith(target);
            }
            told = told || done();
        },
        ended);
    player.Add("the rumour told", TurnWaitsOnTheMap, [&] {
        const std::vector<std::string> log = LogWords();
        PushCloseBox();
        ASSERT_TRUE(done()) << "the rumour told within " << kMostTurns << " turns";
        ExpectAllWords(log);
        ExpectAllWords(reader.Pages());
        EXPECT_NE(spread.find("傳開"), std::string::npos) << spread;
        if (Holds(log, spread)) {
            const int fall = std::min(kMostFall, 100 - between);
            EXPECT_EQ(target->GetRelationWith(goal), std::max(0, between - fall));
        } else {
            EXPECT_LT(chosen->GetTopForce()->GetRelationWith(target), ours);
        }
    });
    AddCloseBox(player, "after the rumour");

    PlayThrough(player);
    ExpectClosedWithTheQuestion(static_cast<std::size_t>(ended));
}

// ---- A gift ----

// A gift of funds given from an own city's menu: the first force of the
// list, the first officer, the funds entered in the number pad (its least,
// or its most). When the envoy has been heard the answer is told in words;
// an accepted gift adds the funds to the other realm and raises the terms
// by at least twenty, a declined one lowers them by five and the envoy
// brings the funds home, told as brought back.
struct GiftPlay {
    static constexpr int kGiftCommand = kCommandMenuIdBase + 33;
    static constexpr std::uint32_t kAccepted = 6503;
    static constexpr std::uint32_t kDeclined = 6504;
    static constexpr std::uint32_t kBroughtBack = 9747;
    static constexpr std::uint32_t kBroughtBackSaid = 7307;
    static constexpr int kDayUpkeepBound = 50;

    GiftPlay(bool most, int row, std::string GiftPlay::*answer)
        : most(most), row(row), answer(answer) {}

    std::vector<std::string> Read() const { return reader.WithLog(); }
    bool Answered() const {
        const std::vector<std::string> lines = Read();
        return Holds(lines, accepted) || Holds(lines, declined);
    }
    bool Home() const {
        const std::vector<std::string> lines = Read();
        return Holds(lines, broughtBack) || Holds(lines, broughtBackSaid);
    }
    bool Done() const { return Holds(Read(), accepted) || Home(); }

    void AddSteps(Player& player) {
        AddFirstTurnCity(player, chosen, city);
        AddCityCommand(player, city, kGiftCommand);
        AddListPick<COrderZouteiDlg>(player, "the force to give to",
                                     COrderZouteiDlg::kForceButtonId, ShownLine(row));
        player.Add(
            "the funds' pad",
            [] {
                auto* dialog = Active<COrderZouteiDlg>();
                return dialog != nullptr && dialog->GetOfficer() != nullptr;
            },
            [] { Click(*Active<COrderZouteiDlg>(), COrderZouteiDlg::kFundsButtonId); });
        player.Add(
            "the funds entered", [] { return Active<CCalcDlg>() != nullptr; },
            [this] {
                CCalcDlg& pad = *Active<CCalcDlg>();
                if (most) {
                    Click(pad, CCalcDlg::kSetMaximum);
                }
                Click(pad, CCalcDlg::kOk);
            });
        AddExecute<COrderZouteiDlg>(player, "the gift ready", [this](COrderZouteiDlg& dialog) {
            target = dialog.GetForce();
            envoy = dialog.GetOfficer();
            gold = dialog.GetGoods().GetGold();
            EXPECT_EQ(gold, most ? std::min(COrderZouteiDlg::kMostFunds,
                                            chosen->GetTopForce()->GetFunds())
                                 : COrderZouteiDlg::kLeastFunds);
            realm = chosen->GetTopForce();
            funds = realm->GetFunds();
            accepted = Words(FormatMessageText(kAccepted, 2, realm, target));
            declined = Words(FormatMessageText(kDeclined, 2, realm, target));
            broughtBack = Words(FormatMessageTextEx(nullptr, std::array<int, 5>{gold}.data(),
                                                    kBroughtBack, 1, envoy));
            broughtBackSaid = Words(FormatMessageTextEx(nullptr, std::array<int, 5>{gold}.data(),
                                                        kBroughtBackSaid, 1, envoy));
        });
        player.Add(
            "the envoy gone",
            [this] { return TurnWaitsOnTheMap() && envoy->GetLocation() != city->GetUnit(); },
            [this] { EXPECT_EQ(realm->GetFunds(), funds - gold) << "the funds leave with him"; });
        player.Meets(kNarrations);
        AddTurnsUntil(
            player, [this] { return Done(); }, [this] { Watch(); }, ended);
        player.Add("the gift's end", TurnWaitsOnTheMap, [this] {
            ExpectTheOutcome();
            EXPECT_TRUE(Holds(Read(), this->*answer)) << "the dealt roll gives the answer";
            PushCloseBox();
        });
    }

    // The figures at the pass before the answer, at the pass the terms
    // change once it is given (the talk holds the days, so nothing else
    // moves them in between), and before the envoy's return.
    void Watch() {
        reader.Look();
        const int now = realm->GetRelationWith(target);
        if (!Answered()) {
            terms = now;
            theirs = target->GetFunds();
        } else if (termsAfter < 0 && now != terms) {
            termsAfter = now;
            theirsAfter = target->GetFunds();
        }
        if (!Home()) {
            funds = realm->GetFunds();
        }
    }

    void ExpectTheOutcome() const {
        const std::vector<std::string> lines = Read();
        ASSERT_TRUE(Done()) << "the gift answered within " << kMostTurns << " turns:\n"
                            << Joined(lines);
        ExpectAllWords(lines);
        if (Holds(lines, accepted)) {
            EXPECT_EQ(theirsAfter, theirs + gold);
            EXPECT_EQ(termsAfter, std::min(100, terms + std::max(60 - terms, 20)));
            EXPECT_FALSE(Home()) << "nothing comes back";
        } else {
            EXPECT_TRUE(Holds(lines, declined)) << "the refusal told:\n" << Joined(lines);
            EXPECT_EQ(termsAfter, std::max(0, terms - 5));
            // The day the envoy comes home pays the day's upkeep too.
            EXPECT_NEAR(realm->GetFunds() - funds, gold, kDayUpkeepBound)
                << "the funds brought back";
            EXPECT_NE(broughtBack.find("帶回"), std::string::npos) << broughtBack;
        }
    }

    bool most;
    int row;
    // The answer the dealt roll gives.
    std::string GiftPlay::*answer;
    CForceData* chosen = nullptr;
    CCityData* city = nullptr;
    CForceData* realm = nullptr;
    CForceData* target = nullptr;
    CPersonData* envoy = nullptr;
    int gold = -1;
    int funds = -1;
    int theirs = -1;
    int theirsAfter = -1;
    int terms = -1;
    int termsAfter = -1;
    int ended = 0;
    std::string accepted;
    std::string declined;
    std::string broughtBack;
    std::string broughtBackSaid;
    NarrationReader reader;
};

TEST_F(EndToEnd, TheMostGiftOfFundsIsAcceptedAndAddsTheFundsToTheOtherRealm) {
    GiftPlay gift(true, 3, &GiftPlay::accepted);
    Player player;
    AddTitle(player);
    AddNewGame(player, gift.chosen);
    gift.AddSteps(player);
    AddCloseBox(player, "after the gift");
    PlayThrough(player);
    ExpectClosedWithTheQuestion(static_cast<std::size_t>(gift.ended));
}

TEST_F(EndToEnd, TheLeastGiftOfFundsIsDeclinedAndTheEnvoyBringsTheFundsBack) {
    GiftPlay gift(false, 0, &GiftPlay::declined);
    Player player;
    AddTitle(player);
    AddNewGame(player, gift.chosen);
    gift.AddSteps(player);
    AddCloseBox(player, "after the gift");
    PlayThrough(player);
    ExpectClosedWithTheQuestion(static_cast<std::size_t>(gift.ended));
}

// ---- A request ----

// A request given from an own city's menu: the first force of the list,
// the first facility it may be asked to attack, the first officer. When
// the envoy has been heard every word of it names the facility: the
// envoy's leave, the answer told in the log. Terms the other realm sets
// are declined. Agreed, the other realm's ally is the player's realm
// against that facility; declined, the terms fall by five.
TEST_F(EndToEnd, ARequestFromTheMenuNamesItsFacilityAndItsAnswerBindsTheRealms) {
    constexpr int kRequestCommand = kCommandMenuIdBase + 34;
    constexpr std::uint32_t kMade = 6395;
    constexpr std::uint32_t kRefused = 6397;
    CForceData* chosen = nullptr;
    CCityData* city = nullptr;
    CForceData* realm = nullptr;
    CForceData* target = nullptr;
    CChiikiBuildingData* facility = nullptr;
    CPersonData* envoy = nullptr;
    std::string made;
    std::string refused;
    std::string name;
    int terms = -1;
    int ended = 0;
    NarrationReader reader;
    const auto done = [&] {
        const std::vector<std::string> lines = reader.WithLog();
        return Holds(lines, made) || Holds(lines, refused);
    };
    Player player;
    AddTitle(player);
    AddNewGame(player, chosen);
    AddFirstTurnCity(player, chosen, city);
    AddCityCommand(player, city, kRequestCommand);
    AddListPick<COrderYouseiDlg>(player, "the force to ask", COrderYouseiDlg::kForceButtonId,
                                 ShownLine(0));
    AddListPick<COrderYouseiDlg>(player, "the facility to attack",
                                 COrderYouseiDlg::kFacilityButtonId, ShownLine(0));
    AddExecute<COrderYouseiDlg>(player, "the request ready", [&](COrderYouseiDlg& dialog) {
        realm = chosen->GetTopForce();
        target = dialog.GetForce();
        facility = dialog.GetFacility();
        envoy = dialog.GetOfficer();
        name = Words(facility->FullNameText());
        made = Words(FormatMessageText(kMade, 2, target, facility));
        refused = Words(FormatMessageText(kRefused, 2, target, facility));
    });
    // The envoy says where he goes and what for.
    player.Add(
        "the envoy gone",
        [&] {
            reader.Look();
            return TurnWaitsOnTheMap() && envoy->GetLocation() != city->GetUnit();
        },
        [&] {
            EXPECT_TRUE(std::any_of(
                reader.Pages().begin(), reader.Pages().end(),
                [&](const std::string& page) { return page.find(name) != std::string::npos; }))
                << "the envoy's words name " << name;
        });
    player.Meets(kNarrations);
    AddTurnsUntil(
        player, done,
        [&] {
            reader.Look();
            // Terms asked of the realm are declined.
            if (auto* asked = Active<COrderHanteiYouseiDlg>()) {
                Click(*asked, COrderDlg::kCancelId);
            }
            if (!done()) {
                terms = realm->GetRelationWith(target);
            }
        },
        ended);
    player.Add("the request answered", TurnWaitsOnTheMap, [&] {
        const std::vector<std::string> lines = reader.WithLog();
        PushCloseBox();
        ASSERT_TRUE(done()) << "the request answered within " << kMostTurns << " turns";
        ExpectAllWords(lines);
        EXPECT_NE(made.find(name), std::string::npos) << made;
        EXPECT_NE(refused.find(name), std::string::npos) << refused;
        if (Holds(lines, made)) {
            EXPECT_EQ(target->GetAlly(), realm);
            EXPECT_EQ(target->GetAllianceBuilding(), facility);
        } else {
            EXPECT_EQ(realm->GetRelationWith(target), std::max(0, terms - 5));
            EXPECT_NE(target->GetAllianceBuilding(), facility);
        }
    });
    AddCloseBox(player, "after the request");

    PlayThrough(player);
    ExpectClosedWithTheQuestion(static_cast<std::size_t>(ended));
}

// ---- A transport ----

// The realm's other city nearest to |home|, so that the transport arrives
// within a few turns; null when the realm holds one city alone.
CCityData* NearestOwnCity(const CForceData& realm, const CCityData& home) {
    CCityData* nearest = nullptr;
    int best = 0;
    for (int i = 0; i < kCityCount; ++i) {
        CCityData* city = GetCityData(i);
        if (!IsValidData(city) || city == &home || city->GetTopForce() != realm.GetTopForce()) {
            continue;
        }
        const CIntPoint a = city->CenterPoint();
        const CIntPoint b = home.CenterPoint();
        const int distance = std::abs(a.x - b.x) + std::abs(a.y - b.y);
        if (nearest == nullptr || distance < best) {
            nearest = city;
            best = distance;
        }
    }
    return nearest;
}

// The places the realm holds, cities and regional buildings alike.
std::set<CChiikiBuildingData*> PlacesOf(const CForceData& realm) {
    std::set<CChiikiBuildingData*> places;
    for (int i = 0; i < kChiikiBuildingNumberCount; ++i) {
        CChiikiBuildingData* place = GetChiikiBuildingByIndex(i);
        if (IsValidData(place) && place->GetTopForce() == realm.GetTopForce()) {
            places.insert(place);
        }
    }
    return places;
}

// A transport given from an own city's menu: the commander, the most
// soldiers the pad allows, the realm's nearest other city picked on the
// map, the policy confirmed. The soldiers leave with it; it fights and
// takes a place nobody holds that lies on its way, delivers its soldiers
// there and its commander comes home. The log reads as words all along,
// and wherever it delivers, at the city it was sent to or at the place it
// took, it says it delivered there and turns home.
TEST_F(EndToEnd, ATransportFromTheMenuDeliversItsSoldiersAndItsCommanderComesHome) {
    constexpr int kTransportCommand = kCommandMenuIdBase + 11;
    constexpr std::uint32_t kTurnsHome = 9758;
    CForceData* chosen = nullptr;
    CCityData* city = nullptr;
    CCityData* target = nullptr;
    CPersonData* commander = nullptr;
    std::set<CChiikiBuildingData*> held;
    std::string turnsHome;
    int carried = -1;
    int garrison = -1;
    int ended = 0;
    NarrationReader reader;
    const auto done = [&] {
        const CUnitData* at = commander->GetLocation();
        return IsValidData(at) && at->IsGarrison();
    };
    Player player;
    AddTitle(player);
    AddNewGame(player, chosen);
    AddFirstTurnCity(player, chosen, city, [&] {
        target = NearestOwnCity(*chosen, *city);
        ASSERT_NE(target, nullptr) << "another city of the realm";
        garrison = target->GetSoldiers();
        held = PlacesOf(*chosen);
    });
    AddCityCommand(player, city, kTransportCommand);
    // The commander is the first of the officers' list.
    AddListPick<COrderYusouDlg>(player, "the commander", COrderYusouDlg::kCommanderId,
                                ShownLine(0));
    player.Add(
        "the commander chosen",
        [] {
            auto* dialog = Active<COrderYusouDlg>();
            return dialog != nullptr && dialog->GetCommander() != nullptr;
        },
        [] { Click(*Active<COrderYusouDlg>(), COrderYusouDlg::kSoldiersId); });
    player.Add(
        "the soldiers' pad", [] { return Active<CCalcDlg>() != nullptr; },
        [] {
            CCalcDlg& pad = *Active<CCalcDlg>();
            Click(pad, CCalcDlg::kSetMaximum);
            Click(pad, CCalcDlg::kOk);
        });
    AddExecute<COrderYusouDlg>(player, "the transport ready", [&](COrderYusouDlg& dialog) {
        commander = dialog.GetCommander();
        carried = dialog.GetSoldiers();
        EXPECT_EQ(carried, std::min(dialog.GetLimit(), city->GetSoldiers()));
    });
    AddMapTargetPick(player, target, [&city](CMapObjectList& list) {
        list.SelectFromTableAbout(CMapObjectList::IsOtherOwnGarrison, city->GetUnit(), false);
    });
    AddExecute<COrderYusouHoushinKetteiDlg>(
        player, "the transport's policy", [&](COrderYusouHoushinKetteiDlg&) {
            turnsHome = Words(FormatMessageText(kTurnsHome, 2, commander, target));
        });
    player.Add(
        "the transport out", [&] { return TurnWaitsOnTheMap() && !done(); },
        [&] {
            ASSERT_NE(commander->GetLocation(), nullptr);
            EXPECT_EQ(commander->GetLocation()->GetSoldiers(), carried)
                << "the soldiers go with it";
        });
    player.Meets(kNarrations);
    AddTurnsUntil(
        player, done, [&] { reader.Look(); }, ended);
    player.Add("the commander home", TurnWaitsOnTheMap, [&] {
        PushCloseBox();
        const std::vector<std::string> lines = reader.WithLog();
        ASSERT_TRUE(done()) << "the commander home within " << kMostTurns << " turns:\n"
                            << Joined(lines);
        ExpectAllWords(lines);
        EXPECT_NE(turnsHome.find("交付完畢"), std::string::npos) << turnsHome;
        if (target->GetSoldiers() > garrison) {
            EXPECT_TRUE(Holds(lines, turnsHome)) << Joined(lines);
            return;
        }
        // The place taken on the way holds the soldiers delivered, and the
        // log tells it taken.
        std::vector<CChiikiBuildingData*> taken;
        for (CChiikiBuildingData* place : PlacesOf(*chosen)) {
            if (held.count(place) == 0) {
                taken.push_back(place);
            }
        }
        ASSERT_EQ(taken.size(), 1u) << "a place taken on the way:\n" << Joined(lines);
        // The log tells the soldiers delivered there and the commander
        // turning home from it.
        EXPECT_TRUE(Holds(lines, Words(FormatMessageText(kTurnsHome, 2, commander, taken[0]))))
            << Joined(lines);
        EXPECT_GT(taken[0]->GetSoldiers(), 0);
        EXPECT_LE(taken[0]->GetSoldiers(), carried);
        const std::string name = Words(taken[0]->NameWithTypeText());
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.find("奪取了" + name) != std::string::npos;
        })) << Joined(lines);
    });
    AddCloseBox(player, "after the transport");

    PlayThrough(player);
    ExpectClosedWithTheQuestion(static_cast<std::size_t>(ended));
}

}  // namespace
}  // namespace apptest
