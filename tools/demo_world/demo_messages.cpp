#include <algorithm>
#include <array>
#include <iterator>
#include <map>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "game/world/records/chiiki_building_data.h"
#include "game/world/records/city_data.h"
#include "game/world/records/fixed_building_data.h"
#include "game/world/records/force_data.h"
#include "game/world/records/heihou_data.h"
#include "game/world/records/item_data.h"
#include "game/world/records/jinkei_data.h"
#include "game/world/records/kanshaku_data.h"
#include "game/world/records/kokugou_data.h"
#include "game/world/records/person_data.h"
#include "game/world/records/shakui_data.h"
#include "game/world/records/unit_data.h"
#include "platform/codepage950.h"
#include "tests/fixtures/message_assembler.h"
#include "tests/fixtures/pack_writer.h"
#include "tools/demo_world/demo_help_texts.h"
#include "tools/demo_world/demo_message_texts.h"
#include "tools/demo_world/demo_named_persons.h"
#include "tools/demo_world/demo_names.h"
#include "tools/demo_world/demo_tutorials.h"
#include "tools/demo_world/demo_world.h"

namespace demo {
namespace {

// Every message id the game formats lies below this.
constexpr int kMessageIdCount = 11264;
// The name tables: message base + 4 * name number + table (family, given,
// courtesy and extra names).
constexpr int kNameTableBase = 1610;
constexpr int kNameTableStride = 4;
constexpr int kNameTables = 4;
// The number slots a placeholder prints.
constexpr int kNumberSlots = 5;
constexpr uint8_t kFirstNumberArg = 121;
// Biographies from this person key on are stored 7 ids lower.
constexpr int kFirstShiftedBiography = 570;
constexpr int kBiographyShift = 7;

constexpr std::array<const char*, 12> kFamilies = {"王", "李", "張", "劉", "陳", "楊",
                                                   "趙", "黃", "周", "吳", "孫", "馬"};
constexpr std::array<const char*, 16> kSyllables = {"文", "武", "明", "德", "安", "平", "志", "遠",
                                                    "仁", "義", "忠", "信", "和", "長", "光", "雲"};

// A text of its own for one message.
struct HelpText {
    int id;
    const char* utf8;
};

// The front end's texts: the demo scenarios' names and descriptions
// (messages 2n and 2n + 1 for the scenario of number n, in the demo's
// order) and the titles of the start-up dialogs.
constexpr HelpText kFrontEndTexts[] = {
    {0, "示範劇本一"},    {1, "示範資料的第一個劇本。\n一九零年開始。"},
    {6, "示範劇本二"},    {7, "示範資料的第二個劇本。\n二百年開始。"},
    {12, "示範劇本三"},   {13, "示範資料的第三個劇本。\n二一零年開始。"},
    {16, "示範劇本四"},   {17, "兩軍對峙的前線。\n一九五年開始。"},
    {18, "示範劇本五"},   {19, "天下將定的最後一戰。\n二二零年開始。"},
    {8423, "選擇劇本"},   {8425, "選擇勢力"},
    {8427, "新勢力"},     {8429, "環境設定"},
    {8432, "載入遊戲"},   {8434, "登錄武將"},
    {8437, "新武將"},     {8441, "影像陳列廊"},
    {8443, "背景音樂廳"}, {8849, "最終確認"},
    {8948, "遊戲教學"},   {8950, "選擇容貌"},
};
// The names and descriptions stand at the messages of the numbers the demo
// writes its scenarios under.
constexpr bool NamesFollowTheScenarioNumbers() {
    for (int k = 0; k < kDemoScenarioCount; ++k) {
        if (kFrontEndTexts[2 * k].id != 2 * kDemoScenarioNumbers[k] ||
            kFrontEndTexts[2 * k + 1].id != 2 * kDemoScenarioNumbers[k] + 1) {
            return false;
        }
    }
    return true;
}
static_assert(NamesFollowTheScenarioNumbers());

// The explanation line of a target picked on the map: before a target is
// marked, and once it is (a second click on it confirms).
constexpr HelpText kMapPickTexts[] = {
    {5956, "點選地圖上的目標，或按「一覽」從清單選擇。"},
    {6042, "再點一次同一目標即決定。"},
};

// The text a table gives message |id|, or null.
const HelpText* FixedText(int id) {
    for (const auto& table :
         {std::span<const HelpText>(kFrontEndTexts), std::span<const HelpText>(kMapPickTexts)}) {
        const auto found = std::find_if(table.begin(), table.end(),
                                        [id](const HelpText& text) { return text.id == id; });
        if (found != table.end()) {
            return &*found;
        }
    }
    return nullptr;
}

std::string Big5(const std::string& utf8) {
    return platform::Utf8ToCp950(utf8).value_or(std::string());
}

// The name of table `table` for name number n, in UTF-8.
std::string NameUtf8(int n, int table) {
    const auto syllable = [](int k) {
        return std::string(kSyllables[static_cast<size_t>(k) % 16]);
    };
    switch (table) {
        case 0:
            return kFamilies[static_cast<size_t>(n) % kFamilies.size()];
        case 1:
            return syllable(n) + syllable(n / 16 + 3);
        case 2:
            return syllable(n + 5) + syllable(n / 16 + 7);
        default:
            return std::string();
    }
}

std::string NameText(int n, int table) {
    return Big5(NameUtf8(n, table));
}

// The biography of the person of key n (whose names are name number n): his
// names, then a deed and an end of his own among a few, each on a line of
// its own, as narrow as the person window's biography box.
std::string BiographyText(int n) {
    static constexpr std::array<const char*, 6> kDeeds = {
        "自幼熟讀兵書，以智謀聞名鄉里。", "勇武過人，曾單騎擊退山賊。",
        "為人清廉，治理地方深得民心。",   "善於騎射，每戰必衝鋒在前。",
        "精通算術，擅長調度錢糧。",       "為人寬厚，四方豪傑多來投奔。",
    };
    static constexpr std::array<const char*, 5> kEnds = {
        "後世稱其忠義。",         "其事蹟流傳於民間。",   "時人皆敬其才德。",
        "晚年隱居，以讀書自娛。", "史家稱其為一時之選。",
    };
    return NameUtf8(n, 0) + NameUtf8(n, 1) + "，字" + NameUtf8(n, 2) + "。\n" +
           kDeeds[static_cast<size_t>(n) % kDeeds.size()] + "\n" +
           kEnds[static_cast<size_t>(n) / kDeeds.size() % kEnds.size()];
}

// Appends the byte code of a demo text: its characters, its newlines and,
// for each "{kN}", argument slot N of kind k.
void AppendText(fixtures::MessageCode& code, const std::string& utf8) {
    std::string run;
    const auto flush = [&] {
        if (!run.empty()) {
            code.Text(Big5(run));
            run.clear();
        }
    };
    for (std::size_t k = 0; k < utf8.size(); ++k) {
        const char c = utf8[k];
        if (c == '\n') {
            flush();
            code.Raw({'\n'});
            continue;
        }
        if (c == '{' && k + 3 < utf8.size() && utf8[k + 3] == '}') {
            const int slot = utf8[k + 2] - '0';
            const std::span<const DemoArgumentKind> kinds = DemoArgumentKinds();
            const auto kind =
                std::find_if(kinds.begin(), kinds.end(),
                             [&](const DemoArgumentKind& a) { return a.letter == utf8[k + 1]; });
            if (kind != kinds.end() && slot >= 0 && slot < kDemoArgumentSlots) {
                flush();
                const auto arg = static_cast<uint8_t>(kind->firstArg + slot);
                if (kind->code == kNoParamCode) {
                    code.Arg(arg);
                } else {
                    code.Param(arg, kind->code);
                }
                k += 3;
                continue;
            }
        }
        run += c;
    }
    flush();
}

fixtures::MessageCode Assemble(const std::string& utf8) {
    fixtures::MessageCode code;
    AppendText(code, utf8);
    return code.End();
}

// A text said as |apart| when person slots |first| and |second| hold two
// persons, else as |same|.
fixtures::MessageCode AssemblePersonBranch(int first, int second, const std::string& apart,
                                           const std::string& same) {
    const std::span<const DemoArgumentKind> kinds = DemoArgumentKinds();
    const auto persons = std::find_if(kinds.begin(), kinds.end(),
                                      [](const DemoArgumentKind& a) { return a.letter == 'p'; });
    const auto slot = [&](int k) { return static_cast<uint8_t>(persons->firstArg + k); };
    // A false condition skips to the first end, so the first branch ends
    // the message there and the second follows it.
    fixtures::MessageCode code;
    code.If().Arg(slot(first)).Compare('!').Arg(slot(second)).Open();
    AppendText(code, apart);
    code.Close().End().Else().Open();
    AppendText(code, same);
    return code.Close().End();
}

// "#id" and the number slots, for any message the game asks for.
fixtures::MessageCode Placeholder(int id) {
    fixtures::MessageCode code;
    code.Text(std::string("#").append(std::to_string(id)));
    for (int k = 0; k < kNumberSlots; ++k) {
        code.Text(" ").Arg(static_cast<uint8_t>(kFirstNumberArg + k));
    }
    return code.End();
}

bool WriteArchive(const std::filesystem::path& path,
                  const std::vector<fixtures::MessageCode>& codes, std::string& error) {
    if (!fixtures::WriteBytes(path.string(), fixtures::BuildMessageArchive(codes))) {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

// Whether name number n is a demo person's: the world's persons take the
// numbers 0 to persons - 1, the persons named by key their keys.
bool IsNamedPersonsName(int n, int persons) {
    return n < persons ||
           std::ranges::find(kDemoNamedPersonKeys, n) != std::end(kDemoNamedPersonKeys);
}

struct GameText {
    DemoTextKind kind;
    fixtures::MessageCode code;
};

// The game-text archive's messages by id: each message's own text, else
// the stand-in.
std::vector<GameText> GameTexts(int persons) {
    std::vector<GameText> texts;
    texts.reserve(kMessageIdCount);
    std::map<int, std::string> named = DemoLabelTexts();
    named.merge(DemoNameTexts());
    for (const DemoMessageText& text : DemoMessageTexts()) {
        named.emplace(text.id, text.text);
    }
    for (const DemoMessageText& text : DemoTutorialChooserTexts()) {
        named.emplace(text.id, text.text);
    }
    named.merge(DemoHelpTexts());
    std::map<int, std::string> pairLines;
    for (const DemoMessageText& line : DemoPairLineTexts()) {
        pairLines.emplace(line.id, line.text);
    }
    std::map<int, const DemoPersonBranchText*> branches;
    for (const DemoPersonBranchText& text : DemoPersonBranchTexts()) {
        branches.emplace(text.id, &text);
    }
    for (int id = 0; id < kMessageIdCount; ++id) {
        if (const HelpText* fixed = FixedText(id)) {
            texts.push_back({DemoTextKind::kOwn, Assemble(fixed->utf8)});
            continue;
        }
        // A line one person says to another: one person alone says the
        // text of "no line".
        if (const auto line = pairLines.find(id); line != pairLines.end()) {
            texts.push_back({DemoTextKind::kOwn,
                             AssemblePersonBranch(0, 1, line->second, named.at(kNoPairLine))});
            continue;
        }
        if (const auto branch = branches.find(id); branch != branches.end()) {
            const DemoPersonBranchText& text = *branch->second;
            texts.push_back({DemoTextKind::kOwn,
                             AssemblePersonBranch(text.first, text.second, text.apart, text.same)});
            continue;
        }
        if (const auto found = named.find(id); found != named.end()) {
            texts.push_back({DemoTextKind::kOwn, Assemble(found->second)});
            continue;
        }
        const int offset = id - kNameTableBase;
        if (offset >= 0 && offset % kNameTableStride < kNameTables &&
            IsNamedPersonsName(offset / kNameTableStride, persons)) {
            fixtures::MessageCode name;
            name.Text(NameText(offset / kNameTableStride, offset % kNameTableStride)).End();
            texts.push_back({DemoTextKind::kOwn, name});
        } else {
            texts.push_back({DemoTextKind::kStandIn, Placeholder(id)});
        }
    }
    return texts;
}

}  // namespace

std::vector<DemoTextKind> DemoMessageTextKinds(int persons) {
    std::vector<DemoTextKind> kinds;
    for (const GameText& text : GameTexts(persons)) {
        kinds.push_back(text.kind);
    }
    return kinds;
}

bool WriteDemoMessageArchives(const std::filesystem::path& folder, int persons,
                              std::string& error) {
    std::vector<fixtures::MessageCode> texts;
    texts.reserve(kMessageIdCount);
    for (GameText& text : GameTexts(persons)) {
        texts.push_back(std::move(text.code));
    }
    std::vector<fixtures::MessageCode> biographies;
    std::vector<int> keys;
    for (int key = 0; key < persons; ++key) {
        keys.push_back(key);
    }
    keys.insert(keys.end(), std::begin(kDemoNamedPersonKeys), std::end(kDemoNamedPersonKeys));
    for (const int key : keys) {
        const int id = key >= kFirstShiftedBiography ? key - kBiographyShift : key;
        // The ids no person has stay empty texts.
        biographies.resize(std::max(biographies.size(), static_cast<size_t>(id) + 1), Assemble(""));
        biographies[static_cast<size_t>(id)] = Assemble(BiographyText(key));
    }
    return WriteArchive(folder / "M_Msg.qv", texts, error) &&
           WriteArchive(folder / "M_Rtdn.qv", biographies, error);
}

}  // namespace demo
