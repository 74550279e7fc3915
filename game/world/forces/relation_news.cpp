/*
 * Works out and announces what changes between two forces. The relation part only computes the new
 * value and shows news, leaving the stored relation as it was, while the policy and alliance parts
 * change the force records themselves. Invalid forces end each function early without any effect.
 */
#include "game/world/forces/relation_news.h"

#include "Library/KelCalc/KelCalc.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/fixed_texts.h"
#include "game/world/records/force_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/world_messages.h"
#include "game/world/records/world_tables.h"

namespace {

// Window and list texts of a relation's change.
constexpr uint32_t kRiseInBand[] = {7346, 9766};
// In each of these pairs the first number is passed as the window text and the second as the list
// text, so their order matters.
constexpr uint32_t kFallInBand[] = {7347, 9767};
constexpr uint32_t kRiseToBand[] = {7143, 9773};
constexpr uint32_t kFallToBand[] = {7144, 9657};
constexpr uint32_t kAllianceEnded = 7352;

// Policy values that carry a target. DropPolicyAimedAt leaves a corps with any other policy as it
// is.
constexpr int kPolicyAtForce = 2;
constexpr int kPolicyAtBuilding = 3;

// A corps of a's ruler that aims at b's ruler drops its policy.
bool DropPolicyAimedAt(CForceData& corps, const CForceData& other) {
    // The policy value decides which target is read: a force is compared by its ruler, a building
    // by who rules it.
    bool aimed = false;
    if (corps.GetCorpsPolicy() == kPolicyAtForce) {
        aimed = other.HasSameRuler(corps.GetPolicyTargetForce());
    } else if (corps.GetCorpsPolicy() == kPolicyAtBuilding) {
        aimed = other.IsRulerOf(corps.GetPolicyTargetBuilding());
    }
    if (aimed) {
        corps.ResetCorpsPolicy();
    }
    return aimed;
}

}  // namespace

int RelationChangeNews(CForceData* a, CForceData* b, int change, bool report) {
    if (!IsValidData(a) || !IsValidData(b)) {
        return 0;
    }
    const int before = a->GetRelationWith(b);
    // Clamped before the comparison below, so a change that is cut away entirely makes no news:
    // 100 with +5 stays 100 and counts as unchanged.
    const int after = minmax(before + change, 0, 100);
    const bool playerSide = a->IsPlayerForce() != 0 || b->IsPlayerForce() != 0;
    if (!report || !playerSide || after == before) {
        return after;
    }
    const int band = CForceData::RelationBand(after);
    const bool rise = after > before;
    const CForceData* top = a->GetTopForce();
    const CForceData* otherTop = b->GetTopForce();
    // Same band before and after: the text tells only the direction. Otherwise the other text pair
    // is used, which also receives the new band's name.
    if (band == CForceData::RelationBand(before)) {
        const uint32_t* texts = rise ? kRiseInBand : kFallInBand;
        WorldMessages().ShowNarrationOrQueue({texts[0], {top, otherTop}},
                                             {texts[1], {top, otherTop}}, kNewsEntry, nullptr, a,
                                             kMessagePosition, kDefaultStyle);
        return after;
    }
    const uint32_t* texts = rise ? kRiseToBand : kFallToBand;
    const std::vector<std::string> name = {GetRelationName(band)};
    WorldMessages().ShowNarrationOrQueue({texts[0], {top, otherTop}, {}, name},
                                         {texts[1], {top, otherTop}, {}, name}, kNewsEntry, nullptr,
                                         a, kMessagePosition, kDefaultStyle);
    return after;
}

// Forces under one ruler are turned away at the start; otherwise a corps could match both sides of
// the test in the loop.
bool ResetCorpsPoliciesBetween(CForceData* a, CForceData* b) {
    if (!IsValidData(a) || !IsValidData(b) || a->HasSameRuler(b)) {
        return false;
    }
    bool dropped = false;
    for (int i = 0; i < kForceCount; ++i) {
        CForceData* corps = GetForceData(i);
        // Top forces are passed over, so only the policies of subordinate corps can be reset.
        if (!IsValidData(corps) || corps->IsTopForce()) {
            continue;
        }
        if (a->HasSameRuler(corps)) {
            // The call comes before the || so that every matching corps is examined; the other way
            // round, the first dropped policy would stop the rest from being checked.
            dropped = DropPolicyAimedAt(*corps, *b) || dropped;
        } else if (b->HasSameRuler(corps)) {
            dropped = DropPolicyAimedAt(*corps, *a) || dropped;
        }
    }
    return dropped;
}

void EndAllianceWithNews(CForceData* force, CGameData* record, CForceData* other) {
    if (!IsValidData(force) || !IsValidData(other) || force == other) {
        return;
    }
    // An invalid record only suppresses the announcement; the alliance ends either way.
    if (IsValidData(record)) {
        WorldMessages().ShowNarration(
            {kAllianceEnded, {force->GetRuler(), record, other->GetRuler()}}, kMessagePosition,
            kDefaultStyle);
    }
    // The alliance has to be cleared before the units are repositioned, because their new places
    // depend on which buildings have become hostile. The other force is used only for the checks
    // and the message.
    force->ClearAlliance();
    RepositionAllUnits();
}
