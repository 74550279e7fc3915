// The scan of the message ids a body of sources hands to the message
// engine, on small sources that pass ids each way the game's code does.

#include "tests/tools/demo_world/message_id_scan.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

struct ScanCase {
    const char* way;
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
};

TEST(MessageIdScan, FollowsEachWayAnIdReachesTheEngine) {
    for (const ScanCase& scanCase : kScanCases) {
        const demotest::MessageIdScan scan = demotest::ScanMessageIds(scanCase.sources, 5000, 6000);
        for (const int id : scanCase.messages) {
            EXPECT_TRUE(scan.ids.contains(id)) << scanCase.way << ": " << id;
        }
        for (const int id : scanCase.others) {
            EXPECT_FALSE(scan.ids.contains(id)) << scanCase.way << ": " << id;
        }
    }
}

TEST(MessageIdScan, ReportsAMessageComputedFromABase) {
    const demotest::MessageIdScan scan = demotest::ScanMessageIds(
        {kMessageApi,
         {"game/sides.cpp",
          "#include \"game/api.h\"\nconstexpr uint32_t kSideNews = 5060;\n"
          "void Run(int side) {\n    ShowNarration(kSideNews + side, 0);\n}\n"}},
        5000, 6000);
    ASSERT_EQ(scan.computed.size(), 1U);
    EXPECT_EQ(scan.computed[0].where, "game/sides.cpp");
    EXPECT_EQ(scan.computed[0].expression, "kSideNews + side");
    EXPECT_EQ(scan.computed[0].bases, std::set<int>{5060});
    EXPECT_TRUE(scan.ids.contains(5060));
}

}  // namespace
