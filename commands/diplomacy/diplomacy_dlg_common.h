#pragma once
// What the four diplomacy order dialogs share: the travel days of the envoy
// to the other ruler rounded to tens, the other force's ruler and relation
// texts, and the questions asked before an envoy is sent to a force the
// player's own units or corps are fighting.

#include <string>

class CChiikiBuildingData;
class CForceData;
class CPersonData;

// The home building of the force's ruler, or null.
CChiikiBuildingData* RulerHomeOf(const CForceData* force);

// "到達預定　%3d日　" with the rounded travel days from |from|'s centre to
// the centre of the home of |force|'s ruler; "到達預定　　日" without a
// force; "" with a force but a place missing.
std::string RoundedTravelDaysText(const CChiikiBuildingData* from, const CForceData* force);

// The force's ruler's name, "" without a force.
std::string RulerNameOf(const CForceData* force);

// The relation band of the force toward the player's force (its parameter
// 130), "" without a force.
std::string RelationTextOf(const CForceData* force);

// Before an envoy of |own| goes to |target|: when own units attack units of
// the target, the player confirms (6052); then once for every own corps
// whose policy aims at the target (6053). False on the first no.
bool ConfirmEnvoyToForce(CForceData* own, CForceData* target);
