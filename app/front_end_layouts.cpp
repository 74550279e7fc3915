/*
 * Supplies the front-end dialogs with caption tables and with three complete full-screen layout
 * records. FrontEndCaptions maps a layout id to its table, and entry n of a table belongs to item
 * n of the layout, so item order ties the two together. The new-officer editor is assembled from
 * ids: EditorOrder fixes the sequence, EditorItemOf gives each id its place and caption, and
 * NewOfficerRecord stores both as parallel arrays. The registration hub and the face chooser pair
 * fixed items with a table from FrontEndCaptions. Records and the edited officer are
 * function-local statics, so their callers share one object, and a change made through a returned
 * reference stays.
 */
#include "app/front_end_layouts.h"

#include <array>

#include "app/front_end_looks.h"
#include "framework/dialog_template.h"
#include "game/world/touroku_person_data.h"

namespace {

// Code page 950 bytes; each line shows the text it holds.
constexpr char kBack[] = "\xaa\xf0\xa6^";           // 返回
constexpr char kDecide[] = "\xa8M\xa9w";            // 決定
constexpr char kChange[] = "\xc5\xdc\xa7\xf3";      // 變更
constexpr char kCancelText[] = "\xa8\xfa\xae\xf8";  // 取消
constexpr char kMake[] = "\xa7@\xa6\xa8";           // 作成
// The literal is split because a hex escape takes in all the hex digits that follow it: "\xb9C"
// would be read as one oversized escape, while "\xb9" "C" gives two bytes. The same split is
// needed wherever the second byte of a character is a letter from A to F, as in kRuler.
constexpr char kNewGame[] =
    "\xad\xab\xb7s\xb6}\xa9l\xb9"
    "C\xc0\xb8";  // 重新開始遊戲
constexpr char kLoadGame[] =
    "\xb8\xfc\xa4J\xb9"
    "C\xc0\xb8\xb8\xea\xae\xc6";  // 載入遊戲資料
constexpr char kTutorial[] =
    "\xb6i\xa4J\xb9"
    "C\xc0\xb8\xb1\xd0\xbe\xc7";                              // 進入遊戲教學
constexpr char kRegister[] = "\xb5n\xbf\xfd\xb7s\xaaZ\xb1N";  // 登錄新武將
constexpr char kGallery[] =
    "\xbcv\xb9\xb3\xb3\xaf\xa6"
    "C\xb4Y";                                                        // 影像陳列廊
constexpr char kMusicHall[] = "\xadI\xb4\xba\xad\xb5\xbc\xd6\xc6U";  // 背景音樂廳
constexpr char kQuit[] =
    "\xb5\xb2\xa7\xf4\xa5\xbb\xb9"
    "C\xc0\xb8";                                                               // 結束本遊戲
constexpr char kChooseForce[] = "\xbf\xef\xbe\xdc\xb6\xd5\xa4O";               // 選擇勢力
constexpr char kNewForce[] = "\xb3\xd0\xa7@\xb7s\xb6\xd5\xa4O";                // 創作新勢力
constexpr char kDeploy[] = "\xb3\xa1\xb8p\xb5n\xbf\xfd\xaaZ\xb1N";             // 部署登錄武將
constexpr char kUndeploy[] = "\xa8\xfa\xae\xf8\xb3\xa1\xb8p";                  // 取消部署
constexpr char kChooseOfficers[] = "\xbf\xef\xbe\xdc\xb5n\xb3\xf5\xaaZ\xb1N";  // 選擇登場武將
constexpr char kRuler[] =
    "\xa7g\xa5"
    "D";                                                                      // 君主
constexpr char kCityText[] = "\xb3\xa3\xa5\xab";                              // 都市
constexpr char kErase[] = "\xae\xf8\xa5h";                                    // 消去
constexpr char kCreateRegistered[] = "\xb3\xd0\xa7@\xb5n\xbf\xfd\xaaZ\xb1N";  // 創作登錄武將
constexpr char kChangeRegistered[] = "\xc5\xdc\xa7\xf3\xb5n\xbf\xfd\xaaZ\xb1N";  // 變更登錄武將
constexpr char kDeleteRegistered[] = "\xa7R\xb0\xa3\xb5n\xbf\xfd\xaaZ\xb1N";   // 刪除登錄武將
constexpr char kExportOfficer[] = "\xbf\xe9\xa5X\xaaZ\xb1N\xb8\xea\xae\xc6";   // 輸出武將資料
constexpr char kImportOfficers[] = "\xb8\xfc\xa4J\xaaZ\xb1N\xb8\xea\xae\xc6";  // 載入武將資料
constexpr char kImportPrevious[] = "\xb8\xfc\xa4JMorvane ";                    // 載入Morvane
constexpr char kStop[] = "\xa4\xa4\xa4\xee";                                   // 中止
constexpr char kPage1[] = "\xa2\xb0";                                          // １
constexpr char kPage2[] = "\xa2\xb1";                                          // ２
constexpr char kPage3[] = "\xa2\xb2";                                          // ３
constexpr char kMale[] = "\xa8k";                                              // 男
constexpr char kFemale[] = "\xa4k";                                            // 女
constexpr char kAmbition[] = "\xa4j\xa7\xd3";                                  // 大志
constexpr char kLoyalty[] = "\xa9\xbe\xb8q";                                   // 忠義
constexpr char kOpportunism[] = "\xc1{\xbe\xf7";                               // 臨機
// The second byte of the first character is the backslash itself, so it is written as \x5c; a bare
// backslash would start an escape sequence.
constexpr char kFame[] = "\xa5\x5c\xa6W";                                      // 功名
constexpr char kSelfish[] = "\xb0\xdf\xa7\xda";                                // 唯我
constexpr char kReckless[] = "\xb2\xf5\xbc\xb2";                               // 莽撞
constexpr char kBold[] = "\xad\xe8\xc1x";                                      // 剛膽
constexpr char kCalm[] = "\xa7N\xc0R";                                         // 冷靜
constexpr char kCareful[] = "\xb7V\xad\xab";                                   // 慎重

// In this and the following tables the position is the item's index, and null marks an item
// without a caption here. Adding or removing an item in a layout means shifting its table too, or
// later captions land on the wrong buttons.
constexpr const char* k701[] = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, kBack};
constexpr const char* k711[] = {kNewGame, kLoadGame,  kTutorial, kRegister,
                                kGallery, kMusicHall, kQuit};
constexpr const char* k712[] = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                nullptr, nullptr, nullptr, nullptr, kBack};
constexpr const char* k713[] = {kChooseForce,    kNewForce, kDeploy, kUndeploy,
                                kChooseOfficers, kDecide,   kBack};
// Buttons 1000-1025 as items 0-25: eight rulers, eight cities, eight
// clears, then decide and back.
constexpr const char* k714[] = {
    kRuler,    kRuler,    kRuler,    kRuler,    kRuler,    kRuler,    kRuler,    kRuler, kCityText,
    kCityText, kCityText, kCityText, kCityText, kCityText, kCityText, kCityText, kErase, kErase,
    kErase,    kErase,    kErase,    kErase,    kErase,    kErase,    kDecide,   kBack};
constexpr const char* k715[] = {kDecide, kBack};
// The length of this table, eight, also sizes the array of HubItems and the hub's record, so items
// and captions have to grow together.
constexpr const char* k716[] = {
    kCreateRegistered, kChangeRegistered, kDeleteRegistered, kExportOfficer,
    kImportOfficers,   kImportPrevious,   kDecide,           kBack};
// Items 0-33 have no caption and item 34 is the stop button. The length of 35 also sizes the array
// of FaceChooserItems, which fills it by fixed indexes.
constexpr const char* k718[] = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, kStop};
// Tracks 1000-1022, then back.
constexpr const char* k719[] = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                nullptr, nullptr, nullptr, nullptr, nullptr, kBack};
// Five uncaptioned items come first, then the three page digits as items 5-7 and the back button
// as item 8.
constexpr const char* k720[] = {nullptr, nullptr, nullptr, nullptr, nullptr,
                                kPage1,  kPage2,  kPage3,  kBack};
constexpr const char* k721[] = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, kBack};
constexpr const char* k722[] = {kDecide, kBack};

constexpr std::uint16_t kEdit = 0x4400;
constexpr std::uint16_t kStatic = 0x0400;
constexpr std::uint8_t kTypeButton = 1;
constexpr std::uint8_t kTypeToggle = 3;
constexpr std::uint8_t kTypeEdit = 17;
constexpr std::uint8_t kTypeSlider = 46;
constexpr std::uint8_t kToggleGroup = 1;

// One item with its caption, kept together while the editor is put together; NewOfficerRecord
// later splits the pair into the two arrays a layout record points to.
struct EditorItem {
    LayoutItem item;
    const char* caption;
};

// Tactic buttons 1025-1055 stand in one row per category: three in rows
// 0-4, four in rows 5-8.
EditorItem TacticItem(int id) {
    // First tactic number of each row. The closing 31 is no row: it is the bound that stops the
    // search below for the last tactic, number 30.
    static constexpr int kTacticRowStarts[] = {0, 3, 6, 9, 12, 15, 19, 23, 27, 31};
    static constexpr int kColumnX[] = {775, 818, 859, 900};
    const int tactic = id - 1025;
    int row = 0;
    // Finds the last row that starts at or before the tactic. For id 1040 the tactic is 15, which
    // passes 3, 6, 9, 12 and 15 but not 19, so the row is 5, the column 0 and the button stands at
    // x 775, y 356. Id 1055 gives row 8, column 3: x 900, y 506. An id above 1055 would read past
    // the table.
    while (tactic >= kTacticRowStarts[row + 1]) {
        ++row;
    }
    const int column = tactic - kTacticRowStarts[row];
    return {MakeLayoutItem(kButtonFlags, kTypeToggle, kToggleGroup, id, kColumnX[column],
                           106 + 50 * row, 48, 48),
            nullptr};
}

// A 48 x 48 button; a group of 0 leaves it on its own, while the radio runs pass kRadio.
EditorItem Button(int id, int x, int y, const char* caption, std::uint8_t group = 0) {
    return {MakeLayoutItem(kButtonFlags, kTypeButton, group, id, x, y, 48, 48), caption};
}

EditorItem Value(int id, int x, int y, int width, int height) {
    return {MakeLayoutItem(kStatic, kTypeValue, 0, id, x, y, static_cast<std::uint16_t>(width),
                           static_cast<std::uint16_t>(height)),
            nullptr};
}

// The editor's item of |id|.
EditorItem EditorItemOf(int id) {
    constexpr std::uint8_t kRadio = kGroupRadio;
    static constexpr int kEditorAbilityY[] = {98, 142, 186, 230};
    static constexpr int kAbilityValueY[] = {113, 158, 202, 246};
    static constexpr int kTypeX[] = {63, 106, 147, 188, 229};
    static constexpr const char* kTypes[] = {kAmbition, kLoyalty, kOpportunism, kFame, kSelfish};
    static constexpr int kPersonalityX[] = {348, 391, 432, 473};
    static constexpr const char* kPersonalities[] = {kReckless, kBold, kCalm, kCareful};
    if (id >= 1200 && id <= 1202) {
        // The three edit fields stand 88 apart: x 88, 176 and 264.
        return {MakeLayoutItem(kEdit, kTypeEdit, 0, id, 88 + 88 * (id - 1200), 296, 32, 16),
                nullptr};
    }
    if (id >= 1000 && id <= 1003) {
        return Button(id, 432, kEditorAbilityY[id - 1000], kChange);
    }
    if (id >= 1102 && id <= 1105) {
        // Value 1102 + n belongs beside change button 1000 + n: both tables are indexed by the
        // same n, and the value's y lies 15 or 16 below the button's top.
        return Value(id, 502, kAbilityValueY[id - 1102], 24, 16);
    }
    if (id >= 1007 && id <= 1011) {
        return Button(id, kTypeX[id - 1007], 345, kTypes[id - 1007], kRadio);
    }
    if (id >= 1012 && id <= 1015) {
        return Button(id, kPersonalityX[id - 1012], 345, kPersonalities[id - 1012], kRadio);
    }
    if (id >= 1107 && id <= 1111) {
        // Five values in one column, 20 apart: 1107 is at y 404 and 1111 at y 484.
        return Value(id, 603, 404 + 20 * (id - 1107), 32, 16);
    }
    if (id >= 1025 && id <= 1055) {
        return TacticItem(id);
    }
    switch (id) {
        case 1004:
            return Button(id, 432, 281, kChange);
        case 1005:
            return Button(id, 528, 282, kMale, kRadio);
        case 1006:
            return Button(id, 571, 282, kFemale, kRadio);
        case 1100:
            return {MakeLayoutItem(kStatic, kTypeLabel, 0, id, 77, 109, 96, 24), nullptr};
        case 1101:
            return {MakeLayoutItem(kStatic, kTypeLabel, 0, id, 259, 109, 84, 24), nullptr};
        case 1114:
            return Value(id, 675, 137, 24, 16);
        case 1016:
            return {MakeLayoutItem(kButtonFlags, kTypeButton, 0, id, 66, 399, 24, 24), nullptr};
        case 1017:
            return {MakeLayoutItem(kButtonFlags, kTypeButton, 0, id, 194, 399, 24, 24), nullptr};
        case 1300:
            return {MakeLayoutItem(kStatic, kTypeSlider, 0, id, 91, 407, 0, 0), nullptr};
        case 1106:
            return Value(id, 233, 404, 24, 16);
        case 1018:
            return Button(id, 34, 551, kChange);
        case 1019:
            return Button(id, 34, 595, kCancelText);
        case 1112:
            return Value(id, 209, 527, 56, 16);
        case 1020:
            return Button(id, 343, 551, kChange);
        case 1021:
            return Button(id, 343, 595, kCancelText);
        case 1113:
            return Value(id, 518, 527, 56, 16);
        case 1022:
            return Button(id, 667, 595, kMake);
        case 1115:
            return Value(id, 729, 576, 288, 80);
        case 1023:
            return {MakeLayoutItem(kButtonFlags, kTypeCommand, 0, id, 744, 672, 104, 56), kDecide};
        case 1024:
            return {MakeLayoutItem(kButtonFlags, kTypeCommand, 0, id, 856, 672, 104, 56), kBack};
        default:
            // An id without a place gets an item with no flags and no size. The ids EditorOrder
            // lists are all handled above, so this shows up when an id is added there but not
            // here.
            return {MakeLayoutItem(0, 0, 0, id, 0, 0, 0, 0), nullptr};
    }
}

// The items' ids in item order. The texts 1100 and 1114 between the runs
// of radio buttons keep sex, type code and personality three groups.
std::array<int, kNewOfficerLayoutItems> EditorOrder() {
    // The three loops have to write exactly kNewOfficerLayoutItems ids: 41 + 31 + 4 = 76. One more
    // would write past the array, and one fewer would leave an id 0 at the end, which EditorItemOf
    // turns into an empty item.
    std::array<int, kNewOfficerLayoutItems> order{};
    std::size_t n = 0;
    for (int id :
         {1200, 1201, 1202, 1000, 1102, 1001, 1103, 1002, 1104, 1003, 1105, 1004, 1005, 1006,
          1100, 1007, 1008, 1009, 1010, 1011, 1114, 1012, 1013, 1014, 1015, 1016, 1300, 1017,
          1106, 1101, 1107, 1108, 1109, 1110, 1111, 1018, 1019, 1112, 1020, 1021, 1113}) {
        order[n++] = id;
    }
    for (int id = 1025; id <= 1055; ++id) {
        order[n++] = id;
    }
    for (int id : {1022, 1115, 1023, 1024}) {
        order[n++] = id;
    }
    return order;
}

// The editor's record together with the arrays it points into. The record holds addresses inside
// this same object, so a copy would still point at the arrays of the one it was copied from;
// NewOfficer therefore builds it in place and hands out a reference.
struct NewOfficerRecord {
    NewOfficerRecord() {
        const std::array<int, kNewOfficerLayoutItems> order = EditorOrder();
        for (std::size_t i = 0; i < order.size(); ++i) {
            // Both halves go to the same index, which is what keeps caption n with item n.
            const EditorItem made = EditorItemOf(order[i]);
            items[i] = made.item;
            captions[i] = made.caption;
        }
        record.id = kNewOfficerLayoutId;
        record.name = "";
        record.style = 0x80000000u;
        record.itemCount = kNewOfficerLayoutItems;
        record.items = items.data();
        record.left = 0;
        record.top = 0;
        record.right = 1024;
        record.bottom = 768;
        // Taken straight from the member array. Asking FrontEndCaptions for this layout instead
        // would call NewOfficer again while its static object is still being built.
        record.texts = captions.data();
    }
    std::array<LayoutItem, kNewOfficerLayoutItems> items{};
    std::array<const char*, kNewOfficerLayoutItems> captions{};
    LayoutRecord record;
};

NewOfficerRecord& NewOfficer() {
    static NewOfficerRecord made;
    return made;
}

std::array<LayoutItem, std::size(k716)> HubItems() {
    return {MakeLayoutItem(kButtonFlags, kTypeCommand, 0, 1000, 0, 180, 488, 36),
            MakeLayoutItem(kButtonFlags, kTypeCommand, 0, 1001, 0, 222, 472, 36),
            MakeLayoutItem(kButtonFlags, kTypeCommand, 0, 1002, 0, 264, 472, 36),
            MakeLayoutItem(kButtonFlags, kTypeCommand, 0, 1003, 0, 306, 472, 36),
            MakeLayoutItem(kButtonFlags, kTypeCommand, 0, 1004, 0, 348, 472, 36),
            MakeLayoutItem(kButtonFlags, kTypeCommand, 0, 1005, 0, 390, 480, 36),
            MakeLayoutItem(kButtonFlags, kTypeCommand, 0, 1006, 744, 672, 104, 56),
            MakeLayoutItem(kButtonFlags, kTypeCommand, 0, 1007, 856, 672, 104, 56)};
}

std::array<LayoutItem, std::size(k718)> FaceChooserItems() {
    std::array<LayoutItem, std::size(k718)> items{};
    for (int i = 0; i < 32; ++i) {
        // Eight faces to a row, four rows, with steps of 104 across and 128 down. Face 10 is
        // column 2 of row 1: x 84 + 208 = 292, y 96 + 128 = 224. The items are 128 x 144, larger
        // than the steps, so neighbours overlap by 24 across and 16 down.
        items[static_cast<std::size_t>(i)] = MakeLayoutItem(
            kButtonFlags, kTypeCommand, 0, 1000 + i, 84 + i % 8 * 104, 96 + i / 8 * 128, 128, 144);
    }
    items[32] = MakeLayoutItem(kButtonFlags, kTypeCommand, 0, 1032, 40, 344, 48, 48);
    items[33] = MakeLayoutItem(kButtonFlags, kTypeCommand, 0, 1033, 936, 344, 48, 48);
    items[34] = MakeLayoutItem(kButtonFlags, kTypeCommand, 0, 1034, 856, 672, 104, 56);
    return items;
}

// A full-screen record over |items|, captioned from the layout's table.
template <std::size_t N>
struct FullScreenRecord {
    // The items are copied into the member first, so a temporary array may be passed in; the
    // record then points at the copy. As with NewOfficerRecord, the object must stay where it was
    // built.
    FullScreenRecord(std::uint32_t id, const std::array<LayoutItem, N>& made) : items(made) {
        record.id = id;
        record.name = "";
        record.style = 0x80000000u;
        record.itemCount = static_cast<std::uint32_t>(N);
        record.items = items.data();
        record.right = 1024;
        record.bottom = 768;
        // Just the pointer is kept, not the table's length. The table for this id therefore needs
        // at least N entries, and an id FrontEndCaptions does not know would leave a null pointer
        // here.
        record.texts = FrontEndCaptions(id).data();
    }
    std::array<LayoutItem, N> items;
    LayoutRecord record;
};

}  // namespace

// The spans refer to tables with static storage, so callers may keep them for the program's run.
// Asking for the editor's captions builds the whole editor layout if it does not exist yet.
std::span<const char* const> FrontEndCaptions(std::uint32_t layoutId) {
    switch (layoutId) {
        case 701:
            return k701;
        case 711:
            return k711;
        case 712:
            return k712;
        case 713:
            return k713;
        case 714:
            return k714;
        case 715:
            return k715;
        case 716:
            return k716;
        case kNewOfficerLayoutId:
            return NewOfficer().captions;
        case 718:
            return k718;
        case 719:
            return k719;
        case 720:
            return k720;
        case 721:
            return k721;
        case 722:
            return k722;
        default:
            return {};
    }
}

LayoutRecord& RegistrationHubLayout() {
    // Built on the first call and kept, since the record points into it.
    static FullScreenRecord<std::size(k716)> made(kRegistrationHubLayoutId, HubItems());
    return made.record;
}

LayoutRecord& NewOfficerLayout() {
    return NewOfficer().record;
}

LayoutRecord& FaceChooserLayout() {
    static FullScreenRecord<std::size(k718)> made(kFaceChooserLayoutId, FaceChooserItems());
    return made.record;
}

CTourokuPersonData& EditedOfficer() {
    // One officer for all callers: what one dialog writes here, the next one finds until it is
    // overwritten.
    static CTourokuPersonData officer;
    return officer;
}
