/*
 * Checks the record base through small subclasses: how a kind and a 16-bit index pack into one
 * typed id, and how parameter text, labels and force questions are answered. TestRecord overrides
 * the descriptor and owner getters, and the base's helpers call back into those overrides, so a
 * test steers a result by setting value or top. TestForce sits at the far end of the owner link,
 * with answers that differ from the base's zeros. Both classes need a kind and an index before
 * they count as valid.
 */
#include "game/world/records/game_data.h"

#include <gtest/gtest.h>

namespace {

// A record class with a small descriptor table and an owner link, to drive
// the base's parameter and force helpers.
class TestRecord : public CGameData {
public:
    // Not owned. Both force getters return it, and null means the record belongs to no force.
    CGameData* top = nullptr;
    int value = 0;
    bool IsValid() const override { return GetKind() == kKindItem && GetIndex() != -1; }
    int GetParam(int) const override { return value; }
    // Code 0 is the one described parameter: label 1234, width 4. Other codes fall through to the
    // base, which gives an empty descriptor.
    void GetParamDesc(int code, ParamDesc& desc) const override {
        if (code == 0) {
            desc = ParamDesc{0, 1234, 4, 1};
        } else {
            CGameData::GetParamDesc(code, desc);
        }
    }
    int GetParamText(std::string& text, int code) const override {
        return NumericParamText(text, code);
    }
    CGameData* GetTopForce() const override { return top; }
    CGameData* GetForce() const override { return top; }
};

// A stand-in top force that answers the force-side operations.
class TestForce : public CGameData {
public:
    TestForce() {
        SetKind(kKindForce);
        SetIndex(0);
    }
    bool IsValid() const override { return GetKind() == kKindForce && GetIndex() != -1; }
    int GetStandingScore() const override { return 77; }
    int IsPlayerForce() const override { return 1; }
    int IsPlayerControlled() const override { return 1; }
    int IsInfoHidden() const override { return 1; }
};

TEST(GameData, FreshRecordIsNoRecord) {
    CGameData d;
    EXPECT_EQ(d.GetKind(), 0);
    EXPECT_EQ(d.GetIndex(), -1);
    EXPECT_FALSE(d.IsValid());
    EXPECT_FALSE(IsValidData(&d));
    EXPECT_FALSE(IsValidData(nullptr));
    // Kind 0 fills the high half and index -1 is stored as 0xFFFF in the low half.
    EXPECT_EQ(d.GetTypedId(), 0x0000FFFF);
}

TEST(GameData, SetKindAcceptsOnly1To19) {
    CGameData d;
    d.SetKind(5);
    // A rejected kind leaves the earlier one in place, so 5 must survive each attempt.
    for (int bad : {0, 20, -1}) {
        d.SetKind(bad);
        EXPECT_EQ(d.GetKind(), 5) << bad;
    }
    d.SetKind(19);
    EXPECT_EQ(d.GetKind(), 19);
    EXPECT_EQ(d.GetIndex(), -1);  // the index half is untouched
}

TEST(GameData, SetIndexKeepsLow16Bits) {
    struct Case {
        int in;
        // The low half reads back as a signed number: 0xFFFF gives -1, while 0x12345 loses its top
        // digit and gives 0x2345.
        int index;
    } cases[] = {{0xFFFF, -1}, {-1, -1}, {0x12345, 0x2345}, {0, 0}, {799, 799}};
    for (const Case& c : cases) {
        CGameData d;
        d.SetKind(kKindPerson);
        EXPECT_EQ(d.SetIndex(c.in), MakeTypedId(kKindPerson, c.in)) << c.in;
        EXPECT_EQ(d.GetIndex(), c.index) << c.in;
        EXPECT_EQ(d.GetKind(), kKindPerson);
    }
}

// In these rows the key is 102 minus the id's kind, shifted up 20 bits, over the inverted low 20
// bits. Person 5 has kind 2, so 100, and ~5 leaves 0xFFFFA. For goods and funds the number
// subtracted is the id shifted down by 20: 0x00700003 gives 7, so 95. The id -1 stays -1.
TEST(GameData, TypedIdSortKey) {
    struct Case {
        int32_t id;
        int32_t key;
    } cases[] = {
        {-1, -1},
        {0x00020005, (100 << 20) | 0xFFFFA},          // person 5
        {0x00700003, (95 << 20) | 0xFFFFC},           // goods code of item 3
        {0x06400064, (2 << 20) | (~0x64 & 0xFFFFF)},  // 100 funds
        {0x00010000, (101 << 20) | 0xFFFFF},          // force 0
        {0x0001FFFF, (101 << 20) | 0xF0000},          // force "none"
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CGameData::TypedIdSortKey(c.id), c.key) << std::hex << c.id;
    }
    // Lower kinds sort first (larger keys), and within a kind lower indexes.
    EXPECT_GT(CGameData::TypedIdSortKey(MakeTypedId(1, 3)),
              CGameData::TypedIdSortKey(MakeTypedId(2, 0)));
    EXPECT_GT(CGameData::TypedIdSortKey(MakeTypedId(2, 3)),
              CGameData::TypedIdSortKey(MakeTypedId(2, 4)));
}

TEST(GameData, TypedIdHalves) {
    EXPECT_EQ(MakeTypedId(kKindUnit, 3), 0x00030003);
    EXPECT_EQ(TypedIdKind(0x00050003), 5);
    EXPECT_EQ(TypedIdIndex(0x00050003), 3);
    EXPECT_EQ(TypedIdIndex(0x0005FFFF), -1);
}

TEST(GameData, EmptyDescriptorOutsideTable) {
    TestRecord r;
    EXPECT_EQ(r.GetParamWidth(0), 4);
    EXPECT_EQ(r.GetParamWidth(99), 0);
    ParamDesc desc;
    r.GetParamDesc(0x12345, desc);
    EXPECT_EQ(desc.code, 0x2345);
    EXPECT_EQ(desc.label, 0);
}

// The descriptor's width decides how a special value looks. Code 0 is 4 wide, so -1 becomes four
// dashes and -3 four stars; code 5 has width 0, so the same values give an empty text. The return
// value is the text's length.
TEST(GameData, NumericParamTextByValue) {
    TestRecord r;
    struct Case {
        int value;
        int code;
        const char* text;
    } cases[] = {
        {42, 0, "42"}, {-1, 0, "----"}, {-2, 0, ""}, {-3, 0, "****"}, {-1, 5, ""}, {-3, 5, ""},
    };
    for (const Case& c : cases) {
        r.value = c.value;
        std::string text = "old";
        EXPECT_EQ(r.GetParamText(text, c.code), static_cast<int>(std::string(c.text).size()));
        EXPECT_EQ(text, c.text) << c.value << " " << c.code;
    }
    // The base leaves the text alone.
    CGameData base;
    std::string text = "keep";
    EXPECT_EQ(base.GetParamText(text, 0), 0);
    EXPECT_EQ(text, "keep");
}

TEST(GameData, ForceQueriesWithoutForceAnswerZero) {
    TestRecord r;
    r.SetKind(kKindItem);
    r.SetIndex(1);
    EXPECT_EQ(r.IsPlayerForce(), 0);
    EXPECT_EQ(r.IsPlayerControlled(), 0);
    EXPECT_EQ(r.IsInfoHidden(), 0);
    EXPECT_EQ(r.GetStandingScore(), 0);

    // This force would answer 1 itself, but its index of -1 makes it invalid, so the record must
    // answer 0 without asking it.
    TestForce invalid;
    invalid.SetIndex(-1);
    r.top = &invalid;
    EXPECT_EQ(r.IsPlayerForce(), 0);

    TestForce force;
    r.top = &force;
    EXPECT_EQ(r.IsPlayerForce(), 1);
    EXPECT_EQ(r.IsPlayerControlled(), 1);
    EXPECT_EQ(r.IsInfoHidden(), 1);
    EXPECT_EQ(r.GetStandingScore(), 77);
}

TEST(GameData, ClearResetsLinkWordOnly) {
    CGameData d;
    d.SetKind(kKindArea);
    d.SetIndex(2);
    d.SetLinkWord(99);
    d.SetParamWord(0x1234);
    d.Clear();
    EXPECT_EQ(d.GetLinkWord(), 0);
    EXPECT_EQ(d.GetParamWord(), 0x1234u);
    EXPECT_EQ(d.GetTypedId(), MakeTypedId(kKindArea, 2));
}

TEST(GameData, DowncastIfValid) {
    TestRecord r;
    // The type matches here, but the record has no kind or index yet, so the cast gives null.
    // Validity and type must both hold.
    EXPECT_EQ(DowncastIfValid<TestRecord>(static_cast<CGameData*>(&r)), nullptr);
    r.SetKind(kKindItem);
    r.SetIndex(0);
    EXPECT_EQ(DowncastIfValid<TestRecord>(static_cast<CGameData*>(&r)), &r);
    EXPECT_EQ(DowncastIfValid<TestForce>(static_cast<CGameData*>(&r)), nullptr);
    EXPECT_EQ(DowncastIfValid<TestRecord>(static_cast<CGameData*>(nullptr)), nullptr);
    EXPECT_TRUE(IsRecordOf<CGameData>(&r));
    EXPECT_FALSE(IsRecordOf<TestForce>(&r));
}

class FakeMessages : public IMessageTextSource {
public:
    std::string MessageText(int32_t id) override { return "msg" + std::to_string(id); }
};

TEST(GameData, ParamLabelTextUsesMessageSource) {
    TestRecord r;
    std::string text;
    EXPECT_EQ(r.ParamLabelText(0, text), 0);  // no message source installed
    // Declared outside the block so that it outlives the scoped service that refers to it.
    FakeMessages messages;
    {
        platform::ScopedService<IMessageTextSource> use(messages);
        EXPECT_EQ(r.ParamLabelText(0, text), 7);
        EXPECT_EQ(text, "msg1234");
    }
    EXPECT_EQ(r.ParamLabelText(0, text), 0);  // the fake went with its scope
}

}  // namespace
