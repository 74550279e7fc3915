/*
 * Exercises item records in a freshly reset world: their values and texts, where they lie, who
 * holds them, what they do for the holder, and their stored forms. Items, persons and buildings
 * sit in shared tables and are reached by number, so the helpers fill table entries in place. The
 * link between item and holder has two ends, and the tests look at both after an item changes
 * hands. The storage tests read bytes into another record and compare what arrives.
 */
#include "game/world/records/item_data.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/data_list.h"
#include "game/world/records/person_data.h"
#include "game/world/records/registered_item_texts.h"
#include "game/world/records/world_tables.h"
#include "platform/diagnostics.h"
#include "tests/fixtures/diagnostic_recorder.h"
#include "tests/fixtures/record_writers.h"
#include "tests/game/world/records_round_trip.h"
#include "tests/game/world/reference_messages.h"

namespace {

using records_test::Big5;
using records_test::LoadRecord;
using records_test::Words;

class ItemData : public ::testing::Test {
protected:
    void SetUp() override { records_test::FreshWorld(); }

    // Item i lying nowhere in particular: state 1, the given kind and values.
    static CItemData* MakeItem(int i, int kind, int worth, int bonus) {
        CItemData* item = GetItemData(i);
        item->Clear();
        item->SetIndex(i);
        item->SetState(CItemData::kStateAtPlace);
        item->SetValues(kind, worth, bonus, -1);
        return item;
    }
    // The list holds pointers to the table's records, in argument order. That order counts,
    // because the selection of items to release depends on which item comes first.
    static CKeldDataList ListOf(std::initializer_list<CItemData*> items) {
        CKeldDataList list;
        for (CItemData* item : items) {
            list.AddTail(item);
        }
        return list;
    }
    // Returns the record numbers in list order, so a comparison checks the order of a result as
    // well as its members.
    static std::vector<int> Indexes(const CKeldDataList& list) {
        std::vector<int> indexes;
        for (const CGameData* record : list) {
            indexes.push_back(record->GetIndex());
        }
        return indexes;
    }
};

// Kind 7 has no ability, which shows as -1 from both getters and as four dashes in the text.
TEST_F(ItemData, KindsAndAbilities) {
    const CItemData& map = *MakeItem(30, 7, 4, 9);
    EXPECT_EQ(map.GetAbilityKind(), -1);
    EXPECT_EQ(map.GetParam(6), -1);
    std::string text;
    map.GetParamText(text, 6);
    EXPECT_EQ(text, "----");
    map.GetParamText(text, 4);
    EXPECT_EQ(text, Big5("地圖"));
    // The worth of 4 passed in comes back as 800, so GetWorth isn't a plain read of the stored
    // number.
    EXPECT_EQ(map.GetWorth(), 800);
    const CItemData& seal = *MakeItem(31, 10, 1, 0);
    // The parameter is the bare 1 while its text says +100: the scaling is applied when the text
    // is made.
    EXPECT_EQ(seal.GetParam(7), 1);
    seal.GetParamText(text, 7);
    EXPECT_EQ(text, Big5("信望+100"));
    // Kind and ability have separate numberings; kind 9 serves ability 2.
    EXPECT_EQ(MakeItem(32, 9, 1, 0)->GetAbilityKind(), 2);
}

// The word at offset 2 packs three fields: kind 12 in the low four bits, bonus 15 in the next
// four, and the state above them. That is 12 + 15 * 16 + 2 * 256 = 0x02FC. The holder is stored as
// his number, 5. A single byte of the worth is checked at offset 7, and 300 & 0xFF is 44.
TEST_F(ItemData, SaveRecordPacksKindBonusAndState) {
    CItemData& item = *MakeItem(7, 12, 300, 15);
    item.SetState(CItemData::kStateHeld);
    item.SetHolder(records_test::MakePerson(5));
    const std::vector<uint8_t> bytes = records_test::SaveForm(item, CItemData::kSaveRecordSize);
    records_test::ExpectStoredFields(
        bytes,
        {{0, 2, 5}, {2, 2, 0x02FC}, {5, 1, 0}, {7, 1, 300 & 0xFF}, {8, 1, 0xFF}, {9, 1, 0xFF}});
    // A record outside the item table, so the values checked below can't be left over from the
    // item that was saved.
    CItemData loaded;
    records_test::LoadSaveForm(loaded, bytes, 7);
    EXPECT_EQ(loaded.GetItemKind(), 12);
    EXPECT_EQ(loaded.GetBonus(), 15);
    EXPECT_EQ(loaded.GetState(), CItemData::kStateHeld);
    // The stored number 5 has to resolve to the same entry in the person table.
    EXPECT_EQ(loaded.GetHolder(), GetPersonData(5));
    EXPECT_EQ(loaded.GetTacticIndex(), -1);
    EXPECT_EQ(loaded.GetLocationNumber(), -1);
}

// Among the items that compete with each other the selection keeps the best and releases the rest.
// An item that serves an ability is judged by its bonus, one that serves none by its worth.
// Signature items and a few fixed numbers step outside this contest.
TEST_F(ItemData, ItemsToRelease) {
    CPersonData* keeper = records_test::MakePerson(1);
    keeper->SetKey(60);  // item 3 is his signature item
    CPersonData* other = records_test::MakePerson(2);
    other->SetKey(1);  // item 11 is his
    // Index, kind, worth and bonus of each item, in list order.
    struct Spec {
        int index;
        int kind;
        int worth;
        int bonus;
    };
    struct Case {
        const char* name;
        std::vector<Spec> items;
        std::vector<int> released;
    };
    // A later item must be strictly better to win, so with bonuses 5 and 5 the first stays. Kinds
    // 7 and 11 compete with each other on worth, where 9 beats 8 and the bonus of 15 doesn't help.
    // In the fourth case item 3 stays with a bonus of 1 although item 22 has 15, and item 21
    // appears in neither result.
    const std::vector<Case> cases = {
        {"equal bonuses keep the first", {{21, 1, 0, 5}, {22, 1, 0, 5}}, {22}},
        {"a better item releases the best so far", {{21, 1, 0, 5}, {22, 1, 0, 8}}, {21}},
        {"no ability: compared by worth", {{23, 7, 9, 0}, {24, 11, 8, 15}}, {24}},
        {"the keeper's signature item stays, the best before it is neither kept nor released",
         {{21, 1, 0, 9}, {3, 1, 0, 1}, {22, 1, 0, 15}},
         {22}},
        {"the other's signature item goes", {{11, 2, 0, 15}, {25, 2, 0, 1}}, {11}},
        {"items 79 to 81 never go", {{79, 1, 0, 1}, {80, 1, 0, 2}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, because the cases reuse item numbers such as 21 and MakeItem
        // overwrites those table entries.
        CKeldDataList items;
        for (const Spec& spec : c.items) {
            items.AddTail(MakeItem(spec.index, spec.kind, spec.worth, spec.bonus));
        }
        CKeldDataList out;
        EXPECT_EQ(CItemData::SelectItemsToRelease(out, items, keeper, other),
                  static_cast<int>(c.released.size()));
        EXPECT_EQ(Indexes(out), c.released);
    }
    CKeldDataList out;
    // The output list starts with a stray entry, which the call has to remove even though it adds
    // nothing itself. The other person may be null, and a lone item has no rival to lose to.
    out.AddTail(keeper);
    EXPECT_EQ(
        CItemData::SelectItemsToRelease(out, ListOf({MakeItem(21, 1, 0, 1)}), keeper, nullptr), 0);
    EXPECT_TRUE(out.IsEmpty());
}

TEST_F(ItemData, SignatureItemsFollowTheFixedTable) {
    CPersonData* keeper = records_test::MakePerson(1);
    keeper->SetKey(60);  // items 3, 7 and 8 are his
    // The items get equal kind, worth and bonus, so just their numbers can decide the answer.
    EXPECT_TRUE(MakeItem(3, 1, 0, 1)->IsSignatureOf(keeper));
    EXPECT_TRUE(MakeItem(8, 1, 0, 1)->IsSignatureOf(keeper));
    EXPECT_FALSE(MakeItem(11, 1, 0, 1)->IsSignatureOf(keeper));
    // Without a person the answer is false, even for a number that is in the table.
    EXPECT_FALSE(MakeItem(3, 1, 0, 1)->IsSignatureOf(nullptr));
}

TEST_F(ItemData, WhereItLies) {
    CItemData& item = *MakeItem(9, 1, 1, 1);
    item.SetLocation(3);
    // A location number of 3 means city 3, and the sort key is built from that city's typed id.
    // With no location the parameter is -1.
    EXPECT_EQ(item.GetParam(16), CGameData::TypedIdSortKey(MakeTypedId(kKindCity, 3)));
    item.SetLocation(-1);
    EXPECT_EQ(item.GetParam(16), -1);

    // Dropped by a holder without a home: the location stays, the item lies.
    CPersonData* holder = records_test::MakePerson(4);
    item.SetLocation(17);
    // Giving the item away does three things at once: the state becomes held, the location is
    // wiped, and the item enters the holder's own list.
    item.GiveTo(holder);
    EXPECT_EQ(item.GetState(), CItemData::kStateHeld);
    EXPECT_EQ(item.GetLocationNumber(), -1);
    EXPECT_TRUE(holder->HasItem(&item));
    // Set again while the item is held, since GiveTo has just wiped it. The drop below has no home
    // to take a place from and must leave this 17 alone.
    item.SetLocation(17);
    item.MoveTo(nullptr, true);
    EXPECT_EQ(item.GetLocationNumber(), 17);
    EXPECT_EQ(item.GetHolder(), nullptr);
    EXPECT_EQ(item.GetState(), CItemData::kStateAtPlace);
    EXPECT_FALSE(holder->HasItem(&item));

    // Dropped by a holder serving in a building: the item lies there, under
    // the building's number rather than its table index.
    CBuildingData* building = GetBuildingData(7);
    building->Clear();
    building->SetIndex(7);
    building->Garrison().AddOfficer(holder);
    // The checks below mean nothing unless the holder really has this building as his home, so the
    // test stops here if he doesn't.
    ASSERT_EQ(holder->GetLocationHome(), building);
    item.GiveTo(holder);
    item.MoveTo(nullptr, true);
    // Cities and buildings share one range of location numbers, with the buildings starting at
    // kFirstBuildingNumber. Storing the bare 7 would name another place.
    EXPECT_EQ(item.GetLocationNumber(), kFirstBuildingNumber + 7);
    EXPECT_EQ(item.GetLocation(), building);
    EXPECT_EQ(item.GetHolder(), nullptr);
    EXPECT_EQ(item.GetState(), CItemData::kStateAtPlace);
    EXPECT_FALSE(holder->HasItem(&item));
}

// Follows a person through items, injury and healing, and then passes his items on. The order
// matters, since the later steps rely on the items and the injury left by the earlier ones.
TEST_F(ItemData, HeldItemsAndInjuryShapeAbilities) {
    CPersonData* person = records_test::MakePerson(6);
    person->SetBaseAbility(1, 80);
    person->SetBaseAbility(2, 4);
    person->TakeItem(MakeItem(40, 1, 1, 5), false);
    person->TakeItem(MakeItem(41, 1, 1, 8), true);
    EXPECT_EQ(person->GetAbility(1), 88);  // the best war bonus, not the sum
    person->SetInjury(8, true);
    // At injury 8 the base of 80 falls to a fifth, 16. A fifth of 4 is less than 1, yet the value
    // still reads 1.
    EXPECT_EQ(person->AbilityValue(1, 2), 16);
    EXPECT_EQ(person->AbilityValue(2, 2), 1);
    // The injury cuts the base alone, and the item's bonus of 8 is added whole.
    EXPECT_EQ(person->GetAbility(1), 16 + 8);
    // The return value says whether this step ended the injury: going from 8 to 7 gives false,
    // from 1 to 0 gives true, and a call on a healthy person gives false.
    EXPECT_FALSE(person->HealOneLevel());
    EXPECT_EQ(person->GetInjury(), 7);
    // Healed on the last level: the full abilities come back.
    person->SetInjury(1, true);
    EXPECT_TRUE(person->HealOneLevel());
    EXPECT_EQ(person->GetInjury(), 0);
    EXPECT_EQ(person->GetAbility(1), 88);
    EXPECT_FALSE(person->HealOneLevel());
    EXPECT_TRUE(person->HasItemOfKind(1));
    EXPECT_FALSE(person->HasItemOfKind(0));

    CPersonData* taker = records_test::MakePerson(7);
    // The result is the number of items moved. The old holder's list must end up empty and the
    // items must name the new holder.
    EXPECT_EQ(taker->TakeAllItemsOf(person, true), 2);
    EXPECT_TRUE(person->Items().empty());
    EXPECT_EQ(GetItemData(41)->GetHolder(), taker);
    taker->DropAllItems(true);
    EXPECT_TRUE(taker->Items().empty());
    EXPECT_EQ(GetItemData(40)->GetState(), CItemData::kStateAtPlace);
}

TEST_F(ItemData, RegisteredItemsAndTheirTexts) {
    // A number without a text yields an empty string and not a null pointer, which EXPECT_STREQ
    // would tell apart.
    EXPECT_STREQ(GetRegisteredItemText(99), "");
    EXPECT_STREQ(GetRegisteredItemText(120), "");

    // Every text fills its field and its last character straddles the
    // field's last byte: the character goes whole, a plain byte cut would
    // keep its lead byte.
    std::vector<uint8_t> record = Words({3}, {2, 5, 6, 9, 4, 33, 251});
    const std::string sword = Big5("劍");
    // The padding below leaves exactly two bytes in each field, so the test depends on this
    // character taking two.
    ASSERT_EQ(sword.size(), 2u);
    const std::string name(CItemData::kNameSize - 2, 'N');
    const std::string sub(CItemData::kSubNameSize - 2, 'S');
    const std::string text(kRegisteredItemTextSize - 2, 'x');
    for (const std::string& field : {name, sub, text}) {
        const std::string bytes = field + sword;
        record.insert(record.end(), bytes.begin(), bytes.end());
    }
    // Guards the hand-built layout: if the field sizes changed, the loader would be reading
    // shifted fields.
    ASSERT_EQ(record.size(), CItemData::kRegisteredRecordSize);

    CItemData& item = *GetItemData(105);
    CByteCursor cursor(static_cast<const uint8_t*>(record.data()), record.size());
    ASSERT_TRUE(item.LoadRegisteredRecord(cursor, 105));
    EXPECT_EQ(item.Name(), name);
    EXPECT_EQ(item.SubName(), sub);
    EXPECT_EQ(item.GetTacticIndex(), 33);
    EXPECT_EQ(item.GetLocationNumber(), -1);
    EXPECT_EQ(item.DescriptionText(), text);

    // The save block round trips; a short one is refused and reported.
    std::vector<uint8_t> block(CItemData::kRegisteredBlockSize, 0xEE);
    CByteCursor out(block.data(), block.size());
    item.SaveRegisteredItemBlock(out);
    // Saving has to use up the block to its last byte, whatever the length of the texts.
    EXPECT_EQ(out.Remaining(), 0u);
    CItemData& copy = *GetItemData(106);
    // The block loader isn't given a number, unlike LoadRegisteredRecord, so the record must have
    // its own before loading. The description is looked up by that number.
    copy.SetIndex(106);
    CByteCursor in(static_cast<const uint8_t*>(block.data()), block.size());
    ASSERT_TRUE(copy.LoadRegisteredItemBlock(in));
    EXPECT_STREQ(copy.Name(), item.Name());
    EXPECT_EQ(copy.DescriptionText(), item.DescriptionText());

    // Collects the reports from here on. Each of the two inputs below is one byte short and must
    // produce one report.
    fixtures::DiagnosticRecorder recorder;
    CByteCursor shortBlock(static_cast<const uint8_t*>(block.data()), block.size() - 1);
    EXPECT_FALSE(copy.LoadRegisteredItemBlock(shortBlock));
    CByteCursor shortRecord(static_cast<const uint8_t*>(record.data()), record.size() - 1);
    EXPECT_FALSE(item.LoadRegisteredRecord(shortRecord, 105));
    EXPECT_EQ(recorder.seen.size(), 2u);
    EXPECT_EQ(item.Name(), name);  // untouched by the refused record

    // Resetting the world also drops the registered texts, so the number no longer leads to one.
    ResetWorld();
    EXPECT_STREQ(GetRegisteredItemText(105), "");
}

TEST_F(ItemData, ScenarioFormRoundTrips) {
    // The record below names person 12 as holder, so he is set up first for the number to refer
    // to.
    records_test::MakePerson(12);
    const std::vector<uint8_t> bytes = Words({8, 1, 2, 3, 11, 40, 7, 22, 12, 2, 49});
    CItemData& item = *GetItemData(8);
    LoadRecord(item, &CItemData::Load, bytes, 8);
    EXPECT_EQ(fixtures::ItemScenarioRecord(item), bytes);
    EXPECT_EQ(item.GetHolder(), GetPersonData(12));

    CItemData& registered = *GetItemData(110);
    registered.Clear();
    registered.SetIndex(110);
    registered.SetNameTexts(Big5("玉").c_str(), "");
    SetRegisteredItemText(110, "note");
    // Writing the reloaded record out again must give the same bytes, which compares the whole
    // form without naming single fields.
    const std::vector<uint8_t> form = fixtures::RegisteredItemRecord(registered);
    CByteCursor cursor(static_cast<const uint8_t*>(form.data()), form.size());
    CItemData reloaded;
    ASSERT_TRUE(reloaded.LoadRegisteredRecord(cursor, 110));
    EXPECT_EQ(fixtures::RegisteredItemRecord(reloaded), form);
}

}  // namespace
