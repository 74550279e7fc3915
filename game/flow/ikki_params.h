#pragma once
// The parameters of one duel scene: its settings, the duelists of both
// teams, the bouts, the blows and the spoken lines in the order the duel
// produced them. The duel tactic fills it and hands it to the map's
// animation queue, which then owns it; a duel that is not shown drops it.
//
// Made without collecting, every operation does nothing and returns 0.

#include <string>
#include <vector>

#include "game/world/world_messages.h"

class IkkiParams {
public:
    enum class EntryKind { kAction, kBout, kBlow, kLine };

    // One entry of the scene, in the order it was added; only the fields of
    // its kind are set.
    struct Entry {
        EntryKind kind = EntryKind::kBout;
        int team = 0;
        // kAction: the duelist.
        int face = 0;
        std::string name;
        int war = 0;
        int woman = 0;
        int health = 0;
        int stamina = 0;
        // kBlow: the blow's result (0 parried, 1 hit, 2 critical, 3
        // wounding), the stamina lost, and the struck duelist's war and
        // health class.
        int result = 0;
        int staminaLost = 0;
        // kLine: the message, formatted when the scene shows it.
        WorldMessage line;
    };

    // The scene's settings.
    struct Settings {
        int collecting = 0;
        int view = 0;
        int terrain = 0;
        int season = 0;
        int random = 0;
        int challengerColour = 0;
        int challengerEmblem = -1;
        int defenderColour = 1;
        int defenderEmblem = -1;
    };

    explicit IkkiParams(int collecting);

    // Stores the settings; the collecting flag given here decides from now
    // on. 1 when stored.
    int Setup(int collecting, int view, int terrain, int season, int random, int challengerColour,
              int challengerEmblem, int defenderColour, int defenderEmblem);
    // A duelist of team 0 (challenger) or 1 (defender).
    int AddAction(int team, int face, const std::string& name, int war, int woman, int health,
                  int stamina);
    int BeginBout();
    int AddBlow(int team, int result, int staminaLost, int war, int health);
    int AddLine(int team, const WorldMessage& line);

    const Settings& GetSettings() const { return settings_; }
    const std::vector<Entry>& Entries() const { return entries_; }

private:
    int Add(Entry entry);

    Settings settings_;
    std::vector<Entry> entries_;
};
