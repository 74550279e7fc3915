#include <algorithm>
#include <array>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "game/world/chiiki_building_data.h"
#include "game/world/city_data.h"
#include "game/world/fixed_building_data.h"
#include "game/world/force_data.h"
#include "game/world/heihou_data.h"
#include "game/world/item_data.h"
#include "game/world/jinkei_data.h"
#include "game/world/kanshaku_data.h"
#include "game/world/kokugou_data.h"
#include "game/world/person_data.h"
#include "game/world/shakui_data.h"
#include "game/world/unit_data.h"
#include "platform/codepage950.h"
#include "tests/fixtures/message_assembler.h"
#include "tests/fixtures/pack_writer.h"
#include "tools/demo_world/demo_world.h"

namespace demo {
namespace {

// Every message id the game formats lies below this.
constexpr int kMessageIdCount = 10240;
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

// The help texts the demo shows: the first topic's title, its three pages
// and the titles of the terms its first page links to.
struct HelpText {
    int id;
    const char* utf8;
};
constexpr HelpText kHelpTexts[] = {
    {8368, "基本操作"},
    {8369, "這是示範資料的說明。\n每一頁最多十二行，\n右邊是這一頁的用語。\n按「下頁」看下一頁。"},
    {8370, "第二頁。\n按「上頁」回到前一頁。"},
    {8371, "第三頁，最後一頁。\n按「關閉」結束說明。"},
    {8497, "用語一"},
    {8552, "用語二"},
    {8633, "用語三"},
    {8940, "用語四"},
    {8928, "用語五"},
    {8491, "用語六"},
    {8538, "用語七"},
    {8972, "用語八"},
    {8974, "用語九"},
    {8976, "用語十"},
    {8936, "用語十一"},
    {8970, "用語十二"},
};

// The front end's texts: the demo scenarios' names and descriptions
// (messages 2n and 2n + 1) and the titles of the start-up dialogs.
constexpr HelpText kFrontEndTexts[] = {
    {0, "示範劇本一"},    {1, "示範資料的第一個劇本。\n一九零年開始。"},
    {2, "示範劇本二"},    {3, "示範資料的第二個劇本。\n二百年開始。"},
    {4, "示範劇本三"},    {5, "示範資料的第三個劇本。\n二一零年開始。"},
    {8423, "選擇劇本"},   {8425, "選擇勢力"},
    {8427, "新勢力"},     {8429, "環境設定"},
    {8432, "載入遊戲"},   {8434, "登錄武將"},
    {8437, "新武將"},     {8441, "影像陳列廊"},
    {8443, "背景音樂廳"}, {8849, "最終確認"},
    {8948, "遊戲教學"},   {8950, "選擇容貌"},
};

// The explanation line of a target picked on the map: before a target is
// marked, and once it is (a second click on it confirms).
constexpr HelpText kMapPickTexts[] = {
    {5956, "點選地圖上的目標，或按「一覽」從清單選擇。"},
    {6042, "再點一次同一目標即決定。"},
};

// The text a table gives message |id|, or null.
const HelpText* FixedText(int id) {
    for (const auto& table :
         {std::span<const HelpText>(kHelpTexts), std::span<const HelpText>(kFrontEndTexts),
          std::span<const HelpText>(kMapPickTexts)}) {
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

// A text of several lines: each line's bytes, a newline between them.
fixtures::MessageCode Lines(const std::string& utf8) {
    fixtures::MessageCode code;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = utf8.find('\n', start);
        code.Text(Big5(utf8.substr(start, end - start)));
        if (end == std::string::npos) {
            break;
        }
        code.Raw({'\n'});
        start = end + 1;
    }
    return code.End();
}

// The name of table `table` for name number n.
std::string NameText(int n, int table) {
    const auto syllable = [](int k) {
        return std::string(kSyllables[static_cast<size_t>(k) % 16]);
    };
    switch (table) {
        case 0:
            return Big5(kFamilies[static_cast<size_t>(n) % kFamilies.size()]);
        case 1:
            return Big5(syllable(n) + syllable(n / 16 + 3));
        case 2:
            return Big5(syllable(n + 5) + syllable(n / 16 + 7));
        default:
            return std::string();
    }
}

// The parameter code each record kind's column label message stands for,
// or -1 for the ids that are no label. Short labels keep a list of many
// columns within the screen, as the game's own labels do; a placeholder per
// column would push it past the edges.
std::vector<int> LabelCodes() {
    std::vector<int> codes(kMessageIdCount, -1);
    const auto mark = [&codes](const CGameData& record, int count) {
        for (int code = 0; code < count; ++code) {
            ParamDesc desc;
            record.GetParamDesc(code, desc);
            if (desc.label > 0 && desc.label < kMessageIdCount) {
                codes[static_cast<size_t>(desc.label)] = code;
            }
        }
    };
    mark(CPersonData(), CPersonData::kParamCount);
    mark(CForceData(), CForceData::kParamCount);
    mark(CUnitData(), CUnitData::kParamCount);
    mark(CCityData(), CChiikiBuildingData::kParamCount);
    mark(CChiikiBuildingData(), CChiikiBuildingData::kParamCount);
    mark(CFixedBuildingData(), CFixedBuildingData::kParamCount);
    mark(CItemData(), CItemData::kParamCount);
    mark(CHeihouData(), CHeihouData::kParamCount);
    mark(CJinkeiData(), CJinkeiData::kParamCount);
    mark(CShakuiData(), CShakuiData::kParamCount);
    mark(CKanshakuData(), CKanshakuData::kParamCount);
    mark(CKokugouData(), CKokugouData::kParamCount);
    return codes;
}

// "#id" and the number slots, for any message the game asks for.
fixtures::MessageCode Placeholder(int id) {
    fixtures::MessageCode code;
    code.Text("#" + std::to_string(id));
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

}  // namespace

bool WriteDemoMessageArchives(const std::filesystem::path& folder, int persons,
                              std::string& error) {
    std::vector<fixtures::MessageCode> texts;
    texts.reserve(kMessageIdCount);
    const std::vector<int> labels = LabelCodes();
    for (int id = 0; id < kMessageIdCount; ++id) {
        if (const HelpText* fixed = FixedText(id)) {
            texts.push_back(Lines(fixed->utf8));
            continue;
        }
        if (const int code = labels[static_cast<size_t>(id)]; code >= 0) {
            fixtures::MessageCode label;
            label.Text(Big5("項") + std::to_string(code)).End();
            texts.push_back(label);
            continue;
        }
        const int offset = id - kNameTableBase;
        if (offset >= 0 && offset < persons * kNameTableStride &&
            offset % kNameTableStride < kNameTables) {
            fixtures::MessageCode name;
            name.Text(NameText(offset / kNameTableStride, offset % kNameTableStride)).End();
            texts.push_back(name);
        } else {
            texts.push_back(Placeholder(id));
        }
    }
    std::vector<fixtures::MessageCode> biographies;
    for (int key = 0; key < persons; ++key) {
        const int id = key >= kFirstShiftedBiography ? key - kBiographyShift : key;
        biographies.resize(static_cast<size_t>(id) + 1);
        biographies[static_cast<size_t>(id)]
            .Text("Biography of person " + std::to_string(key) + ".")
            .End();
    }
    return WriteArchive(folder / "M_Msg.qv", texts, error) &&
           WriteArchive(folder / "M_Rtdn.qv", biographies, error);
}

}  // namespace demo
