#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/flow/execution/diplomacy.h"
#include "game/flow/missions/diplomacy_values.h"
#include "tests/game/flow/diplomacy_missions.h"

namespace {

using Ids = std::vector<uint32_t>;
using Records = std::vector<const CGameData*>;
using flowtest::DiplomacyMissions;
using flowtest::kAcceptingRoll;
using flowtest::kRefusingRoll;

// Notes the order in which a talk is asked.
class NotedTalk : public IDiplomacyTalk {
public:
    // The answer is fixed here, so a test chooses the path of the talk by the number it passes in.
    explicit NotedTalk(int answer) : answer_(answer) {}
    int Answer() override {
        calls.push_back("answer");
        return answer_;
    }
    WorldMessage AnswerText(int answer) override {
        calls.push_back("answer text " + std::to_string(answer));
        return {};
    }
    // Decides whether the scene goes on to ask for consent: answer 2 does, answer 4 does not. It
    // writes nothing down, so the expected lists say nothing about when or how often it is asked.
    bool SetsTerms(int answer) override { return answer >= 1 && answer <= 3; }
    int Consent(int answer) override {
        calls.push_back("consent " + std::to_string(answer));
        // Consent is given every time, which is where the last 1 in "reply 2 1" comes from.
        return 1;
    }
    WorldMessage ConsentComment(int) override {
        calls.push_back("comment");
        return {};
    }
    WorldMessage ReplyText(int answer, int consent) override {
        calls.push_back("reply " + std::to_string(answer) + " " + std::to_string(consent));
        return {};
    }
    // Like SetsTerms, this leaves no entry in the list.
    const CGoodsBundle* Goods() override { return nullptr; }

    std::vector<std::string> calls;

private:
    int answer_;
};

// Answer 2 sets terms, so consent and its comment come between the answer's text and the reply.
// Answer 4 skips both, and the reply gets 0 as its consent, a value the scene must supply because
// Consent was never called.
TEST(DiplomacySceneNotInstalled, TheTalkIsHeldInTheScenesOrderAndTheDialogsRefuse) {
    using Calls = std::vector<std::string>;
    NotedTalk terms(2);
    DiplomacyScene().RunGaikouTalk(DiplomacyTalkScene{}, terms);
    EXPECT_EQ(terms.calls, (Calls{"answer", "answer text 2", "consent 2", "comment", "reply 2 1"}));
    NotedTalk refusal(4);
    DiplomacyScene().RunGaikouTalk(DiplomacyTalkScene{}, refusal);
    EXPECT_EQ(refusal.calls, (Calls{"answer", "answer text 4", "reply 4 0"}));

    IDiplomacyScene& scene = DiplomacyScene();
    CGoodsBundle goods;
    // A result of 1 would count as agreement, so these checks ask only for something else. The
    // last two dialogs return an answer with a kind, which has to be the refusal.
    EXPECT_NE(scene.RunHanteiZouteiDlg(nullptr, nullptr, nullptr, goods), 1);
    EXPECT_NE(scene.RunHanteiKankokuDlg(nullptr, nullptr, nullptr), 1);
    EXPECT_NE(scene.RunHanteiYouseiDlg(nullptr, nullptr, nullptr, 0), 1);
    EXPECT_NE(scene.RunHoryoHenkanDlg(nullptr, nullptr, nullptr, 0), 1);
    EXPECT_EQ(scene.RunJoukenYouseiDlg(nullptr, nullptr, nullptr, nullptr, 0).kind, kAnswerRefuse);
    EXPECT_EQ(scene.RunJoukenHenkanDlg(nullptr, nullptr, nullptr, nullptr).kind, kAnswerRefuse);
}

TEST_F(DiplomacyMissions, NoAdviceTowardAPlayersRealm) {
    w.b->SetPlayerControlled(true);
    // Only the return mission needs him: a man of A held in B's city, whom the envoys ask to have
    // back.
    CPersonData* prisoner = w.AddCaptive(30, w.a, w.cityB);
    CGoodsBundle goods;
    goods.Set(1000, 0, 0, nullptr);
    using Make = std::function<std::unique_ptr<CCommandProcess>()>;
    // The makers hold the fixture's records by reference and build nothing until called, so a
    // mission exists only during its own pass of the loop.
    const Make makers[] = {
        [&] { return std::make_unique<CZouteiProcess>(nullptr, envoys, w.b, goods); },
        [&] { return std::make_unique<CYouseiProcess>(nullptr, envoys, w.b, w.cityX); },
        [&] { return std::make_unique<CHenkanProcess>(nullptr, envoys, w.b, prisoner); },
        [&] { return std::make_unique<CKankokuProcess>(nullptr, envoys, w.b); },
    };
    for (const Make& make : makers) {
        const std::unique_ptr<CCommandProcess> mission = make();
        SCOPED_TRACE(mission->GetCommandKind());
        // The recorder is shared by the four missions. Clearing it lets the last check ask for
        // exactly one 7227 from each.
        messages.calls.clear();
        mission->SpeakAdvice();
        // Toward a player's realm the advice is 0 for each kind of mission, and the envoy still
        // says one line.
        EXPECT_EQ(mission->GetAdvice(), 0);
        EXPECT_EQ(IdsOf("ShowPersonMessage"), Ids{7227});
    }
}

// Each kind of mission has one case with an untouched world, which is available. The other cases
// change that world in one respect, so a refusal can be put down to the change.
TEST_F(DiplomacyMissions, WhoMaySendEnvoysAndWhere) {
    using Change = std::function<void(flowtest::DiplomacyWorld&)>;
    // Picks the process that the switch below builds. A new kind needs a branch there, or the
    // mission stays null when it is asked.
    enum Kind { kGift, kRequest, kReturn, kSurrender };
    struct Case {
        const char* name;
        Kind kind;
        Change change;
        bool available;
    } cases[] = {
        {"a gift", kGift, [](flowtest::DiplomacyWorld&) {}, true},
        {"a gift to a realm of the same ruler", kGift,
         [](flowtest::DiplomacyWorld& w) { w.b->SetTopForce(w.a); }, false},
        {"a gift from a corps", kGift,
         [](flowtest::DiplomacyWorld& w) {
             // The corps stands under A, and both the city and the envoy are moved to it, so the
             // gift would come from the corps and not from the realm itself.
             CForceData* corps = w.world.AddForce(6, w.world.AddPerson(40, kStatusCommander));
             corps->SetTopForce(w.a);
             corps->SetFunds(5000);
             w.cityA->ChangeGarrisonForce(corps, true);
             w.envoy->SetStatus(kStatusOfficer, corps);
         },
         false},
        {"a request", kRequest, [](flowtest::DiplomacyWorld&) {}, true},
        {"a request against the envoy's own city", kRequest,
         [](flowtest::DiplomacyWorld& w) { w.cityX->ChangeGarrisonForce(w.a, true); }, false},
        {"a request against a place of no realm", kRequest,
         [](flowtest::DiplomacyWorld& w) { w.cityX->ChangeGarrisonForce(nullptr, true); }, false},
        {"a request of the coalition's member to its target", kRequest,
         [](flowtest::DiplomacyWorld& w) {
             w.a->SetCoalitionMember(true);
             w.b->SetCoalitionTarget(true);
         },
         false},
        {"a return", kReturn, [](flowtest::DiplomacyWorld&) {}, true},
        {"a return of a man no longer held", kReturn,
         [](flowtest::DiplomacyWorld& w) { GetPersonData(30)->SetStatus(kStatusOfficer, w.a); },
         false},
        {"a return of another realm's man", kReturn,
         [](flowtest::DiplomacyWorld& w) { GetPersonData(30)->SetHomeForce(w.x); }, false},
        {"an urge", kSurrender, [](flowtest::DiplomacyWorld&) {}, true},
        {"an urge to a hidden realm", kSurrender,
         [](flowtest::DiplomacyWorld& w) { w.b->SetInfoHidden(true); }, false},
        {"an urge to an ally", kSurrender, [](flowtest::DiplomacyWorld& w) { w.b->SetAlly(w.a); },
         false},
        {"an urge between coalition partners", kSurrender,
         [](flowtest::DiplomacyWorld& w) {
             w.a->SetCoalitionMember(true);
             w.b->SetCoalitionLeader(true);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture has its own world, but the changes here would pile up in it, so each case
        // gets a new one.
        flowtest::DiplomacyWorld fresh;
        // The number 30 has to stay as it is, because two of the return cases look the man up by
        // it.
        CPersonData* prisoner = fresh.AddCaptive(30, fresh.a, fresh.cityB);
        // Runs once the prisoner is in place and before the mission is built, so the mission sees
        // the changed world from the start.
        c.change(fresh);
        CPersonList officers;
        officers.AddTail(fresh.envoy);
        std::unique_ptr<CCommandProcess> mission;
        switch (c.kind) {
            case kGift: {
                CGoodsBundle goods;
                goods.Set(1000, 0, 0, nullptr);
                mission = std::make_unique<CZouteiProcess>(nullptr, officers, fresh.b, goods);
                break;
            }
            case kRequest:
                mission = std::make_unique<CYouseiProcess>(nullptr, officers, fresh.b, fresh.cityX);
                break;
            case kReturn:
                mission = std::make_unique<CHenkanProcess>(nullptr, officers, fresh.b, prisoner);
                break;
            case kSurrender:
                mission = std::make_unique<CKankokuProcess>(nullptr, officers, fresh.b);
                break;
        }
        EXPECT_EQ(mission->IsAvailable(), c.available ? 1 : 0);
    }
}

}  // namespace
