/*
 * Checks the family of order classes: which ids an order stores, how each class reads them, where
 * the target lies, what text is shown, and whether the order is feasible for a unit or aimed at a
 * force. The fixture builds one small world of two forces for each test. Orders refer to their
 * objects by typed id, so the answers follow the current state of those records, and several tests
 * change a record and ask again. A stored order is a plain base object whose type number selects
 * the class that interprets it.
 */
#include "game/world/records/order_data.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <typeinfo>
#include <vector>

#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/item_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/square_data.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"
#include "tests/fixtures/record_numbers.h"
#include "tests/game/world/records_round_trip.h"

namespace {

using records_test::FreshWorld;
using records_test::MakePerson;
using records_test::MakeUnit;

using fixtures::kFortType;
using fixtures::kPalisadeType;

// Full-width dashes at two bytes each, five for an order's target text and four for its second
// text. The lengths tell the two placeholders apart.
const std::string kDash5 = "\xa1\xd0\xa1\xd0\xa1\xd0\xa1\xd0\xa1\xd0";
const std::string kDash4 = "\xa1\xd0\xa1\xd0\xa1\xd0\xa1\xd0";

// Force A (1) holds city 0, the palisade 10 beside it and field unit 3;
// force B (2) holds the fort 11 and field unit 4. Person 5 serves B in unit 4;
// person 6 is a captive of A held in unit 4.
class OrderDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        FreshWorld();
        // The forces come first because the city, the buildings and the units are given one, and
        // the units' leaders are the rulers created here.
        forceA = MakeForce(1, 1, "A");
        forceB = MakeForce(2, 2, "B");
        // The city has to be ready before MakeBuilding runs, as that attaches each building to it.
        city = GetCityData(0);
        city->SetIndex(0);
        city->Clear();
        city->SetNameText("Cty");
        // A durability of 0 makes a place count as vacant, which would turn many feasibility
        // answers to false.
        city->SetDurability(100);
        city->SetGarrisonForce(forceA);
        // The rectangles in this setup lie far apart, so a centre point tells which object an
        // order resolved to.
        city->SetRect(CIntRect(100, 100, 110, 110));
        palisade = MakeBuilding(10, kPalisadeType, forceA, "Pal", CIntRect(200, 200, 204, 204));
        fort = MakeBuilding(11, kFortType, forceB, "Frt", CIntRect(300, 300, 310, 320));
        unitA = MakeFieldUnit(3, forceA, GetPersonData(1), CIntRect(50, 60, 54, 64));
        unitB = MakeFieldUnit(4, forceB, GetPersonData(2), CIntRect(400, 40, 410, 50));
        officer = MakePerson(5, false);
        officer->SetFamilyNameText("P");
        officer->SetGivenNameText("5");
        // Joining the unit is what gives the officer both a position on the map and a side to
        // belong to.
        unitB->AddOfficer(officer);
        captive = MakePerson(6, false);
        captive->SetStatus(CPersonData::kStatusCaptive);
        // Home force and location differ on purpose: he belongs to A but sits in a unit of B,
        // which is what the prisoner order needs.
        captive->SetHomeForce(forceA);
        captive->SetLocation(unitB);
    }

    // Links ruler and force, and names the ruler "R" plus the given letter. Texts about a force
    // show its ruler's name, so force B appears as "RB".
    static CForceData* MakeForce(int index, int leader, const char* name) {
        CPersonData* ruler = MakePerson(leader);
        ruler->SetFamilyNameText("R");
        ruler->SetGivenNameText(name);
        ruler->SetStatus(CPersonData::kStatusRuler);
        CForceData* force = GetForceData(index);
        force->SetIndex(index);
        force->SetLeader(ruler);
        return force;
    }
    // The fields are set after Clear, so they aren't wiped by it. The durability of 50 keeps the
    // building from counting as vacant.
    CBuildingData* MakeBuilding(int index, int type, CForceData* force, const char* name,
                                const CIntRect& rect) {
        CBuildingData* building = GetBuildingData(index);
        building->SetIndex(index);
        building->Clear();
        building->SetBuildingType(type);
        building->SetNameText(name);
        building->SetDurability(50);
        building->SetGarrisonForce(force);
        building->SetCity(city);
        building->SetRect(rect);
        return building;
    }
    // The deployed flag makes the unit count as being out on the map. The leader joins as an
    // officer, which lets a force's position be found through its ruler.
    static CUnitData* MakeFieldUnit(int index, CForceData* force, CPersonData* leader,
                                    const CIntRect& rect) {
        CUnitData* unit = MakeUnit(index);
        unit->SetForce(force);
        unit->SetRawFlags(CUnitData::kFlagDeployed);
        unit->SetRect(rect);
        unit->AddOfficer(leader);
        return unit;
    }
    static CIntPoint Centre(const CMapObjectData* object) { return object->CenterPoint(); }
    static CIntPoint TargetPoint(const COrderBase& order) {
        // Starts from a point that no object here has, so a result of (0, 0) shows that the order
        // wrote it.
        CIntPoint p(-7, -7);
        order.GetTargetPoint(p);
        return p;
    }
    static std::string Text(const COrderBase& order, bool second) {
        // The old content must be gone afterwards; an expected empty text would otherwise not
        // differ from an untouched one.
        std::string text = "stale";
        second ? order.GetSecondText(text) : order.GetTargetText(text);
        return text;
    }

    CForceData* forceA = nullptr;
    CForceData* forceB = nullptr;
    CCityData* city = nullptr;
    CBuildingData* palisade = nullptr;
    CBuildingData* fort = nullptr;
    CUnitData* unitA = nullptr;
    CUnitData* unitB = nullptr;
    CPersonData* officer = nullptr;
    CPersonData* captive = nullptr;
};

TEST_F(OrderDataTest, NewOrdersAndTheirFields) {
    std::vector<std::unique_ptr<COrderBase>> orders;
    orders.push_back(std::make_unique<COrderBase>());
    orders.push_back(std::make_unique<CYobiyoseOrder>());
    orders.push_back(std::make_unique<CKougekiOrder>());
    orders.push_back(std::make_unique<CSquareOrder>());
    orders.push_back(std::make_unique<CRetreatOrder>());
    // In a new order -1 stands for a missing type, id or value, while the amount starts at 0.
    for (const auto& order : orders) {
        EXPECT_EQ(order->GetType(), -1);
        EXPECT_EQ(order->GetTargetId(), -1);
        EXPECT_EQ(order->GetSecondId(), -1);
        EXPECT_EQ(order->GetValue(), -1);
        EXPECT_EQ(order->GetAmount(), 0);
    }
    // The relief order carries its goods from the start.
    EXPECT_EQ(CKyuuenOrder().GetSecondId(), 0x6600BB8);
    // Goods are coded as a kind above bit 20 and a quantity in the lower 20 bits. 0x6600BB8 is
    // kind 0x66 with 0xBB8 = 3000. Giving a target and a value doesn't replace it.
    EXPECT_EQ(CKyuuenOrder(unitA, 40).GetSecondId(), 0x6600BB8);
    EXPECT_EQ(CKyuuenOrder().GetGoodsQuantity(), 3000);

    // An attack can be built from a bare typed id, without the record at hand. The class supplies
    // type 38, and the rest stays unset.
    CKougekiOrder byId(MakeTypedId(kKindCity, 0));
    EXPECT_EQ(byId.GetType(), 38);
    EXPECT_EQ(byId.GetTargetId(), MakeTypedId(kKindCity, 0));
    EXPECT_EQ(byId.GetSecondId(), -1);
    EXPECT_EQ(byId.GetValue(), -1);

    // The first argument becomes the target and the second one the second id. Tests further down
    // rely on this order.
    CRyuugenOrder rumour(forceA, forceB, 60);
    EXPECT_EQ(rumour.GetTargetId(), forceA->GetTypedId());
    EXPECT_EQ(rumour.GetSecondId(), forceB->GetTypedId());
    EXPECT_EQ(rumour.GetValue(), 60);
    // A null record is stored as -1, the same as an id that was never set.
    EXPECT_EQ(CHenkanOrder(forceA, nullptr, 5).GetSecondId(), -1);
    // This class is given its type, because one class serves a whole range of type numbers.
    CSquareOrder works(44, GetSquareData(205));
    EXPECT_EQ(works.GetType(), 44);

    COrderBase order;
    // The amount stops at 65535 instead of wrapping: 65500 + 100 would be 64 in 16 bits.
    order.SetAmount(65000);
    EXPECT_EQ(order.AddAmount(500), 65500);
    EXPECT_EQ(order.AddAmount(100), 65535);
    EXPECT_EQ(order.AddAmount(0), 65535);
    order.SetType(38);
    order.SetValue(4);
    // Resetting returns the order to the state of a new one, type included.
    order.Reset();
    EXPECT_EQ(order.GetType(), -1);
    EXPECT_EQ(order.GetAmount(), 0);
}

TEST_F(OrderDataTest, GoodsCodes) {
    COrderBase order;
    // 500 is 0x1F4, and kind 100 is 0x64, shifted up by 20 bits. Together they make 0x64001F4.
    order.SetFundsGoods(500);
    EXPECT_EQ(order.GetSecondId(), 0x64001F4);
    EXPECT_EQ(order.GetGoodsKind(), 100);
    EXPECT_EQ(order.GetGoodsQuantity(), 500);
    order.SetFoodGoods(0x123456);  // masked to 20 bits
    // The low 20 bits of 0x123456 are 0x23456. Without the mask the extra bit would spill into the
    // kind, 0x65.
    EXPECT_EQ(order.GetSecondId(), 0x6523456);
    EXPECT_FALSE(order.IsItemGoods());

    CItemData* item = GetItemData(5);
    item->SetIndex(5);
    item->Clear();
    order.SetItemGoods(item);  // not in the world yet: nothing changes
    EXPECT_EQ(order.GetSecondId(), 0x6523456);
    item->SetState(CItemData::kStateHeld);
    order.SetItemGoods(item);
    // For an item the low bits hold its number, 5, instead of a quantity, so the quantity is
    // reported as 1.
    EXPECT_EQ(order.GetSecondId(), 0x700005);
    EXPECT_TRUE(order.IsItemGoods());
    EXPECT_EQ(order.GetGoodsQuantity(), 1);
    EXPECT_EQ(order.GetSecondItem(), item);

    // A gift keeps the force as its target and the goods as its second id. The target text shows
    // the goods, a label followed by the number, and the second text shows the force's ruler.
    CZouteiOrder gift(forceB, 30);
    gift.SetFundsGoods(500);
    EXPECT_EQ(Text(gift, false),
              "\xb8\xea\xaa\xf7"
              "500");
    gift.SetFoodGoods(1200);
    EXPECT_EQ(Text(gift, false),
              "\xa7\x4c\xc2\xb3"
              "1200");
    // The relief code isn't among the goods a gift can describe, so the text is cleared, while the
    // force is still named.
    gift.SetSecondId(kReliefGoodsCode);
    EXPECT_EQ(Text(gift, false), "");
    EXPECT_EQ(Text(gift, true), "RB");
}

TEST_F(OrderDataTest, IdsOfTheClasses) {
    // Two different ids, so a class that mixed up target and second id would be noticed.
    const TypedId t = fort->GetTypedId();
    const TypedId s = unitB->GetTypedId();
    struct Case {
        const char* name;
        std::function<std::unique_ptr<COrderBase>()> make;
        bool targetFirst;   // primary id is the target
        bool secondIsNone;  // secondary id is -1
    };
    // Wraps a sample order in a factory. The inner lambda captures by value, so it can be stored
    // in the table and each call makes a fresh copy with both ids filled in.
    auto build = [&](auto order) {
        return [=]() -> std::unique_ptr<COrderBase> {
            auto made = std::make_unique<decltype(order)>(order);
            made->SetTargetId(t);
            made->SetSecondId(s);
            return made;
        };
    };
    // The classes fall into two groups. One treats the target as the primary id and has no
    // secondary, even though a second id is stored. The other puts the second id first and the
    // target after it. The two flags agree in each row.
    const std::vector<Case> cases = {
        {"base", build(COrderBase()), false, false},
        {"summon", build(CYobiyoseOrder()), true, true},
        {"move", build(CIdouOrder()), true, true},
        {"search", build(CTansakuOrder()), false, false},
        {"recruit", build(CTouyouOrder()), false, false},
        {"false report", build(CGihouOrder()), true, true},
        {"disturb", build(CKakuranOrder()), true, true},
        {"encourage", build(CGekireiOrder()), true, true},
        {"relief", build(CKyuuenOrder()), true, true},
        {"sow discord", build(CRikanOrder()), false, false},
        {"fire attack", build(CYakiuchiOrder()), true, true},
        {"seize", build(CDasshuOrder()), true, true},
        {"rumour", build(CRyuugenOrder()), false, false},
        {"gift", build(CZouteiOrder()), false, false},
        {"request", build(CYouseiOrder()), false, false},
        {"return prisoner", build(CHenkanOrder()), false, false},
        {"urge surrender", build(CKankokuOrder()), false, false},
        {"recall", build(CRecallOrder()), true, true},
        {"attack", build(CKougekiOrder()), false, false},
        {"advance", build(CShingunOrder()), false, false},
        {"field works", build(CSquareOrder()), false, false},
        {"transport", build(CYusouOrder()), false, false},
        {"retreat", build(CRetreatOrder()), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto order = c.make();
        EXPECT_EQ(order->GetPrimaryId(), c.targetFirst ? t : s);
        EXPECT_EQ(order->GetSecondaryId(), c.secondIsNone ? -1 : t);
    }
}

TEST_F(OrderDataTest, TheTypeChoosesTheClass) {
    struct Case {
        int type;
        const std::type_info& cls;
    };
    // Types 21 to 39 have a class each. 40 and 50 are the two ends of the range shared by
    // CSquareOrder. 20 and 53 lie just outside the known types and fall back to the base class, as
    // does -1.
    const Case cases[] = {
        {-1, typeid(COrderBase)},    {20, typeid(COrderBase)},    {21, typeid(CYobiyoseOrder)},
        {22, typeid(CIdouOrder)},    {23, typeid(CTansakuOrder)}, {24, typeid(CTouyouOrder)},
        {25, typeid(CGihouOrder)},   {26, typeid(CKakuranOrder)}, {27, typeid(CGekireiOrder)},
        {28, typeid(CKyuuenOrder)},  {29, typeid(CRikanOrder)},   {30, typeid(CYakiuchiOrder)},
        {31, typeid(CDasshuOrder)},  {32, typeid(CRyuugenOrder)}, {33, typeid(CZouteiOrder)},
        {34, typeid(CYouseiOrder)},  {35, typeid(CHenkanOrder)},  {36, typeid(CKankokuOrder)},
        {37, typeid(CRecallOrder)},  {38, typeid(CKougekiOrder)}, {39, typeid(CShingunOrder)},
        {40, typeid(CSquareOrder)},  {50, typeid(CSquareOrder)},  {51, typeid(CYusouOrder)},
        {52, typeid(CRetreatOrder)}, {53, typeid(COrderBase)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // Built as a plain base object, the way a stored order has no class of its own, so the
        // type number alone must lead to the right one.
        COrderBase stored;
        stored.SetType(c.type);
        stored.SetTargetId(fort->GetTypedId());
        stored.SetSecondId(0x6400010);
        stored.SetAmount(77);
        WithOrderOfType(stored, [&](const COrderBase& order) {
            // Applied to a reference to a polymorphic object, typeid names the actual class and
            // not COrderBase.
            EXPECT_EQ(typeid(order), c.cls);
            EXPECT_EQ(order.GetTargetId(), fort->GetTypedId());
            EXPECT_EQ(order.GetSecondId(), 0x6400010);  // the relief default is overwritten
            EXPECT_EQ(order.GetAmount(), 77);
        });
    }
    COrderBase stored;
    // The callback's result is passed back to the caller. A move order reads its target as the
    // primary id, whereas the base class would return the second id, which is -1 here.
    stored.SetType(22);
    stored.SetTargetId(fort->GetTypedId());
    EXPECT_EQ(WithOrderOfType(stored, [](const COrderBase& o) { return o.GetPrimaryId(); }),
              fort->GetTypedId());
}

// Copying transfers the fields, type number included, but an object's class can't change. The same
// ids are then read in the way of the destination.
TEST_F(OrderDataTest, CopyingKeepsTheDestinationClass) {
    CRetreatOrder retreat(fort);
    retreat.SetType(52);
    retreat.SetSecondId(unitB->GetTypedId());
    retreat.SetValue(9);
    retreat.SetAmount(12);
    CIdouOrder move;
    // The move order now says type 52 and still behaves as a move order. Its type and its class
    // can disagree after a copy.
    move.CopyFrom(retreat);
    EXPECT_EQ(move.GetType(), 52);
    EXPECT_EQ(move.GetValue(), 9);
    EXPECT_EQ(move.GetAmount(), 12);
    EXPECT_EQ(move.GetPrimaryId(), fort->GetTypedId());  // the move order's reading
    EXPECT_EQ(retreat.GetPrimaryId(), unitB->GetTypedId());
    // Assigning through a base reference must behave the same: the fields change, and the missing
    // secondary id shows that the move order's reading is still in force.
    COrderBase& asBase = move;
    asBase = retreat;
    EXPECT_EQ(move.GetSecondaryId(), -1);
}

TEST_F(OrderDataTest, TargetPoints) {
    // Without a usable target the point is set to (0, 0), and a target of the wrong kind ends the
    // same way.
    EXPECT_EQ(TargetPoint(COrderBase()), CIntPoint(0, 0));
    EXPECT_EQ(TargetPoint(CIdouOrder(fort)), Centre(fort));
    EXPECT_EQ(TargetPoint(CIdouOrder(unitB)), CIntPoint(0, 0));  // not a building
    EXPECT_EQ(TargetPoint(CGihouOrder(unitB, 1)), Centre(unitB));
    // A force's position is its ruler's: his field unit.
    EXPECT_EQ(TargetPoint(CKankokuOrder(forceB, 1)), Centre(unitB));
    // A person has no rectangle of his own, so his position is that of the unit he serves in.
    EXPECT_EQ(TargetPoint(CTouyouOrder(officer, 1)), Centre(unitB));

    // An attack with an immediate target reports that target.
    CKougekiOrder attack(fort);
    EXPECT_EQ(TargetPoint(attack), Centre(fort));
    // Here the second id is the immediate target and takes precedence over the original one, be it
    // a unit or a city.
    attack.SetSecondId(unitB->GetTypedId());
    EXPECT_EQ(TargetPoint(attack), Centre(unitB));
    attack.SetSecondId(city->GetTypedId());
    EXPECT_EQ(TargetPoint(attack), Centre(city));
    CKougekiOrder onUnit(unitB);
    EXPECT_EQ(TargetPoint(onUnit), Centre(unitB));
    EXPECT_EQ(onUnit.GetTargetUnit(), unitB);
    // The record getter gives null when the target is a unit, so callers have to ask for the unit
    // separately.
    EXPECT_EQ(onUnit.GetTargetRecord(), nullptr);
    // The second id is the city by now, yet the unit still comes from the fort: this getter looks
    // at the original target.
    EXPECT_EQ(attack.GetTargetUnit(), fort->GetUnit());
    CShingunOrder advance(fort);
    EXPECT_EQ(TargetPoint(advance), Centre(fort));
    // An advance follows the same precedence as an attack.
    advance.SetSecondId(unitA->GetTypedId());
    EXPECT_EQ(TargetPoint(advance), Centre(unitA));

    CIntPoint square(-1, -1);
    CIdouOrder(fort).GetTargetSquarePoint(square);
    // Squares are five cells wide, so the fort's centre (305, 310) lies in square (61, 62).
    EXPECT_EQ(square, CIntPoint(Centre(fort).x / 5, Centre(fort).y / 5));
}

TEST_F(OrderDataTest, SquareOrders) {
    // Square numbers count along rows of 100, so 205 is column 5 of row 2. Its middle cell is 5 *
    // 5 + 2 = 27 and 2 * 5 + 2 = 12.
    CSquareOrder works(44, GetSquareData(205));
    GetSquareData(205)->SetIndex(205);
    GetSquareData(205)->Clear();
    // The target is set again because the typed id is taken from the record, which was given its
    // number just above.
    works.SetTargetId(GetSquareData(205)->GetTypedId());
    CIntPoint square(-1, -1);
    works.GetTargetSquarePoint(square);
    EXPECT_EQ(square, CIntPoint(5, 2));
    EXPECT_EQ(TargetPoint(works), CIntPoint(27, 12));
    EXPECT_EQ(works.GetTargetSquare(), GetSquareData(205));
    EXPECT_EQ(works.GetSquareOfTarget(), GetSquareData(205));

    // Not a square: the output stays as it was.
    works.SetTargetId(fort->GetTypedId());
    square = CIntPoint(-1, -1);
    works.GetTargetSquarePoint(square);
    EXPECT_EQ(square, CIntPoint(-1, -1));
    // Unlike the square getter, which leaves its output alone, this one writes (0, 0) for a target
    // that isn't a square.
    EXPECT_EQ(TargetPoint(works), CIntPoint(0, 0));
    EXPECT_EQ(works.GetTargetSquare(), nullptr);
    // No building holds the square: an empty text, not feasible.
    EXPECT_EQ(Text(works, false), "");
    EXPECT_EQ(works.IsFeasibleFor(unitA), 0);
}

TEST_F(OrderDataTest, Texts) {
    // Dashes stand for a text the order has no use for. A target of the wrong kind gives an empty
    // text instead, as the move order aimed at a unit shows.
    EXPECT_EQ(Text(COrderBase(), false), kDash5);
    EXPECT_EQ(Text(COrderBase(), true), kDash4);
    EXPECT_EQ(Text(CIdouOrder(fort), false), fort->NameWithTypeText());
    EXPECT_EQ(Text(CIdouOrder(fort), true), kDash4);
    EXPECT_EQ(Text(CIdouOrder(unitB), false), "");
    // Orders that put the second id first keep the target for the second text, so the fort's name
    // appears there.
    EXPECT_EQ(Text(CTansakuOrder(fort, 3), true), "Frt");
    EXPECT_EQ(Text(CGekireiOrder(unitB, 3), false), unitB->NameText());
    EXPECT_EQ(Text(CTouyouOrder(officer, 3), true), "P5");
    EXPECT_EQ(Text(CKankokuOrder(forceB, 3), true), "RB");
    // The rumour was built with A as target and B as second id, so the target text names B and the
    // second text names A.
    EXPECT_EQ(Text(CRyuugenOrder(forceA, forceB, 3), false), "RB");
    EXPECT_EQ(Text(CRyuugenOrder(forceA, forceB, 3), true), "RA");
    EXPECT_EQ(Text(CYouseiOrder(forceB, city, 3), false), city->NameWithTypeText());
    EXPECT_EQ(Text(CHenkanOrder(forceB, captive, 3), false), captive->FullNameText());
    EXPECT_EQ(Text(CKougekiOrder(fort), false), fort->NameWithTypeText());
    EXPECT_EQ(Text(CKougekiOrder(unitB), false), unitB->NameText());
}

// Feasibility is judged from the side of the acting unit, here mostly unit 3 of force A. The
// changes made to the records stay in effect for the lines after them, so the order of the checks
// matters.
TEST_F(OrderDataTest, Feasibility) {
    // Attacks: an obstacle stays a target even of its own side.
    EXPECT_TRUE(CKougekiOrder(palisade).IsFeasibleFor(unitA));
    EXPECT_TRUE(CKougekiOrder(fort).IsFeasibleFor(unitA));
    // The city belongs to A itself, so it can't be attacked, unlike the palisade, which is also
    // A's.
    EXPECT_FALSE(CKougekiOrder(city).IsFeasibleFor(unitA));
    EXPECT_TRUE(CKougekiOrder(unitB).IsFeasibleFor(unitA));
    // A building still under construction is no target. The flag is taken back at once, because
    // later checks need the fort finished.
    fort->SetUnderConstruction(true);
    EXPECT_FALSE(CKougekiOrder(fort).IsFeasibleFor(unitA));
    fort->SetUnderConstruction(false);
    unitB->SetRawFlags(0);  // back inside, off the map
    EXPECT_FALSE(CKougekiOrder(unitB).IsFeasibleFor(unitA));
    EXPECT_FALSE(CGihouOrder(unitB, 1).IsFeasibleFor(unitA));
    // Deployed again, so the answers that follow depend on the unit's side and no longer on where
    // it is.
    unitB->SetRawFlags(CUnitData::kFlagDeployed);
    EXPECT_TRUE(CGihouOrder(unitB, 1).IsFeasibleFor(unitA));
    // Encouraging works on the acting unit's own side, the reverse of the false report.
    EXPECT_FALSE(CGekireiOrder(unitB, 1).IsFeasibleFor(unitA));
    EXPECT_TRUE(CGekireiOrder(unitB, 1).IsFeasibleFor(unitB));

    // A move needs a place of the unit's own side, while setting fire and seizing need one held by
    // another force.
    EXPECT_TRUE(CIdouOrder(city).IsFeasibleFor(unitA));
    EXPECT_FALSE(CIdouOrder(fort).IsFeasibleFor(unitA));
    EXPECT_TRUE(CYakiuchiOrder(fort, 1).IsFeasibleFor(unitA));
    EXPECT_FALSE(CYakiuchiOrder(city, 1).IsFeasibleFor(unitA));
    EXPECT_TRUE(CDasshuOrder(fort, 1).IsFeasibleFor(unitA));
    EXPECT_TRUE(CTansakuOrder(city, 1).IsFeasibleFor(unitA));
    EXPECT_FALSE(CTansakuOrder(fort, 1).IsFeasibleFor(unitA));
    // The fort stays vacant until its durability is set again near the end of this test.
    fort->SetDurability(0);  // vacant
    EXPECT_FALSE(CYakiuchiOrder(fort, 1).IsFeasibleFor(unitA));
    EXPECT_FALSE(CDasshuOrder(fort, 1).IsFeasibleFor(unitA));
    EXPECT_FALSE(CKougekiOrder(fort).IsFeasibleFor(unitA));

    // Persons.
    EXPECT_TRUE(CTouyouOrder(officer, 1).IsFeasibleFor(unitA));
    // The officer already serves B, so a unit of B has nobody to win over.
    EXPECT_FALSE(CTouyouOrder(officer, 1).IsFeasibleFor(unitB));
    EXPECT_FALSE(CTouyouOrder(GetPersonData(2), 1).IsFeasibleFor(unitA));  // a ruler
    EXPECT_TRUE(CRikanOrder(officer, 1).IsFeasibleFor(unitA));
    EXPECT_FALSE(CRikanOrder(GetPersonData(2), 1).IsFeasibleFor(unitA));
    // Death rules out both recruiting and sowing discord, though both were possible just before.
    officer->SetStatus(CPersonData::kStatusDead);
    EXPECT_FALSE(CTouyouOrder(officer, 1).IsFeasibleFor(unitA));
    EXPECT_FALSE(CRikanOrder(officer, 1).IsFeasibleFor(unitA));
    // The captive sits in B's own unit, but the captured-ruler flag keeps even B from recruiting
    // him.
    captive->SetFlagMask(CPersonData::kFlagCapturedRuler, true);
    EXPECT_FALSE(CTouyouOrder(captive, 1).IsFeasibleFor(unitB));

    // Forces.
    EXPECT_TRUE(CKankokuOrder(forceB, 1).IsFeasibleFor(unitA));
    EXPECT_FALSE(CKankokuOrder(forceA, 1).IsFeasibleFor(unitA));
    // The prisoner must be one of A's people in B's hands. Leaving him open with null is accepted
    // too, but an officer who serves B is refused.
    EXPECT_TRUE(CHenkanOrder(forceB, captive, 1).IsFeasibleFor(unitA));
    EXPECT_TRUE(CHenkanOrder(forceB, nullptr, 1).IsFeasibleFor(unitA));
    EXPECT_FALSE(CHenkanOrder(forceB, officer, 1).IsFeasibleFor(unitA));
    // A rumour needs two different forces, neither of them the acting one, so a third force is
    // created here.
    CForceData* forceC = MakeForce(3, 8, "C");
    EXPECT_TRUE(CRyuugenOrder(forceB, forceC, 1).IsFeasibleFor(unitA));
    EXPECT_FALSE(CRyuugenOrder(forceB, forceB, 1).IsFeasibleFor(unitA));
    EXPECT_FALSE(CRyuugenOrder(forceB, forceA, 1).IsFeasibleFor(unitA));
    // The fort has to be occupied again, or the request below would fail for being aimed at a
    // vacant place.
    fort->SetDurability(50);
    EXPECT_TRUE(CYouseiOrder(forceC, fort, 1).IsFeasibleFor(unitA));
    EXPECT_FALSE(CYouseiOrder(forceB, fort, 1).IsFeasibleFor(unitA));  // the ruler's own
    // The requested place belongs to A already, so there is nothing to ask for.
    EXPECT_FALSE(CYouseiOrder(forceC, city, 1).IsFeasibleFor(unitA));
    // The base class sets no conditions of its own, so even an order without a target passes.
    EXPECT_TRUE(COrderBase().IsFeasibleFor(unitA));
}

// An order counts as aimed at a force when the object it works on belongs to that force, whether
// this is a building, a unit or the person's side.
TEST_F(OrderDataTest, AimedAtAForce) {
    EXPECT_TRUE(CIdouOrder(fort).IsAgainstForce(forceB));
    EXPECT_FALSE(CIdouOrder(fort).IsAgainstForce(forceA));
    EXPECT_TRUE(CGihouOrder(unitB, 1).IsAgainstForce(forceB));
    EXPECT_FALSE(CGihouOrder(unitB, 1).IsAgainstForce(forceA));
    EXPECT_TRUE(CKankokuOrder(forceB, 1).IsAgainstForce(forceB));
    // A rumour concerns two forces and counts against both of them.
    EXPECT_TRUE(CRyuugenOrder(forceA, forceB, 1).IsAgainstForce(forceB));
    EXPECT_TRUE(CRyuugenOrder(forceA, forceB, 1).IsAgainstForce(forceA));
    // The request is addressed to A but counts against B, the holder of the fort.
    EXPECT_TRUE(CYouseiOrder(forceA, fort, 1).IsAgainstForce(forceB));
    EXPECT_TRUE(CTouyouOrder(officer, 1).IsAgainstForce(forceB));
    EXPECT_FALSE(CTouyouOrder(officer, 1).IsAgainstForce(forceA));
    EXPECT_TRUE(CKougekiOrder(fort).IsAgainstForce(forceB));
    EXPECT_TRUE(CKougekiOrder(unitB).IsAgainstForce(forceB));
    EXPECT_FALSE(CKougekiOrder(unitB).IsAgainstForce(forceA));
    // A search doesn't count as aimed at anyone, even in a fort that B holds.
    EXPECT_FALSE(CTansakuOrder(fort, 1).IsAgainstForce(forceB));
    EXPECT_FALSE(CSquareOrder().IsAgainstForce(forceB));
    EXPECT_FALSE(COrderBase().IsAgainstForce(forceB));
}

}  // namespace
