/*
 * Collects a duel's settings and acts: each adding method fills an entry and passes it to Add,
 * which appends or refuses it. SetParams has to come before the acts, as it empties the list.
 */
#include "game/flow/process/ikki_params.h"

#include <utility>

IkkiParams::IkkiParams(int enabled) {
    settings_.enabled = enabled;
}

int IkkiParams::SetParams(int enabled, int playerSide, int terrainClass, int season,
                          int flagVariant, int attackerFlag, int attackerLetter, int defenderFlag,
                          int defenderLetter) {
    // The stored flag is tested, not the argument. An object made with 0 therefore stays disabled
    // whatever is passed here, while passing 0 to an enabled one still stores the settings and
    // returns 1, after which further calls return 0.
    if (settings_.enabled == 0) {
        return 0;
    }
    settings_ = Settings{enabled,      playerSide,     terrainClass, season,         flagVariant,
                         attackerFlag, attackerLetter, defenderFlag, defenderLetter, 1};
    // New settings begin a new script: acts of an earlier duel must not
    // play in this one.
    entries_.clear();
    return 1;
}

int IkkiParams::AddAction(int team, int face, const std::string& name, int war, int woman,
                          int health, int stamina) {
    Entry entry;
    entry.kind = EntryKind::kDuelist;
    entry.team = team;
    entry.face = face;
    entry.name = name;
    entry.war = war;
    entry.woman = woman;
    entry.health = health;
    entry.stamina = stamina;
    return Add(std::move(entry));
}

int IkkiParams::AddBoutStart() {
    // A default entry already has the kind kBoutStart, so no field needs setting.
    return Add(Entry{});
}

int IkkiParams::AddStrike(int team, int result, int staminaLost, int war, int health) {
    Entry entry;
    entry.kind = EntryKind::kStrike;
    entry.team = team;
    entry.result = result;
    entry.staminaLost = staminaLost;
    entry.war = war;
    entry.health = health;
    return Add(std::move(entry));
}

int IkkiParams::AddSpeech(int team, const WorldMessage& line) {
    Entry entry;
    entry.kind = EntryKind::kSpeech;
    entry.team = team;
    entry.line = line;
    return Add(std::move(entry));
}

// Takes the entry by value so that callers can move theirs, strings included, into the list
// instead of copying it.
int IkkiParams::Add(Entry entry) {
    if (settings_.enabled == 0) {
        return 0;
    }
    entries_.push_back(std::move(entry));
    return 1;
}
