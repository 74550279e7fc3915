// The scan of the message ids a body of sources hands to the message
// engine, on small sources that pass ids each way the game's code does.

#include "tests/tools/demo_world/message_id_scan.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/tools/demo_world/cpp_source_index.h"
#include "tests/tools/demo_world/record_kinds.h"

namespace {

// One way an id can travel from where it is written to the message engine, as a small program of
// its own. The test checks only that |messages| are found and |others| are not, so a figure listed
// in neither set is not checked at all. A new case should put each figure the scan might confuse
// with an id into one of the two.
struct ScanCase {
    // Printed with the id when a check fails. It is the only thing that tells which case of the
    // table broke.
    const char* way;
    // Scanned together as one program. A file sees the constants of another only through its
    // #include lines, so the paths here must match the ones the texts include.
    std::vector<demotest::SourceFile> sources;
    std::set<int> messages;
    // Figures in the sources that are no message ids.
    std::set<int> others;
};

// The message API the cases call: a world message and a formatting
// function.
const demotest::SourceFile kMessageApi = {
    "game/api.h",
    "struct WorldMessage { WorldMessage(uint32_t messageId) : id(messageId) {} uint32_t id; };\n"
    "inline void ShowNarration(const WorldMessage& text, int position) {}\n"
    "template <class... R> std::string FormatMessageText(uint32_t id, R... records) { return {}; "
    "}\n"
    "inline void PlacePicture(int picture, int x, int y) {}\n"};

// Must stay below kMessageApi: both are built at start-up in the order they are written, and each
// case copies that file. |others| holds the near misses. For the header case, kFirstNews + 2 is
// 5010 + 2 = 5012 and kLastNews - 1 is 5019 - 1 = 5018, so the base 5010 is no id itself; 5090 and
// 5092 would turn up only if the constant were taken from other_ids.h, which news.cpp does not
// include. For the out-parameters, |first| is 5061 or 5063 and |second| is one more, which gives
// 5062 and 5064.
const ScanCase kScanCases[] = {
    {"a literal handed to a function whose parameter reaches the engine",
     {kMessageApi,
      {"game/tell.cpp",
       "#include \"game/api.h\"\n"
       "void Tell(uint32_t message, int sound) { ShowNarration({message}, sound); }\n"
       "void Run() { Tell(5001, 3001); PlacePicture(5002, 10, 20); }\n"}},
     {5001},
     {3001, 5002}},
    {"a variable chosen between two",
     {kMessageApi,
      {"game/choice.cpp",
       "#include \"game/api.h\"\n"
       "void Run(bool won) {\n"
       "    const uint32_t message = won ? 5003 : 5004;\n"
       "    ShowNarration({message, {}}, 165);\n"
       "}\n"}},
     {5003, 5004},
     {}},
    {"a constant table indexed by an answer",
     {kMessageApi,
      {"game/answers.cpp",
       "#include \"game/api.h\"\n"
       "constexpr uint32_t kAnswers[] = {5005, 5006};\n"
       "constexpr int kPictures[] = {5007};\n"
       "std::string Answer(int k) { return FormatMessageText(kAnswers[k]); }\n"}},
     {5005, 5006},
     {5007}},
    {"a base plus a constant offset, a constant in a header and an enumerator",
     {kMessageApi,
      {"game/ids.h", "inline constexpr int kFirstNews = 5010;\nenum { kLastNews = 5019 };\n"},
      {"game/other_ids.h", "inline constexpr int kFirstNews = 5090;\n"},
      {"game/news.cpp",
       "#include \"game/api.h\"\n#include \"game/ids.h\"\n"
       "void Run() { ShowNarration(kFirstNews + 2, 0); ShowNarration(kLastNews - 1, 0); }\n"}},
     {5012, 5018},
     {5010, 5090, 5092}},
    {"a struct table written by the file's own macro",
     {kMessageApi,
      {"ui/rows.cpp",
       "#include \"game/api.h\"\n"
       "struct Row { int picture; int message; };\n"
       "#define KELD_ROWS(style) {5030, 5031}, \\\n    {5032, 5033}\n"
       "constexpr Row kRows[] = {KELD_ROWS(1)};\n"
       "std::string Explain(const Row& row) { return FormatMessageText(row.message); }\n"}},
     {5031, 5033},
     {5030, 5032}},
    {"a member set through a setter in the class's header",
     {kMessageApi,
      {"ui/prompt.h",
       "class CPrompt {\npublic:\n"
       "    void SetPrompt(int id) { prompt_ = id; }\n    std::string Text();\n"
       "private:\n    int prompt_ = 0;\n};\n"},
      {"ui/prompt.cpp",
       "#include \"ui/prompt.h\"\n#include \"game/api.h\"\n"
       "std::string CPrompt::Text() { return FormatMessageText(prompt_); }\n"},
      {"ui/use.cpp", "#include \"ui/prompt.h\"\nvoid Run(CPrompt& p) { p.SetPrompt(5040); }\n"}},
     {5040},
     {}},
    {"a function that returns it",
     {kMessageApi,
      {"commands/ready.cpp",
       "#include \"game/api.h\"\n"
       "struct CEntry { int ReadyMessageId() const { return 5050; } int Picture() const { return "
       "5051; } };\n"
       "std::string Ready(const CEntry& e) { return FormatMessageText(e.ReadyMessageId()); }\n"}},
     {5050},
     {5051}},
    {"a pair of lines a helper writes through its out-parameters, the second after the first",
     {kMessageApi,
      {"game/lines.cpp",
       "#include \"game/api.h\"\n"
       "bool Lines(int code, uint32_t& first, uint32_t& second, int& picture) {\n"
       "    switch (code) { case 0: first = 5061; break; default: first = 5063; }\n"
       "    second = first + 1;\n    picture = 5070;\n    return true;\n}\n"
       "void Run(int code) {\n    uint32_t first = 0;\n    uint32_t second = 0;\n"
       "    int picture = 0;\n"
       "    if (!Lines(code, first, second, picture)) { return; }\n"
       "    ShowNarration({first}, 0);\n    ShowNarration({second}, 0);\n"
       "    PlacePicture(picture, 0, 0);\n}\n"}},
     {5061, 5062, 5063, 5064},
     {5070}},
    {"a table whose field holds the function that picks the id: a function template given "
     "it, or a lambda choosing between two",
     {kMessageApi,
      {"game/lines_table.cpp",
       "#include \"game/api.h\"\n"
       "struct Situation { bool worn; };\n"
       "struct Line {\n    int picture;\n    uint32_t (*message)(const Situation&);\n};\n"
       "template <uint32_t kId>\nuint32_t Fixed(const Situation&) {\n    return kId;\n}\n"
       "const std::array<Line, 2> kLines{{\n    {5080, Fixed<5081>},\n"
       "    {5082, [](const Situation& s) -> uint32_t { return s.worn ? 5083 : 5084; }},\n"
       "}};\n"
       "void Speak(const Line& line, const Situation& s) {\n"
       "    ShowNarration({line.message(s)}, 0);\n}\n"}},
     {5081, 5083, 5084},
     {5080, 5082}},
    {"a call that leaves out a parameter its declaration, not its definition, gives a default",
     {kMessageApi,
      {"ui/pages.h",
       "#include \"game/api.h\"\n"
       "class CPages {\npublic:\n    void Page(const WorldMessage& text, int next, int sound = "
       "0);\n};\n"},
      {"ui/pages.cpp",
       "#include \"ui/pages.h\"\n"
       "void CPages::Page(const WorldMessage& text, int next, int sound) {\n"
       "    ShowNarration(text, sound);\n}\n"
       "void Run(CPages& pages) { pages.Page({5095}, 2); }\n"}},
     {5095},
     {}},
    {"a lambda held in a local variable that takes a WorldMessage",
     {kMessageApi,
      {"game/speak.cpp",
       "#include \"game/api.h\"\n"
       "void Run(int who) {\n"
       "    const auto speak = [](int at, const WorldMessage& text) { ShowNarration(text, at); };\n"
       "    speak(5097, {5096});\n}\n"}},
     {5096},
     {5097}},
};

// Runs each case as a separate scan, so names that several cases share, such as Run or Row, never
// meet in one set of sources.
TEST(MessageIdScan, FollowsEachWayAnIdReachesTheEngine) {
    for (const ScanCase& scanCase : kScanCases) {
        // The range is half open, 5000 up to 5999. Positions, sounds and coordinates in the
        // sources, such as 165 or 10, fall outside it and cannot be mistaken for ids.
        const demotest::MessageIdScan scan = demotest::ScanMessageIds(scanCase.sources, 5000, 6000);
        for (const int id : scanCase.messages) {
            // A failed check does not end the test, so one run lists all the ids missed in all the
            // cases.
            EXPECT_TRUE(scan.ids.contains(id)) << scanCase.way << ": " << id;
        }
        for (const int id : scanCase.others) {
            // Catches a scan that takes in too much: 5002 is in the range, but it is handed to
            // PlacePicture and so never reaches a message.
            EXPECT_FALSE(scan.ids.contains(id)) << scanCase.way << ": " << id;
        }
    }
}

// The offset |side| is a parameter that no caller gives a value, so the sum cannot be worked out
// from the sources. This is the counterpart of the kFirstNews + 2 case, where the sum is known and
// only the sum counts as an id.
TEST(MessageIdScan, ReportsAMessageComputedFromABase) {
    // The sources are a temporary that is gone after this statement. The checks below read only
    // |computed| and |ids|, which own their strings. The expressions in |calls| are views into an
    // index, so a test that reads them has to build the index itself, as the next test does.
    const demotest::MessageIdScan scan = demotest::ScanMessageIds(
        {kMessageApi,
         {"game/sides.cpp",
          "#include \"game/api.h\"\nconstexpr uint32_t kSideNews = 5060;\n"
          "void Run(int side) {\n    ShowNarration(kSideNews + side, 0);\n}\n"}},
        5000, 6000);
    // Stops the test here when the count is wrong, because the lines below index the first
    // element, and doing that on an empty vector is undefined.
    ASSERT_EQ(scan.computed.size(), 1U);
    EXPECT_EQ(scan.computed[0].where, "game/sides.cpp");
    // The expression is kept as the code writes it, with the constant's name and not its value;
    // the value is found in |bases|.
    EXPECT_EQ(scan.computed[0].expression, "kSideNews + side");
    EXPECT_EQ(scan.computed[0].bases, std::set<int>{5060});
    // The base is an id in its own right as well, although the code shows only the sum being
    // passed on.
    EXPECT_TRUE(scan.ids.contains(5060));
}

// Each caller's records, read with their kinds: given to a helper with the
// id, to a lambda, chosen together with the id, gathered into a local list;
// a record pushed under a condition read with and without it; a record of
// any kind read as what its caller or its value is, or a typed list's
// table holds; a name read as the declaration whose block the use stands
// in, a structured binding's too; records no caller gives, or of a kind
// nothing names, are reported.
TEST(MessageIdScan, ReadsTheRecordsEachCallerPasses) {
    // Each message has its own number, so a wrong result points to one call. KindsOf goes by class
    // name, so the classes must carry names from its table: CPersonData reads as p, CForceData as
    // f, CUnitData as u and CChiikiBuildingData as b. Unheard and Anyone are deliberately left
    // without a caller. In lists.cpp the names |whom| and |side| are declared several times with
    // different types, so that a reader which simply took the last declaration would get the wrong
    // kind.
    std::vector<demotest::SourceFile> sources = {
        {"game/api.h",
         "struct CGameData {};\nstruct CPersonData : CGameData {};\n"
         "struct CForceData : CGameData {};\nstruct CUnitData : CGameData {};\n"
         "struct CChiikiBuildingData : CGameData {};\n"
         "struct WorldMessage {\n"
         "    WorldMessage(uint32_t messageId, std::vector<const CGameData*> messageRecords = {})\n"
         "        : id(messageId), records(messageRecords) {}\n"
         "    uint32_t id;\n    std::vector<const CGameData*> records;\n};\n"
         "inline void ShowNarration(const WorldMessage& text, int position) {}\n"},
        {"game/tell.cpp",
         "#include \"game/api.h\"\n"
         "void Say(uint32_t id, std::vector<const CGameData*> records) {\n"
         "    ShowNarration({id, std::move(records)}, 0);\n}\n"
         "void Unheard(std::vector<const CGameData*> records) {\n"
         "    ShowNarration({5106, records}, 0);\n}\n"
         "void About(uint32_t id, const CGameData* whom, CPersonData* speaker) {\n"
         "    std::vector<const CGameData*> list{speaker, whom};\n"
         "    ShowNarration({id, list}, 0);\n}\n"
         "void Anyone(const CGameData* whom) {\n"
         "    ShowNarration({5108, {whom}}, 0);\n}\n"
         "void Run(CPersonData* speaker, CForceData* force, bool won) {\n"
         "    Say(5101, {speaker, force});\n"
         "    auto pair = [&](uint32_t id, std::vector<const CGameData*> records) {\n"
         "        ShowNarration({id, records}, 0);\n    };\n"
         "    pair(5102, {force});\n"
         "    Say(won ? 5103 : 5104, won ? std::vector<const CGameData*>{speaker}\n"
         "                               : std::vector<const CGameData*>{force});\n"
         "    std::vector<const CGameData*> list{speaker};\n"
         "    if (won) {\n        list.push_back(force);\n    }\n"
         "    ShowNarration({5105, list}, 0);\n"
         "    About(5107, force, speaker);\n"
         "    const CGameData* either = won ? static_cast<const CGameData*>(speaker) : force;\n"
         "    ShowNarration({5109, {either}}, 0);\n}\n"},
        {"game/lines.cpp",
         "#include \"game/api.h\"\n"
         "struct Situation {\n    CPersonData* speaker;\n    CUnitData* unit;\n"
         "    CChiikiBuildingData* place;\n};\n"
         "struct Line {\n    uint32_t message;\n    CGameData* (*second)(const Situation&);\n};\n"
         "CGameData* UnitOf(const Situation& s) {\n    return s.unit;\n}\n"
         "CGameData* Nothing(const Situation&) {\n    return nullptr;\n}\n"
         "const Line kLines[] = {\n    {5110, UnitOf},\n    {5112, Nothing},\n"
         "    {5111, [](const Situation& s) -> CGameData* { return s.place; }},\n};\n"
         "void Speak(const Line& line, const Situation& s) {\n"
         "    std::vector<const CGameData*> records{s.speaker};\n"
         "    if (const CGameData* second = line.second(s); second != nullptr) {\n"
         "        records.push_back(second);\n    }\n"
         "    ShowNarration({line.message, records}, 0);\n}\n"},
        {"game/lists.cpp",
         "#include \"game/api.h\"\n"
         "struct CGameDataList {\n    virtual CGameData* GetTableRecord(int i) const;\n"
         "    CGameData* GetHead() const;\n};\n"
         "CPersonData* GetPersonData(int i);\n"
         "CGameData* CGameDataList::GetTableRecord(int) const {\n    return nullptr;\n}\n"
         "struct CPersonList : CGameDataList {\n"
         "    CGameData* GetTableRecord(int i) const override;\n};\n"
         "CGameData* CPersonList::GetTableRecord(int i) const {\n    return GetPersonData(i);\n}\n"
         "struct CSearch {\n    CGameData* GetTarget() const { return target_; }\n"
         "    CGameData* target_;\n};\n"
         "void Report(const CPersonList& officers, const CSearch& search) {\n"
         "    ShowNarration({5113, {officers.GetHead()}}, 0);\n"
         "    for (CGameData* officer : officers) {\n"
         "        ShowNarration({5114, {officer}}, 0);\n    }\n"
         "    ShowNarration({5115, {search.GetTarget()}}, 0);\n}\n"
         "void Name(const CPersonList& officers, CForceData* force, bool won,\n"
         "          const std::vector<std::pair<CForceData*, CUnitData*>>& sides) {\n"
         "    const CGameData* whom = force;\n"
         "    if (won) {\n        const CGameData* whom = officers.GetHead();\n"
         "        ShowNarration({5116, {whom}}, 0);\n    }\n"
         "    for (CGameData* whom : officers) {\n"
         "        ShowNarration({5117, {whom}}, 0);\n    }\n"
         "    ShowNarration({5118, {whom}}, 0);\n"
         "    for (CGameData* side : officers) {\n    }\n"
         "    const auto [side, unit] =\n        sides[0];\n"
         "    ShowNarration({5119, {side, unit}}, 0);\n}\n"}};
    // Must outlive |scan| and be the same index that KindsOf is given: an expression is a view
    // with a file and a function number into this index, and its place in the file is worked out
    // from the address of its text.
    demotest::SourceIndex index(sources);
    const demotest::MessageIdScan scan = demotest::ScanMessageIds(index, 5000, 6000);
    // Each call's kinds, "+" before a record it may go without.
    std::map<int, std::set<std::string>> kinds;
    // Collects the scan's own failures and those of reading a kind. Being a set, it holds a reason
    // once, however many calls give it.
    std::set<std::string> unreadable;
    for (const demotest::MessageCall& call : scan.calls) {
        // An unreadable call is noted but not skipped: its records are still read and filed under
        // whatever ids it has. 5106 and 5108 have no row in |expected|, so their calls must come
        // back without ids.
        if (!call.unreadable.empty()) {
            unreadable.insert(call.unreadable);
        }
        std::string list;
        for (const demotest::CodeExpression& record : call.records) {
            // For officers.GetHead() in 5113 the declared type is only CGameData*, so the list's
            // class decides: GetTableRecord of CPersonList returns GetPersonData(i), declared as
            // CPersonData*, which gives p.
            const demotest::RecordKinds read = demotest::KindsOf(index, record);
            // Letters are joined in the order the records are passed, with nothing between them.
            // So "pf" stands for two records in 5107, but for one record of either kind in 5109.
            list += read.letters;
            // An unreadable record adds no letters, which is why 5115 is expected with an empty
            // list and its reason turns up in |unreadable|.
            if (!read.unreadable.empty()) {
                unreadable.insert(read.unreadable);
            }
        }
        for (const demotest::CodeExpression& record : call.leftOut) {
            // The mark keeps the two readings of 5105 apart: "pf" with the pushed record, "p+f"
            // without it. A single "+" covers one record, even one of two kinds as in "p+ub".
            list += "+" + demotest::KindsOf(index, record).letters;
        }
        // One call may carry several ids, and its list is then filed under each of them.
        for (const int id : call.ids) {
            kinds[id].insert(list);
        }
    }
    // 5103 and 5104 show that a choice of id stays paired with the choice of records: p goes only
    // with the first and f only with the second. 5110 to 5112 come from one table, and the second
    // record is read from the functions of all its rows: UnitOf gives u, the lambda gives b, and
    // Nothing returns nullptr, which adds no letter. So all three ids have "ub" after the
    // speaker's p. In 5118 |whom| is the outer variable set to |force|, since the block and the
    // loop that redeclare it are closed by then.
    const std::map<int, std::set<std::string>> expected = {{5101, {"pf"}},
                                                           {5102, {"f"}},
                                                           {5103, {"p"}},
                                                           {5104, {"f"}},
                                                           {5105, {"pf", "p+f"}},
                                                           {5107, {"pf"}},
                                                           {5109, {"pf"}},
                                                           {5110, {"pub", "p+ub"}},
                                                           {5111, {"pub", "p+ub"}},
                                                           {5112, {"pub", "p+ub"}},
                                                           {5113, {"p"}},
                                                           {5114, {"p"}},
                                                           {5115, {""}},
                                                           {5116, {"p"}},
                                                           {5117, {"p"}},
                                                           {5118, {"f"}},
                                                           {5119, {"fu"}}};
    // Compares the whole map, so an id or a list too many fails just as a missing one does.
    EXPECT_EQ(kinds, expected);
    // A record of any kind nothing narrows is unknown, not every kind: a
    // text that names a wrong kind for it would go unseen.
    EXPECT_EQ(unreadable,
              (std::set<std::string>{"no call of Unheard is found", "no call of Anyone is found",
                                     "it may be a record of any kind (\"CGameData*\")"}));
}

}  // namespace
