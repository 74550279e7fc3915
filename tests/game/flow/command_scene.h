#pragma once
// Helpers of the command tests: reference records loaded from their
// scenario bytes, a seed of the global stream that makes the next draws
// come out as a test needs, and a game-text archive whose messages read
// "g<id>" unless a test gives a message its own text.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Library/KelCalc/KelCalc.h"
#include "game/messages/message_engine.h"
#include "game/storage/byte_cursor.h"
#include "game/world/lists/person_list.h"
#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/fixed_building_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/heihou_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/shakui_data.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"
#include "tests/fixtures/message_assembler.h"
#include "tests/fixtures/pack_writer.h"
#include "tests/fixtures/scratch_folder.h"
#include "tests/fixtures/two_realms.h"

namespace flowtest {

inline std::vector<uint8_t> LittleEndianWords(std::initializer_list<uint16_t> words) {
    std::vector<uint8_t> bytes;
    for (uint16_t w : words) {
        bytes.push_back(static_cast<uint8_t>(w & 0xFF));
        bytes.push_back(static_cast<uint8_t>(w >> 8));
    }
    return bytes;
}

// Fixed-building type `type` of one square with its construction cost and
// room for maxDurability points of durability.
inline void LoadWorkType(int type, int cost, int maxDurability = 100) {
    std::vector<uint8_t> bytes =
        LittleEndianWords({static_cast<uint16_t>(type), 0, 0, static_cast<uint16_t>(cost),
                           static_cast<uint16_t>(maxDurability), 0, 1, 1, 0, 0, 0xFFFF});
    bytes.resize(bytes.size() + 6, 0);
    CByteCursor cursor(static_cast<const uint8_t*>(bytes.data()), bytes.size());
    GetFixedBuildingData(type)->LoadScenario(cursor, type);
}

// The fields of a tactic record the tests set; the rest of it is 0.
struct TacticRecord {
    int category = 0;
    int requiredExperience = 0;
    int power = 0;
    int wait = 0;
};

// Tactic `index` with the fields of `record`.
inline CHeihouData* LoadTactic(int index, const TacticRecord& record = {}) {
    const auto word = [](int v) { return static_cast<uint16_t>(v); };
    std::vector<uint8_t> bytes = LittleEndianWords(
        {word(index), 0, 0, 0, word(record.category), word(record.requiredExperience), 0, 0,
         word(record.power), 0, 0, 0, 0, 0, word(record.wait)});
    bytes.resize(CHeihouData::kScenarioRecordSize, 0);
    CByteCursor cursor(static_cast<const uint8_t*>(bytes.data()), bytes.size());
    CHeihouData* tactic = GetHeihouData(index);
    tactic->Load(cursor, index);
    return tactic;
}

// Noble rank `index` with its grade.
inline void LoadNobleRank(int index, int grade) {
    std::vector<uint8_t> bytes = {0, 0, 0, 0};
    const std::vector<uint8_t> words = LittleEndianWords(
        {static_cast<uint16_t>(index), 0, 0, 0, static_cast<uint16_t>(grade), 0, 0});
    bytes.insert(bytes.end(), words.begin(), words.end());
    CByteCursor cursor(static_cast<const uint8_t*>(bytes.data()), bytes.size());
    GetShakuiData(index)->Load(cursor, index);
}

// The first seed for which `draws` (making the draws a process will make)
// answers true; the global stream is left seeded with it.
inline int SeedWhere(const std::function<bool()>& draws) {
    for (int seed = 1; seed < 1000000; ++seed) {
        game_srand(seed);
        if (draws()) {
            game_srand(seed);
            return seed;
        }
    }
    return 0;
}

// The game texts for the scope: message i reads "g<i>", or its own text.
class GameTexts {
public:
    explicit GameTexts(const std::map<int, std::string>& own, int count = 5900) {
        std::vector<fixtures::MessageCode> messages(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            const auto it = own.find(i);
            messages[static_cast<size_t>(i)]
                .Text(it != own.end() ? it->second : std::string("g").append(std::to_string(i)))
                .End();
        }
        const std::string path = (scratch_.path() / "texts.qv").string();
        fixtures::WriteBytes(path, fixtures::BuildMessageArchive(messages));
        engine_ = std::make_unique<CMessageEngine>(path.c_str());
        opened_ = engine_->Open(0, 100, 0x40000) == 1;
        scope_ = std::make_unique<ScopedMessageEngines>(engine_.get(), nullptr);
        const auto five = own.find(5);
        opened_ = opened_ && FormatMessageText(5) == (five != own.end() ? five->second : "g5");
    }
    bool Opened() const { return opened_; }

private:
    fixtures::ScratchFolder scratch_;
    std::unique_ptr<CMessageEngine> engine_;
    std::unique_ptr<ScopedMessageEngines> scope_;
    bool opened_ = false;
};

// Realm A of the two realms with its city's values set for the city
// commands: funds 10,000, food 50,000, standing 100 (score 50); city A has
// public order 400, commerce 200 of 800, farming 100 of 900, durability 100
// of 1,100, 5,000 conscriptable people, trade, and its garrison morale 60.
struct CityScene {
    CityScene() {
        a->SetFunds(10000);
        a->SetFood(50000);
        a->SetStanding(100);
        city->SetPublicOrder(400);
        city->SetMaxCommerce(800);
        city->SetCommerce(200);
        city->SetMaxFarming(900);
        city->SetFarming(100);
        city->SetMaxDurability(1100);
        city->SetConscriptable(5000);
        city->SetRawCityFlags(CCityData::kFlagTradePermanent);
        city->Garrison().SetMorale(60);
    }

    // Person n, an officer in city A's garrison with the affinity.
    CPersonData* AddOfficer(int n, int affinity = 0) {
        CPersonData* person = scene.world.AddPerson(n, kStatusOfficer);
        person->SetAffinity(affinity);
        city->Garrison().AddOfficer(person);
        return person;
    }
    // The list of the persons in order.
    static CPersonList ListOf(std::initializer_list<CPersonData*> persons) {
        CPersonList list;
        for (CPersonData* person : persons) {
            list.AddTail(person);
        }
        return list;
    }

    fixtures::TwoRealms scene;
    CForceData* a = scene.a;
    CCityData* city = scene.cityA;
};

}  // namespace flowtest
