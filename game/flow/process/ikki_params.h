#pragma once
// The script of one duel scene: its settings, then its acts (the duelists
// of both teams entering, the bouts starting, the blows and the spoken
// lines) in the order the duel produced them, which is the order the scene
// plays them. The duel tactic fills it and hands it to the map's animation
// queue, which then owns it; a duel that is not shown drops it.
//
// Made disabled, every operation does nothing and returns 0.

#include <string>
#include <vector>

#include "game/world/records/world_messages.h"

class IkkiParams {
public:
    // The act kinds, numbered as the scene knows them.
    enum class EntryKind { kDuelist = 0, kStrike = 1, kSpeech = 2, kBoutStart = 3 };

    // One entry of the scene, in the order it was added; only the fields of
    // its kind are set.
    struct Entry {
        EntryKind kind = EntryKind::kBoutStart;
        int team = 0;
        // kDuelist: the duelist.
        int face = 0;
        std::string name;
        int war = 0;
        int woman = 0;
        int health = 0;
        int stamina = 0;
        // kStrike: the striker's team, the blow's result (0 parried, 1 hit, 2 critical, 3
        // wounding), the stamina lost, and the struck duelist's war and
        // health class.
        int result = 0;
        int staminaLost = 0;
        // kSpeech: the message, formatted when the scene shows it.
        WorldMessage line;
    };

    // The scene's settings.
    // The player side: 0 when the challenger or neither team is the
    // player's, 1 when only the defender is, 2 when both are. The flag
    // variant: the direction all troop flags wave in. Effects: 1 once set
    // up (the special picture sequences of strong and finishing blows).
    struct Settings {
        int enabled = 0;
        int playerSide = 0;
        int terrainClass = 0;
        int season = 0;
        int flagVariant = 0;
        int attackerFlag = 0;
        int attackerLetter = -1;
        int defenderFlag = 1;
        int defenderLetter = -1;
        int effects = 0;
    };

    explicit IkkiParams(int enabled);

    // Stores the settings and deletes every act; the enabled flag given
    // here decides from now on. 1 when stored.
    int SetParams(int enabled, int playerSide, int terrainClass, int season, int flagVariant,
                  int attackerFlag, int attackerLetter, int defenderFlag, int defenderLetter);
    // A duelist of team 0 (challenger) or 1 (defender).
    int AddAction(int team, int face, const std::string& name, int war, int woman, int health,
                  int stamina);
    int AddBoutStart();
    int AddStrike(int team, int result, int staminaLost, int war, int health);
    int AddSpeech(int team, const WorldMessage& line);

    const Settings& GetSettings() const { return settings_; }
    const std::vector<Entry>& Entries() const { return entries_; }

private:
    int Add(Entry entry);

    Settings settings_;
    std::vector<Entry> entries_;
};
