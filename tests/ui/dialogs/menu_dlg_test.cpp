// The pop-up menus on SDL's dummy video driver: the entries built from the
// tables with their availability, the frame's place on the screen, the
// submenu beside its entry, the focus with its explanation, and the keys
// and clicks that end a menu.

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "framework/back_buffer.h"
#include "framework/visual_object.h"
#include "game/messages/message_engine.h"
#include "game/world/records/city_data.h"
#include "game/world/records/item_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/record_lookup.h"
#include "game/world/records/scenario_info.h"
#include "game/world/records/unit_data.h"
#include "game/world/records/world_tables.h"
#include "platform/service.h"
#include "tests/ui/keld_dlg_fixture.h"
#include "tests/ui/scripted_dlg.h"
#include "ui/dialogs/function_menu_dlg.h"
#include "ui/dialogs/menu_dlg.h"
#include "ui/dialogs/rbutton_menu_dlg.h"
#include "ui/pictures/main_map_view.h"

using namespace platform;
using keldtest::KeldDlgTest;
using keldtest::Scripted;

namespace {

// Message n reads "m<n>" unless the test gives it a text of its own.
class IdEngines : public IMessageEngines {
public:
    // Ignores the format arguments and the game data, so a text names nothing but the message
    // asked for. An entry explained by message 8168 therefore reads "m8168", and a test can tell
    // which message the menu picked.
    std::string Format(const char* const*, const int*, uint32_t id, int,
                       const CGameData* const*) override {
        auto it = texts.find(id);
        return it != texts.end() ? it->second : "m" + std::to_string(id);
    }
    std::map<uint32_t, std::string> texts;
};

// Stands in for the main map: it reports itself as shown and counts its frame ticks instead of
// drawing.
class CountingMapView : public CNullMainMapView {
public:
    bool IsShownView() override { return true; }
    void FrameTick() override { ++ticks; }
    int ticks = 0;
};

// Gives the menus the pictures they are drawn from and messages that read as their numbers. The
// scenario record is shared by the whole program, so its kind is set back both before and after
// each test; a test that sets it to 2 need not clean up, even when an assertion ends it early.
class MenuDlgTest : public KeldDlgTest {
protected:
    void SetUp() override {
        KeldDlgTest::SetUp();
        // Button parts of styles 4 to 6 and 15, the three frames, the
        // separator lines.
        int tag = 1;
        // The last argument runs through 1 to 9 but starts at 2: picture 5998 gets 1 % 9 + 1 = 2,
        // 6005 gets 9 and 6006 wraps round to 1.
        for (std::int32_t id = 5998; id <= 6006; ++id) {
            AddNumbered(id, 8, 24 * 16, tag++ % 9 + 1);
        }
        for (std::int32_t id : {484, 485, 486}) {
            AddNumbered(id, 8, 20 * 16, 4);
        }
        // Each frame is nine pieces with consecutive ids from its base, so the three sets are 6007
        // to 6015, 6016 to 6024 and 475 to 483.
        for (std::int32_t base : {6007, 6016, 475}) {
            for (int i = 0; i < 9; ++i) {
                AddNumbered(base + i, 8, 8, i + 1);
            }
        }
        AddNumbered(6025, 10, 2, 5);
        AddNumbered(487, 10, 3, 6);
        GetScenarioInfo().scenarioKind = 0;
    }
    void TearDown() override {
        GetScenarioInfo().scenarioKind = 0;
        KeldDlgTest::TearDown();
    }

    // Gives the point to click or hover for an item, in the same coordinates as the visual's
    // position. An item at (936, 111) of 72 by 24 gives (972, 123). The id must belong to an item
    // that has a visual, since the pointer is used without a check.
    static platform::Point Centre(CDialog& dialog, int id) {
        const CVisualObject* object = dialog.GetItemVisual(id);
        int width = 0;
        int height = 0;
        object->GetSize(&width, &height);
        return {object->x_ + width / 2, object->y_ + height / 2};
    }
    // Right and bottom lie one past the last pixel, so the rectangles of neighbouring rows share
    // an edge: one ends at 87 and the next starts there. As in Centre, the item must have a
    // visual.
    static DibRect RectOf(CDialog& dialog, int id) {
        const CVisualObject* object = dialog.GetItemVisual(id);
        int width = 0;
        int height = 0;
        object->GetSize(&width, &height);
        return {object->x_, object->y_, object->x_ + width, object->y_ + height};
    }

    // Declared before the service that refers to it, so it is built first and destroyed last.
    IdEngines engines_;
    ScopedService<IMessageEngines> installEngines_{engines_};
};

// What a test compares of a built entry. The explanation is a copy, so a list taken inside a
// script step can be checked after the menu has closed.
struct EntryCase {
    int command;
    int enabled;
    std::string explanation;
};

// Takes the main entries in the order they were built, so index i goes with item 2000 + i. Entries
// of a submenu are not included; their owner appears with its own command, which is -1 in the
// menus tested here.
std::vector<EntryCase> BuiltEntries(const CMenuDlg& dialog) {
    std::vector<EntryCase> entries;
    for (int i = 0; i < dialog.GetBuiltCount(); ++i) {
        const CMenuDlg::BuiltEntry* e = dialog.GetBuiltEntry(i);
        entries.push_back({e->command, e->enabled, e->explanation});
    }
    return entries;
}

// Lets EXPECT_EQ compare single entries and whole vectors. It sits in the namespace of EntryCase,
// where argument-dependent lookup finds it from inside the library templates.
bool operator==(const EntryCase& a, const EntryCase& b) {
    return a.command == b.command && a.enabled == b.enabled && a.explanation == b.explanation;
}

// GoogleTest finds this by the type of its argument and prints the three fields when a comparison
// fails, instead of the raw bytes of the struct.
void PrintTo(const EntryCase& e, std::ostream* os) {
    *os << "{" << e.command << ", " << e.enabled << ", " << e.explanation << "}";
}

TEST_F(MenuDlgTest, TheSystemMenuStandsInsideTheScreenWithItsEntriesSizedByText) {
    // Opened at x 929, the frame of 72 + 32 = 104 pixels would end at 1033, 9 past the screen, so
    // its left edge has to move to 920. The height raises no such problem and the top stays at 47.
    Scripted<CFunctionMenuDlg> dialog({929, 47}, 1);
    std::vector<EntryCase> entries;
    std::vector<DibRect> buttons;
    DibRect frame{};
    dialog.script.push_back([&](auto& d) {
        entries = BuiltEntries(d);
        frame = d.GetFrameRect();
        for (int id = 2000; id < 2005; ++id) {
            buttons.push_back(RectOf(d, id));
        }
        d.EndModalLoop(0);
    });
    dialog.DoModal();
    EXPECT_EQ(entries, (std::vector<EntryCase>{{11003, 1, "m8168"},
                                               {11004, 1, "m8169"},
                                               {11005, 1, "m7995"},
                                               {11006, 1, "m8010"},
                                               {11007, 1, "m7965"}}));
    // Eight bytes at most: 72 wide, five rows of 24, margins of 16; moved
    // left to end at the screen's right edge.
    EXPECT_EQ(frame, (DibRect{1024 - 104, 47, 1024, 47 + 152}));
    ASSERT_EQ(buttons.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        // The first button stands one margin inside the frame: 920 + 16 = 936 and 47 + 16 = 63.
        // The fifth ends at 183, which leaves the lower margin up to 199, the bottom of the frame.
        EXPECT_EQ(buttons[i], (DibRect{936, 63 + 24 * i, 936 + 72, 87 + 24 * i})) << i;
    }
}

TEST_F(MenuDlgTest, TheTutorialGameRefusesSavingAndLoadingInBothMenuFamilies) {
    // Must be set before the menus run, as the availability of their entries depends on it.
    GetScenarioInfo().scenarioKind = 2;
    Scripted<CFunctionMenuDlg> system({100, 100}, 1);
    Scripted<CRButtonMenuDlg> map({100, 100}, 13, nullptr);
    std::vector<EntryCase> systemEntries;
    std::vector<EntryCase> mapEntries;
    system.script.push_back([&](auto& d) {
        systemEntries = BuiltEntries(d);
        EXPECT_EQ(d.IsItemEnabled(2000), 0);
        // An entry that stays enabled in the same menu shows that the refusal is not for the menu
        // as a whole.
        EXPECT_EQ(d.IsItemEnabled(2002), 1);
        d.EndModalLoop(0);
    });
    map.script.push_back([&](auto& d) {
        mapEntries = BuiltEntries(d);
        EXPECT_EQ(d.IsItemEnabled(2003), 0);
        d.EndModalLoop(0);
    });
    system.DoModal();
    map.DoModal();
    // The size is asserted before any indexing, so a shorter menu ends the test instead of reading
    // past the vector.
    ASSERT_EQ(systemEntries.size(), 5u);
    EXPECT_EQ(systemEntries[0], (EntryCase{11003, 0, "m9154"}));
    EXPECT_EQ(systemEntries[1], (EntryCase{11004, 0, "m9155"}));
    ASSERT_EQ(mapEntries.size(), 4u);
    EXPECT_EQ(mapEntries[0], (EntryCase{11008, 1, "m8152"}));
    // The entry that only opens a submenu has no command of its own and carries -1.
    EXPECT_EQ(mapEntries[1], (EntryCase{-1, 1, "m8160"}));
    EXPECT_EQ(mapEntries[2], (EntryCase{11003, 0, "m9154"}));
    EXPECT_EQ(mapEntries[3], (EntryCase{11004, 0, "m9155"}));
}

TEST_F(MenuDlgTest, AnEmptyWorldRefusesTheUnitItemAndPersonLists) {
    // Tests before this one may have filled the shared world.
    ResetWorld();
    // The number selects a menu within its own class: 0 gives nine lists in the function menu, but
    // two entries in the right-click menu below.
    Scripted<CFunctionMenuDlg> lists({100, 100}, 0);
    Scripted<CRButtonMenuDlg> city({100, 100}, 0, nullptr);
    Scripted<CRButtonMenuDlg> area({100, 100}, 4, nullptr);
    std::vector<EntryCase> listEntries;
    std::vector<EntryCase> cityEntries;
    std::vector<EntryCase> areaEntries;
    lists.script.push_back([&](auto& d) {
        listEntries = BuiltEntries(d);
        d.EndModalLoop(0);
    });
    city.script.push_back([&](auto& d) {
        cityEntries = BuiltEntries(d);
        d.EndModalLoop(0);
    });
    area.script.push_back([&](auto& d) {
        areaEntries = BuiltEntries(d);
        d.EndModalLoop(0);
    });
    lists.DoModal();
    city.DoModal();
    area.DoModal();
    ASSERT_EQ(listEntries.size(), 9u);
    // Entries 5 and 7 are refused with a message that gives the reason, while entry 6 between them
    // stays available. The refused entries are still built, so the positions do not shift.
    EXPECT_EQ(listEntries[5], (EntryCase{11024, 0, "m8270"}));
    EXPECT_EQ(listEntries[7], (EntryCase{11027, 0, "m8271"}));
    EXPECT_EQ(listEntries[6], (EntryCase{11021, 1, "m8178"}));
    EXPECT_EQ(cityEntries, (std::vector<EntryCase>{{11040, 1, "m8170"}, {11041, 0, "m8309"}}));
    EXPECT_EQ(areaEntries, (std::vector<EntryCase>{{11042, 1, "m8267"}, {11043, 0, "m8268"}}));
}

TEST_F(MenuDlgTest, AWorldWithOrdersHeldItemsAndBasedPersonsOffersTheirLists) {
    ResetWorld();
    // Unit 0 marches (a military order); its leader, person 0, holds item 0
    // and is based at city 0 through the unit's home.
    CCityData* city = GetCityData(0);
    CUnitData* unit = GetUnitData(0);
    unit->Clear();
    unit->SetIndex(0);
    unit->SetState(kUnitNormal);
    unit->SetHome(city);
    unit->SetOrderType(38, false);
    CPersonData* person = GetPersonData(0);
    person->Clear();
    person->SetIndex(0);
    person->SetStatus(CPersonData::kStatusOfficer);
    person->SetLocation(unit);
    CItemData* item = GetItemData(0);
    item->Clear();
    item->SetIndex(0);
    item->SetNameTexts("sword", "");
    item->SetState(CItemData::kStateHeld);
    item->SetHolder(person);

    Scripted<CFunctionMenuDlg> lists({100, 100}, 0);
    // The same menu as in the empty world, but opened on a city, whose persons decide the second
    // entry.
    Scripted<CRButtonMenuDlg> atCity({100, 100}, 0, city);
    std::vector<EntryCase> listEntries;
    std::vector<EntryCase> cityEntries;
    lists.script.push_back([&](auto& d) {
        listEntries = BuiltEntries(d);
        d.EndModalLoop(0);
    });
    atCity.script.push_back([&](auto& d) {
        cityEntries = BuiltEntries(d);
        d.EndModalLoop(0);
    });
    lists.DoModal();
    atCity.DoModal();
    // Emptied before the first ASSERT, which would leave the function on failure and keep these
    // records in the shared world. Nothing below touches the records: the entries were copied
    // while the menus ran.
    ResetWorld();
    ASSERT_EQ(listEntries.size(), 9u);
    // These two positions were refused in the empty world. Now they are enabled and their
    // explanations come from other messages, 8181 in place of 8270 and 8182 in place of 8271.
    EXPECT_EQ(listEntries[5], (EntryCase{11024, 1, "m8181"}));
    EXPECT_EQ(listEntries[7], (EntryCase{11027, 1, "m8182"}));
    EXPECT_EQ(cityEntries, (std::vector<EntryCase>{{11040, 1, "m8170"}, {11041, 1, "m8171"}}));
}

TEST_F(MenuDlgTest, ExplanationsAreCutAt259BytesOnACharacterAndEntriesAt20And14) {
    // 600 two-byte characters: byte 259 is the middle of one.
    engines_.texts[1] = std::string(1200, '\0');
    // The lead byte stands at each even offset and the trail byte at the odd one after it. A cut
    // after 259 bytes would keep the lead byte at offset 258 without its trail, so the text has to
    // end at 258. The run of single-byte letters can use all 259.
    for (std::size_t i = 0; i < 1200; i += 2) {
        engines_.texts[1][i] = '\xa5';
        engines_.texts[1][i + 1] = '\xfe';
    }
    engines_.texts[2] = std::string(300, 'x');
    std::vector<MenuEntryRecord> subRecords(16, MenuEntryRecord{5, "sub", 500, 2});
    std::vector<const MenuEntryRecord*> sub;
    // Holds pointers into subRecords, which must not grow or move from here on, since a
    // reallocation would leave them dangling.
    for (const MenuEntryRecord& r : subRecords) {
        sub.push_back(&r);
    }
    const MenuEntryRecord withSub{4, "main", -1, 1, sub.data(), 16};
    const MenuEntryRecord plain{4, "entry", 300, 2};
    // One entry with a submenu and 24 plain ones make 25, five over the limit of 20. The submenu
    // of 16 is two over its limit of 14. The surplus is dropped from the end, so the entry with
    // the submenu stays at index 0.
    std::vector<MenuItem> items{MenuItem{MenuItem::kEntry, &withSub}};
    for (int i = 0; i < 24; ++i) {
        items.push_back(MenuItem{MenuItem::kEntry, &plain});
    }
    Scripted<CMenuDlg> dialog({100, 50}, items, FunctionMenuLayout());
    dialog.script.push_back([&](auto& d) {
        ASSERT_EQ(d.GetBuiltCount(), 20);
        EXPECT_EQ(d.GetBuiltEntry(0)->explanation.size(), 258u);
        EXPECT_EQ(d.GetBuiltEntry(1)->explanation, std::string(259, 'x'));
        ASSERT_EQ(d.GetBuiltEntry(0)->sub.size(), 14u);
        EXPECT_EQ(d.GetBuiltEntry(0)->sub[13].explanation, std::string(259, 'x'));
        // Twenty rows of 24 and the margins.
        EXPECT_EQ(d.GetFrameRect().bottom - d.GetFrameRect().top, 20 * 24 + 32);
        d.EndModalLoop(0);
    });
    dialog.DoModal();
}

// A click point with the length of the single entry's text, and the frame expected for them.
struct PlaceCase {
    const char* name;
    platform::Point click;
    int textBytes;
    DibRect frame;
};

TEST_F(MenuDlgTest, TheFrameMovesJustInsideThePlacementAreaUnlessItIsLarger) {
    // One entry of n bytes: (8 n + 8 + 32) x (24 + 32).
    for (const PlaceCase& c : {
             // The area is 1024 by 736, leaving the 32 rows below for the explanation strip. Four
             // bytes give a frame of 72 by 56, so the lower right case ends up at 1024 - 72 = 952
             // and 736 - 56 = 680. With 130 bytes the frame is 1080 wide and fits nowhere; then
             // neither direction is adjusted, and it reaches down to 756 although moving up would
             // have been possible.
             PlaceCase{"inside", {200, 300}, 4, {200, 300, 272, 356}},
             PlaceCase{"off the top left", {-30, -5}, 4, {0, 0, 72, 56}},
             PlaceCase{"off the bottom right", {1000, 700}, 4, {952, 680, 1024, 736}},
             PlaceCase{"wider than the area", {-30, 700}, 130, {-30, 700, -30 + 1080, 756}},
         }) {
        SCOPED_TRACE(c.name);
        // The record keeps only a pointer to the characters, so the string has to outlive the
        // dialog.
        const std::string text(static_cast<std::size_t>(c.textBytes), 'a');
        const MenuEntryRecord record{4, text.c_str(), 1, -1};
        const MenuItem items[] = {{MenuItem::kEntry, &record}};
        Scripted<CMenuDlg> dialog(c.click, items, FunctionMenuLayout());
        DibRect frame{};
        dialog.script.push_back([&](auto& d) {
            frame = d.GetFrameRect();
            d.EndModalLoop(0);
        });
        dialog.DoModal();
        EXPECT_EQ(frame, c.frame);
    }
}

TEST_F(MenuDlgTest, ARightClickMenuPutsItsFirstEntryUnderTheCursorAndFocusesIt) {
    Scripted<CRButtonMenuDlg> dialog({300, 200}, 0, nullptr);
    DibRect frame{};
    int focus = 0;
    dialog.script.push_back([&](auto& d) {
        frame = d.GetFrameRect();
        focus = d.GetFocusItemId();
        d.EndModalLoop(0);
    });
    dialog.DoModal();
    // The frame starts 18 pixels left of and above the click: the margin of 16 and 2 more. The
    // cursor at (300, 200) is thus 2 pixels inside the first entry, whose corner is at (298, 198).
    EXPECT_EQ(frame.left, 282);
    EXPECT_EQ(frame.top, 182);
    EXPECT_EQ(focus, 2000);
}

struct SubmenuCase {
    const char* name;
    platform::Point click;
    // Where the submenu's first entry stands against the "情報" entry.
    bool right;
    // When true, the first list's top is level with the main entry's top. When false, the submenu
    // grows upwards and its last list ends level with the main entry's bottom.
    bool topAligned;
};

TEST_F(MenuDlgTest, TheInfoEntryOpensTheNineListsBesideItWhereTheyFit) {
    for (const SubmenuCase& c : {SubmenuCase{"room right and below", {100, 100}, true, true},
                                 SubmenuCase{"at the right edge", {1000, 100}, false, true},
                                 SubmenuCase{"at the bottom", {100, 735}, true, false},
                                 SubmenuCase{"bottom right", {1000, 735}, false, false}}) {
        SCOPED_TRACE(c.name);
        Scripted<CRButtonMenuDlg> dialog(c.click, 13, nullptr);
        DibRect main{};
        DibRect first{};
        DibRect last{};
        int open = -1;
        int shown = 0;
        dialog.script.push_back([&](auto& d) {
            const platform::Point at = Centre(d, 2001);
            // The click is only queued here. The modal loop handles it after this step returns, so
            // the open submenu is looked at in the next step.
            keldtest::PushClick(at.x, at.y);
        });
        dialog.script.push_back([&](auto& d) {
            main = RectOf(d, 2001);
            first = RectOf(d, 2025);
            last = RectOf(d, 2033);
            open = d.GetOpenSubmenu();
            // Covers the 14 ids a submenu can use, so lists shown beyond the ninth would be
            // counted as well. The sum is a count only because a shown item yields 1.
            for (int id = 2025; id <= 2038; ++id) {
                shown += d.IsItemShown(id);
            }
            d.EndModalLoop(0);
        });
        dialog.DoModal();
        // The open submenu is named by the index of its main entry: item 2001 is entry 1.
        EXPECT_EQ(open, 1);
        EXPECT_EQ(shown, 9);
        // The submenu touches its entry without a gap: its left edge meets the entry's right edge,
        // or its right edge meets the entry's left when it opens to the other side.
        EXPECT_EQ(c.right ? first.left : first.right, c.right ? main.right : main.left);
        if (c.topAligned) {
            EXPECT_EQ(first.top, main.top);
        } else {
            EXPECT_EQ(last.bottom, main.bottom);
        }
        // From the first of nine rows to the last there are eight steps of 24, or 192 pixels,
        // which shows that the order runs downwards even when the submenu is aligned at the
        // bottom.
        EXPECT_EQ(last.top - first.top, 8 * 24);
    }
}

TEST_F(MenuDlgTest, ASubmenuThatFitsNowhereStaysOpenUnshown) {
    // A main entry across the whole screen, a submenu 88 wide.
    const std::string wide(125, 'a');
    const MenuEntryRecord subRecord{5, "abcdefghij", 7, -1};
    const MenuEntryRecord* sub[] = {&subRecord};
    const MenuEntryRecord main{4, wide.c_str(), -1, -1, sub, 1};
    const MenuItem items[] = {{MenuItem::kEntry, &main}};
    Scripted<CMenuDlg> dialog({0, 0}, items, FunctionMenuLayout());
    int open = -1;
    int shown = -1;
    dialog.script.push_back([&](auto& d) {
        // Sent directly instead of clicked, so it is handled before the next line and the result
        // can be read in the same step.
        Send(d, WM_COMMAND, 2000);
        open = d.GetOpenSubmenu();
        shown = d.IsItemShown(2025);
        d.EndModalLoop(0);
    });
    dialog.DoModal();
    // The two results differ on purpose: the entry counts as open although no room was found to
    // show its list.
    EXPECT_EQ(open, 0);
    EXPECT_EQ(shown, 0);
}

TEST_F(MenuDlgTest, AnEntryEndsTheMenuWithItsCommandAndASubEntryWithItsOwn) {
    Scripted<CRButtonMenuDlg> dialog({100, 100}, 13, nullptr);
    dialog.script.push_back([](auto& d) {
        const platform::Point at = Centre(d, 2001);
        keldtest::PushClick(at.x, at.y);
    });
    dialog.script.push_back([](auto& d) {
        // The seventh list, item 2031. Its command, 11021, is the same one that the function
        // menu's own lists have at index 6. The first click opened the submenu without ending the
        // menu.
        const platform::Point at = Centre(d, 2025 + 6);
        keldtest::PushClick(at.x, at.y);
    });
    EXPECT_EQ(dialog.DoModal(), 11021);
}

TEST_F(MenuDlgTest, AClickOutsideDismissesTheMenuOneOnTheFrameDoesNot) {
    Scripted<CFunctionMenuDlg> dialog({200, 200}, 2);
    int afterFrameClick = 0;
    dialog.script.push_back([](auto& d) {
        // The frame's margin beside the first entry.
        keldtest::PushClick(d.GetFrameRect().left + 4, d.GetFrameRect().top + 20);
    });
    dialog.script.push_back([&](auto& d) {
        // Read one step later, when the queued click on the frame has been handled. The next
        // click, at (10, 10), lies well outside a frame opened at (200, 200).
        afterFrameClick = d.IsInModalLoop() ? 1 : 0;
        keldtest::PushClick(10, 10);
    });
    EXPECT_EQ(dialog.DoModal(), CMenuDlg::kDismissed);
    EXPECT_EQ(afterFrameClick, 1);

    for (const bool escape : {true, false}) {
        Scripted<CFunctionMenuDlg> other({200, 200}, 2);
        other.script.push_back([escape](auto& d) {
            if (escape) {
                keldtest::PushEscape();
            } else {
                // The right button is pressed on an entry that a left click would choose, so the
                // result shows that the button counts here and not the place.
                const platform::Point at = Centre(d, 2000);
                keldtest::PushClick(at.x, at.y, SDL_BUTTON_RIGHT);
            }
        });
        EXPECT_EQ(other.DoModal(), CMenuDlg::kDismissed) << (escape ? "Escape" : "right click");
    }
}

// The keys are sent in order to a menu without focus. The other two fields give the focused item
// and the open submenu's index after the last key, with -1 for no open submenu.
struct KeyCase {
    const char* name;
    std::vector<std::uint32_t> keys;
    int focus;
    int open;
};

TEST_F(MenuDlgTest, ArrowKeysWalkTheEntriesAndStopAtTheEnds) {
    // Menu 13: "進行" 2000, "情報" 2001 with nine lists, "儲存" 2002,
    // "載入" 2003; clicked away from its entries.
    for (const KeyCase& c : {
             // In the long walk, two steps down and one right reach 2025, and Up stays there. Of
             // the ten Downs that follow, eight lead to 2033 and two more change nothing. Left
             // returns from 2026 to the owning entry 2001, while its submenu stays open.
             KeyCase{"down from nothing", {VK_DOWN}, 2000, -1},
             KeyCase{"up from nothing", {VK_UP}, 2003, -1},
             KeyCase{"down stays on the last", {VK_UP, VK_DOWN}, 2003, -1},
             KeyCase{"up stays on the first", {VK_DOWN, VK_UP}, 2000, -1},
             KeyCase{"right opens the lists", {VK_DOWN, VK_DOWN, VK_RIGHT}, 2025, 1},
             KeyCase{"right elsewhere does nothing", {VK_DOWN, VK_RIGHT}, 2000, -1},
             KeyCase{"down the submenu to its end",
                     {VK_DOWN, VK_DOWN, VK_RIGHT, VK_UP, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN,
                      VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN},
                     2033,
                     1},
             KeyCase{"left goes back", {VK_DOWN, VK_DOWN, VK_RIGHT, VK_DOWN, VK_LEFT}, 2001, 1},
         }) {
        SCOPED_TRACE(c.name);
        Scripted<CRButtonMenuDlg> dialog({1000, 20}, 13, nullptr);
        int focus = 0;
        int open = 0;
        dialog.script.push_back([&](auto& d) {
            // A right-click menu focuses its first entry when it opens, so the focus is taken away
            // to give the cases a start from nothing. Otherwise the first Down would not begin at
            // 2000.
            d.SetFocusItem(-1);
            for (const std::uint32_t key : c.keys) {
                Send(d, WM_KEYDOWN, key);
            }
            focus = d.GetFocusItemId();
            open = d.GetOpenSubmenu();
            d.EndModalLoop(0);
        });
        dialog.DoModal();
        EXPECT_EQ(focus, c.focus);
        EXPECT_EQ(open, c.open);
    }
}

TEST_F(MenuDlgTest, HoverShowsTheEntrysExplanationOrWhyItIsRefused) {
    GetScenarioInfo().scenarioKind = 2;
    Scripted<CFunctionMenuDlg> dialog({929, 47}, 1);
    // A snapshot taken at each stage, as the next move of the mouse replaces both values.
    struct Seen {
        int layer;
        std::string text;
    };
    std::vector<Seen> seen;
    const auto look = [&](CMenuDlg& d) {
        seen.push_back({d.GetExplanationLayer(), d.GetShownExplanation()});
    };
    dialog.script.push_back([&](auto& d) {
        // Taken before the mouse has moved: no explanation is shown yet, which the layer of -1
        // tells.
        look(d);
        const platform::Point at = Centre(d, 2002);
        // The message goes straight to the dialog, so the new explanation can be read in this same
        // step.
        Mouse(d, WM_MOUSEMOVE, 0, at.x, at.y);
        look(d);
        // A refused entry reacts to the mouse as well, but it shows the reason for the refusal,
        // message 9154, instead of its usual text.
        const platform::Point refused = Centre(d, 2000);
        Mouse(d, WM_MOUSEMOVE, 0, refused.x, refused.y);
        look(d);
        d.EndModalLoop(0);
    });
    dialog.DoModal();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].layer, -1);
    EXPECT_EQ(seen[1].layer, 2);
    EXPECT_EQ(seen[1].text, "m7995");
    EXPECT_EQ(seen[2].layer, 2);
    EXPECT_EQ(seen[2].text, "m9154");
}

// Pixels of the screen's bottom strip that differ from its first one.
int InkedInExplanationStrip() {
    CMemDIB& screen = *GetBackBuffer();
    // Copies the two bytes of a 16-bit pixel with memcpy, which needs no alignment and breaks no
    // aliasing rule, whatever type the address has.
    const auto at = [&](int x, int y) {
        std::uint16_t pixel = 0;
        std::memcpy(&pixel, screen.GetPixelAddress(x, y), sizeof(pixel));
        return pixel;
    };
    // The pixel in the lower left corner serves as the ground colour. The count is 0 only when the
    // whole strip has that one colour, and text must not cover the corner, or the ground would be
    // counted instead.
    const std::uint16_t ground = at(0, 767);
    int inked = 0;
    // The strip is the last 32 rows of the screen, 736 to 767, directly below the area in which
    // menus are placed.
    for (int y = 736; y < 768; ++y) {
        for (int x = 0; x < 1024; ++x) {
            inked += at(x, y) != ground ? 1 : 0;
        }
    }
    return inked;
}

TEST_F(MenuDlgTest, HoveringTheOptionsEntryWritesItsExplanationAtTheBottomAndAClickChoosesIt) {
    engines_.texts[7995] = "ABCD";
    Scripted<CFunctionMenuDlg> dialog({929, 47}, 1);
    int before = -1;
    int during = -1;
    dialog.script.push_back([&](auto& d) {
        // Measured before any hover, so that the later count can be put down to the explanation.
        before = InkedInExplanationStrip();
        const platform::Point at = Centre(d, 2002);
        // A real SDL event goes the whole way through the queue and the window, unlike the hover
        // test, which sends the message to the dialog itself. The window id has to be that of the
        // main window for the motion to reach the menu.
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = keldtest::MainSdlWindowId();
        e.motion.x = at.x;
        e.motion.y = at.y;
        // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a
        // negative value on an error.
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    });
    // An empty step gives the loop another turn to handle the motion and draw the text before the
    // strip is read.
    dialog.script.push_back([](auto&) {});
    dialog.script.push_back([&](auto& d) {
        during = InkedInExplanationStrip();
        EXPECT_EQ(d.GetShownExplanation(), "ABCD");
        const platform::Point at = Centre(d, 2002);
        keldtest::PushClick(at.x, at.y);
    });
    // The third entry's command. It also shows that the hover before it neither closed the menu
    // nor got in the way of the click.
    EXPECT_EQ(dialog.DoModal(), 11005);
    EXPECT_EQ(before, 0);
    EXPECT_GT(during, 0);
}

TEST_F(MenuDlgTest, TheMapTicksBehindAMenuOfTheMainWindow) {
    CountingMapView map;
    // The map is declared first, so it outlives its installation as the service.
    ScopedService<IMainMapView> install(map);
    Scripted<CFunctionMenuDlg> dialog({100, 100}, 3);
    // The two empty steps keep the menu open for further turns of the loop, and the third ends it.
    dialog.script.push_back([](auto&) {});
    dialog.script.push_back([](auto&) {});
    dialog.script.push_back([](auto& d) { d.EndModalLoop(0); });
    dialog.DoModal();
    // Only a lower bound, one tick for each step of the script, as the loop may turn more often
    // than that.
    EXPECT_GE(map.ticks, 3);
}

}  // namespace
