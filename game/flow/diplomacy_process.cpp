// What every diplomacy mission shares: its terms, its availability, the
// envoy's walk, the talk on arrival and the strategist's word.
#include "game/flow/diplomacy.h"
#include "game/flow/execution_support.h"
#include "game/flow/flow_shared.h"
#include "game/flow/map_screen.h"
#include "game/world/chiiki_building_data.h"
#include "game/world/force_data.h"
#include "game/world/game_formulas.h"
#include "game/world/order_data.h"
#include "game/world/person_data.h"
#include "game/world/unit_data.h"
#include "game/world/world_messages.h"
#include "game/world/world_tables.h"

namespace {

constexpr uint32_t kNoEstimateMessage = 7227;
// The announcement before the talk: to a player's realm, and from one.
constexpr uint32_t kEnvoyArrivesAtPlayer = 6260;
constexpr uint32_t kEnvoyArrives = 7021;
constexpr int kArrivalPosition = 2;
constexpr uint32_t kGreeting = 6261;
constexpr uint32_t kWelcome = 6270;

}  // namespace

// One function-local static serves all missions, so the terms belong to whichever mission was
// constructed last, not to an instance. Building another mission wipes them; do not keep values
// here that must outlive that.
GaikouTerms& CGaikouProcess::Terms() {
    static GaikouTerms terms;
    return terms;
}

CGaikouProcess::CGaikouProcess(CProcess* parent, int32_t code, const CKeldDataList& officers,
                               CForceData* target)
    : CMissionProcess(parent, code, officers) {
    // The shared terms and the goods are cleared before the target goes in, so nothing remains
    // from an earlier mission. Derived constructors add their place or prisoner after this body
    // has run; setting it sooner would lose it.
    Terms() = GaikouTerms{};
    DiplomacyGoods().Clear();
    Terms().target = target;
}

// Restores a mission from a unit already under way. Target and roll come back from its order, so
// the answer on arrival is judged by the number drawn at departure. With an invalid unit the terms
// keep their defaults.
CGaikouProcess::CGaikouProcess(CProcess* parent, int32_t code, CUnitData* unit, int32_t mode)
    : CMissionProcess(parent, code, unit, mode) {
    Terms() = GaikouTerms{};
    DiplomacyGoods().Clear();
    if (IsValidData(unit)) {
        const COrderBase& order = unit->GetOrder();
        Terms().target = order.GetTargetForce();
        Terms().roll = order.GetValue();
    }
}

// Derived versions call this first and then use the target without testing it again, so the
// validity test must stay here and must come before HasSameRuler().
int CGaikouProcess::IsAvailable() {
    if (CMissionProcess::IsAvailable() == 0) {
        return 0;
    }
    const CForceData* force = GetCommandForce();
    const CForceData* target = Terms().target;
    return IsValidData(force) && force->IsTopForce() && IsValidData(target) &&
                   !target->HasSameRuler(ActingTop())
               ? 1
               : 0;
}

void CGaikouProcess::ExecuteDaily() {
    const std::unique_ptr<COrderBase> order = NewOrder();
    WalkOneDay(*order);
}

// Runs the visit on arrival: BeforeTalk() may call it off, then the talk is staged for a player or
// held by HoldTalk(), and Conclude() acts on what the answers left in Terms().
void CGaikouProcess::OnFinish() {
    CForceData* acting = ActingTop();
    CForceData* target = Terms().target;
    CPersonData* envoy = GetLeader();
    CPersonData* actingRuler = GetCommandRuler();
    CPersonData* targetRuler = TargetRuler();
    CChiikiBuildingData* home = target->GetRulerHome();
    if (IsPlayerRealm(acting) && home != nullptr) {
        MapScreen().BlinkObjectOnSmallMap(home);
        MapScreen().ScrollMapToObject(home, false);
    }
    // A visit called off here skips Conclude(), so neither the refusal penalty nor the effects of
    // an agreement apply.
    if (!BeforeTalk()) {
        SendHome();
        return;
    }
    if (PlayerTakesPart()) {
        if (IsPlayerRealm(target)) {
            WorldMessages().ShowNarration({kEnvoyArrivesAtPlayer, {targetRuler, actingRuler}},
                                          kArrivalPosition, kDefaultStyle);
        } else {
            WorldMessages().ShowNarration({kEnvoyArrives, {actingRuler, envoy, targetRuler}},
                                          kArrivalPosition, kDefaultStyle);
        }
        DiplomacyTalkScene scene;
        scene.kind = TalkKind();
        scene.target = target;
        scene.envoy = envoy;
        scene.greeting = {kGreeting, {envoy, targetRuler, actingRuler}};
        scene.welcome = {kWelcome, {targetRuler, envoy, target, acting}};
        scene.targetRuler = targetRuler;
        scene.proposal = ProposalText();
        scene.strategist = target->GetStrategist();
        if (IsValidData(scene.strategist)) {
            scene.strategistLine = StrategistLine(scene.strategist);
        } else {
            // An invalid record becomes null, and StrategistLine() is not asked for words nobody
            // can speak.
            scene.strategist = nullptr;
        }
        DiplomacyScene().RunGaikouTalk(scene, *this);
    } else {
        HoldTalk(*this);
    }
    Conclude();
}

int CGaikouProcess::Advise(int speak) {
    if (IsPlayerRealm(Terms().target)) {
        if (speak != 0) {
            SpeakStrategist(kNoEstimateMessage, false);
        }
        // A player's decision cannot be estimated, so the result is the same whether or not the
        // strategist speaks.
        return kAdviceImpossible;
    }
    return AdviseComputer(speak);
}

// The key is built from the asked realm and the envoy. Missions whose outcome hangs on other
// records override it.
int CGaikouProcess::GetThreshold() {
    return RandomKeyOfRecords(1, Terms().target, GetLeader(), nullptr);
}

CUnitData* CGaikouProcess::FormParty(const WorldMessage& speech) {
    return FormMissionParty(speech, IsPlayerRealm(GetCommandForce()));
}

void CGaikouProcess::Dispatch(CUnitData* unit, COrderBase& order) {
    order.SetType(GetCommandKind());
    // The roll is kept twice: the order carries it through the journey for the unit constructor,
    // and Terms() holds it for the present mission. Both must be set before SendParty().
    order.SetValue(DrawRoll(GetThreshold()));
    Terms().roll = order.GetValue();
    // The envoy goes to the other ruler's home; a ruler in the field without
    // one is sought where his unit stands, so the walk still takes its days.
    const CPersonData* ruler = TargetRuler();
    const CMapObjectData* destination = Terms().target->GetRulerHome();
    if (destination == nullptr && IsValidData(ruler)) {
        destination = ruler->GetLocation();
    }
    SendParty(unit, order, destination);
}

CPersonData* CGaikouProcess::TargetRuler() const {
    const CForceData* target = Terms().target;
    return IsValidData(target) ? target->GetRuler() : nullptr;
}

bool CGaikouProcess::PlayerTakesPart() const {
    return IsPlayerRealm(ActingTop()) || IsPlayerRealm(Terms().target);
}

void CGaikouProcess::NarrateIfPlayer(const WorldMessage& text, int position) const {
    if (PlayerTakesPart()) {
        WorldMessages().ShowNarration(text, position, kDefaultStyle);
    }
}

void CGaikouProcess::SpeakStrategist(uint32_t message, bool namingTarget) {
    CPersonData* strategist = GetCommandStrategist();
    if (!IsValidData(strategist)) {
        return;
    }
    std::vector<const CGameData*> records{strategist, GetCommandForceLeader()};
    // The target goes last, so a message that does not name it simply gets the two records before
    // it.
    if (namingTarget) {
        records.push_back(Terms().target);
    }
    WorldMessages().ShowPersonMessage({message, std::move(records)}, strategist, kMessagePosition,
                                      0, 1);
}

void CGaikouProcess::RaisePolitics() const {
    if (CPersonData* envoy = GetLeader()) {
        envoy->TryRaiseAbility(kPolitics, false);
    }
}
