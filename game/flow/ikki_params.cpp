/*
 * Gathers a duel's settings and its entries in one ordered list. Each adder builds an Entry and
 * passes it to Add, the single place that appends and that refuses when collecting is off. Entries
 * carry no bout number, so only their position ties a blow or line to a bout.
 */
#include "game/flow/ikki_params.h"

#include <utility>

IkkiParams::IkkiParams(int collecting) {
    settings_.collecting = collecting;
}

int IkkiParams::Setup(int collecting, int view, int terrain, int season, int random,
                      int challengerColour, int challengerEmblem, int defenderColour,
                      int defenderEmblem) {
    // The old flag decides whether this call is accepted, and the new one then replaces it. After
    // an accepted Setup with collecting 0, later calls return 0, including Setup itself.
    if (settings_.collecting == 0) {
        return 0;
    }
    settings_ =
        Settings{collecting,       view,           terrain,       season, random, challengerColour,
                 challengerEmblem, defenderColour, defenderEmblem};
    return 1;
}

int IkkiParams::AddAction(int team, int face, const std::string& name, int war, int woman,
                          int health, int stamina) {
    Entry entry;
    entry.kind = EntryKind::kAction;
    entry.team = team;
    entry.face = face;
    entry.name = name;
    entry.war = war;
    entry.woman = woman;
    entry.health = health;
    entry.stamina = stamina;
    return Add(std::move(entry));
}

int IkkiParams::BeginBout() {
    // A default Entry already has kind kBout.
    return Add(Entry{});
}

int IkkiParams::AddBlow(int team, int result, int staminaLost, int war, int health) {
    Entry entry;
    entry.kind = EntryKind::kBlow;
    entry.team = team;
    entry.result = result;
    entry.staminaLost = staminaLost;
    entry.war = war;
    entry.health = health;
    return Add(std::move(entry));
}

int IkkiParams::AddLine(int team, const WorldMessage& line) {
    Entry entry;
    entry.kind = EntryKind::kLine;
    entry.team = team;
    entry.line = line;
    return Add(std::move(entry));
}

int IkkiParams::Add(Entry entry) {
    if (settings_.collecting == 0) {
        return 0;
    }
    entries_.push_back(std::move(entry));
    return 1;
}
