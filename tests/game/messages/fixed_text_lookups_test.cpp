/*
 * Checks that the fixed-text lookups turn a record number or typed id into the right message
 * number. The fixture builds two archives whose messages spell their own archive letter and
 * number, so a result such as "g76" shows directly which message was read. SetUp writes and opens
 * both, then installs them through ScopedMessageEngines; from then on the free lookup functions
 * find them without being handed an engine. The last test needs no archive: it puts an item query
 * to a person in the world tables.
 */
#include "game/messages/fixed_text_lookups.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/messages/message_engine.h"
#include "game/messages/message_queries.h"
#include "game/storage/byte_cursor.h"
#include "game/world/records/fixed_texts.h"
#include "game/world/records/heihou_data.h"
#include "game/world/records/item_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/world_tables.h"
#include "tests/fixtures/message_assembler.h"
#include "tests/fixtures/pack_writer.h"
#include "tests/fixtures/scratch_folder.h"

namespace {

using fixtures::MessageCode;

// Message i of each archive reads "<prefix><i>".
std::vector<MessageCode> NumberedMessages(const std::string& prefix, int count) {
    std::vector<MessageCode> messages(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        messages[static_cast<size_t>(i)].Text(prefix + std::to_string(i)).End();
    }
    return messages;
}

class FixedTextLookups : public ::testing::Test {
protected:
    void SetUp() override {
        // The counts reach past the highest numbers the tests ask for, g1613 and b573; in a
        // shorter archive those lookups would read as unknown messages.
        gameText_ = Open("game.qv", NumberedMessages("g", 1700));
        biography_ = Open("bio.qv", NumberedMessages("b", 600));
        engines_ = std::make_unique<ScopedMessageEngines>(gameText_.get(), biography_.get());
    }
    std::unique_ptr<CMessageEngine> Open(const std::string& name,
                                         const std::vector<MessageCode>& messages) {
        const std::string path = (scratch_.path() / name).string();
        EXPECT_TRUE(fixtures::WriteBytes(path, fixtures::BuildMessageArchive(messages)));
        auto engine = std::make_unique<CMessageEngine>(path.c_str());
        EXPECT_EQ(engine->Open(0, 100, 0x10000), 1);
        return engine;
    }

    fixtures::ScratchFolder scratch_;
    std::unique_ptr<CMessageEngine> gameText_;
    std::unique_ptr<CMessageEngine> biography_;
    // Declared last, so it is destroyed first: the engines are uninstalled while the two objects
    // it points to still exist.
    std::unique_ptr<ScopedMessageEngines> engines_;
};

TEST_F(FixedTextLookups, Biographies) {
    struct Case {
        int person;
        std::string text;
    };
    // Numbers 0 and 562 keep their value, while 570 and 580 read 7 lower, as b563 and b573. The
    // numbers tried between the two ranges, and -1, have no biography and give an empty text.
    const Case cases[] = {{0, "b0"}, {562, "b562"}, {563, ""},     {565, ""},
                          {569, ""}, {570, "b563"}, {580, "b573"}, {-1, ""}};
    for (const Case& c : cases) {
        EXPECT_EQ(GetRetsudenText(c.person), c.text) << c.person;
    }
}

TEST_F(FixedTextLookups, MessageIndexConventions) {
    std::string text;
    SetStringToMessage2N(text, 3);
    EXPECT_EQ(text, "g6");
    SetStringToMessage2N1(text, 3);
    EXPECT_EQ(text, "g7");
    SetStringToMessage2N60(text, 3);
    EXPECT_EQ(text, "g66");
    SetStringToMessage2N61(text, 3);
    EXPECT_EQ(text, "g67");
}

TEST_F(FixedTextLookups, NamesByTypedId) {
    std::string text;
    // The return value is the length of the text: "g76" has 3 bytes, and the id of the wrong kind
    // below gives 0.
    EXPECT_EQ(AreaText1(text, MakeTypedId(kKindArea, 2)), 3);
    EXPECT_EQ(text, "g76");
    AreaText2(text, MakeTypedId(kKindArea, 2));
    EXPECT_EQ(text, "g77");
    TacticText3(text, MakeTypedId(kKindHeihou, 1));
    EXPECT_EQ(text, "g1156");
    PersonText4(text, MakeTypedId(kKindPerson, 0));
    EXPECT_EQ(text, "g1613");
    // An id of another kind leaves the text empty.
    text = "stale";
    EXPECT_EQ(TerrainText(text, MakeTypedId(kKindArea, 2)), 0);
    EXPECT_EQ(text, "");
}

// The records take their names from the assembled archive through the
// message text service the engines install.
TEST_F(FixedTextLookups, RecordsLoadTheirNames) {
    ResetWorld();
    // A record of zero bytes brings no name of its own, so the names checked below can only come
    // from the messages.
    std::vector<uint8_t> bytes(CHeihouData::kScenarioRecordSize, 0);
    CByteCursor cursor(static_cast<const uint8_t*>(bytes.data()), bytes.size());
    GetHeihouData(1)->Load(cursor, 1);
    EXPECT_STREQ(GetHeihouData(1)->Name(), "g115");  // message 1154 cut to four bytes
    EXPECT_STREQ(GetHeihouData(1)->SecondName(), "g1155");
}

// Built-in function 10 asks whether a person holds an item of a kind.
TEST(MessageQueries, ItemKindOfAHeldItem) {
    ResetWorld();
    CPersonData* person = GetPersonData(3);
    person->SetIndex(3);
    person->SetStatus(CPersonData::kStatusOfficer);
    CItemData* item = GetItemData(12);
    item->SetIndex(12);
    item->SetState(CItemData::kStateAtPlace);
    // The first value is the kind that the query compares: 6 matches and 7 does not. A null person
    // counts as holding nothing.
    item->SetValues(6, 1, 1, -1);
    item->GiveTo(person);
    EXPECT_EQ(MessagePersonItemQuery(10, person, 6), 1u);
    EXPECT_EQ(MessagePersonItemQuery(10, person, 7), 0u);
    EXPECT_EQ(MessagePersonItemQuery(10, nullptr, 6), 0u);
}

}  // namespace
