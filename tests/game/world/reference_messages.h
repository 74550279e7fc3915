#pragma once
// A message source for the record tests: chosen message ids give chosen
// texts (UTF-8 in the test, code page 950 to the records); every other id
// is the empty text.

#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "game/storage/byte_cursor.h"
#include "game/world/records/game_data.h"
#include "game/world/records/shakui_data.h"
#include "game/world/records/world_tables.h"
#include "platform/codepage950.h"
#include "platform/service.h"

namespace records_test {

class MessageTable : public IMessageTextSource {
public:
    MessageTable(std::initializer_list<std::pair<const int32_t, std::string>> texts) {
        for (const auto& [id, utf8] : texts) {
            texts_[id] = platform::Utf8ToCp950(utf8).value_or(std::string());
        }
    }
    std::string MessageText(int32_t id) override {
        auto it = texts_.find(id);
        return it != texts_.end() ? it->second : std::string();
    }

private:
    std::map<int32_t, std::string> texts_;
};

// A scenario record built from little-endian 16-bit words, then bytes.
inline std::vector<uint8_t> Words(std::initializer_list<uint16_t> words,
                                  std::initializer_list<uint8_t> tail = {}) {
    std::vector<uint8_t> bytes;
    for (uint16_t w : words) {
        bytes.push_back(static_cast<uint8_t>(w & 0xFF));
        bytes.push_back(static_cast<uint8_t>(w >> 8));
    }
    bytes.insert(bytes.end(), tail.begin(), tail.end());
    return bytes;
}

// Loads a record through `load` (a member such as &CHeihouData::Load) and
// expects it to take the whole record.
template <class Record, class Loader>
void LoadRecord(Record& record, Loader load, const std::vector<uint8_t>& bytes, int index) {
    CByteCursor cursor(static_cast<const uint8_t*>(bytes.data()), bytes.size());
    (record.*load)(cursor, index);
    EXPECT_TRUE(cursor.Ok());
    EXPECT_EQ(cursor.Remaining(), 0u);
}

// A rank record's bytes: the order value as the two low words of the
// leading u32, then the words.
inline std::vector<uint8_t> RankBytes(uint32_t order, std::initializer_list<uint16_t> words) {
    std::vector<uint8_t> bytes =
        Words({static_cast<uint16_t>(order & 0xFFFF), static_cast<uint16_t>(order >> 16)});
    const std::vector<uint8_t> rest = Words(words);
    bytes.insert(bytes.end(), rest.begin(), rest.end());
    return bytes;
}

// Noble rank i with its order value and salary, and no ability bonus.
inline void LoadNobleRank(int i, uint32_t order, int salary) {
    LoadRecord(
        *GetShakuiData(i), &CShakuiData::Load,
        RankBytes(order, {static_cast<uint16_t>(i), 0, 0, 0, static_cast<uint16_t>(salary), 0, 0}),
        i);
}

}  // namespace records_test
