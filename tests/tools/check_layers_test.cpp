// The layer checker on a scratch copy of the source folders: the real tree
// passes, and one include against the table fails it with the edge named, as
// does a file where the build never takes it from.
// Its check of a document's names on a small tree of its own: each path,
// type, member, function and constant written in backquotes must be there.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/fixtures/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

struct CheckResult {
    int status;
    std::string output;
};

CheckResult Check(const std::string& option, const fs::path& path, const std::string& extra = "") {
    const std::string command = std::string(CHECK_LAYERS_PROGRAM) + " " + option + " '" +
                                path.string() + "'" + extra + " 2>&1";
    CheckResult run{-1, {}};
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    std::array<char, 256> chunk;
    while (fgets(chunk.data(), chunk.size(), pipe) != nullptr) {
        run.output += chunk.data();
    }
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

class LayerCheck : public ::testing::Test {
protected:
    void SetUp() override {
        const fs::path source = KELD_SOURCE_DIR;
        for (const char* folder :
             {"docs", "platform", "Library", "game", "framework", "app", "tests", "bench"}) {
            if (fs::exists(source / folder)) {
                fs::copy(source / folder, scratch_ / folder, fs::copy_options::recursive);
            }
        }
    }
    fixtures::ScratchFolder scratch_;
};

TEST_F(LayerCheck, TheTreeAsItIsPasses) {
    const CheckResult run = Check("--root", scratch_.path());
    EXPECT_EQ(run.status, 0) << run.output;
}

TEST_F(LayerCheck, FilesWhereTheBuildTakesThemPass) {
    // A library's folder and its subfolder one level down, a subfolder row's
    // own folder, and the mirrors of these under tests/.
    for (const char* file :
         {"framework/parts/good.cpp", "game/world/records/good.cpp",
          "tests/framework/parts/good_test.cpp", "tests/game/world/records/good_test.cpp"}) {
        fixtures::WriteText(scratch_ / file, "#include \"platform/clock.h\"\n");
    }
    const CheckResult run = Check("--root", scratch_.path());
    EXPECT_EQ(run.status, 0) << run.output;
}

TEST_F(LayerCheck, AnIncludeAgainstTheTableFailsWithTheEdgeNamed) {
    struct Case {
        const char* file;
        const char* include;
        const char* expected;
    } cases[] = {
        // The world model lies below the message engine.
        {"game/world/bad.cpp", "\"game/messages/message_engine.h\"",
         "game/world may not include game/messages/message_engine.h"},
        // Angle brackets do not hide a project path.
        {"game/world/bad.cpp", "<game/flow/process/process.h>",
         "game/world may not include game/flow/process/process.h"},
        // Game logic never reaches the window system.
        {"game/flow/bad.cpp", "\"platform/window/messages.h\"",
         "game/flow may not include platform/window/messages.h"},
        // Nor SDL or FFmpeg, which only the rows naming them may include.
        {"game/flow/bad.cpp", "<SDL.h>", "game/flow may not include SDL.h (from <SDL2>"},
        {"game/world/bad.h", "<libavutil/frame.h>",
         "game/world may not include libavutil/frame.h (from <FFmpeg>"},
        // FreeType only where the message box and the glyph writer draw text.
        {"framework/bad.cpp", "<ft2build.h>",
         "framework may not include ft2build.h (from <FreeType>"},
        // An edge to a folder that may include SDL does not pass SDL on.
        {"framework/bad.cpp", "<SDL_render.h>",
         "framework may not include SDL_render.h (from <SDL2>"},
        // A folder the table does not know.
        {"game/world/bad.h", "\"somewhere/else.h\"", "a folder outside the table"},
        // Inside a folder, its subfolders depend one way too.
        {"game/world/records/bad.cpp", "\"game/world/units/recruit_value.h\"",
         "game/world/records may not include game/world/units/recruit_value.h"},
        // A subfolder without a row of a folder split into rows.
        {"game/world/stray/bad.cpp", "\"game/world/records/game_data.h\"",
         "game/world/stray/bad.cpp: its folder has no row in the table"},
        // Deeper than the build takes files from: a subfolder row holds its
        // own files, a library's folder its own and one subfolder's.
        {"game/world/records/deep/bad.cpp", "\"game/world/records/game_data.h\"",
         "game/world/records/deep/bad.cpp: nothing builds a file this deep: game/world/records "
         "is a subfolder of its library"},
        {"framework/parts/deep/bad.cpp", "\"platform/window/messages.h\"",
         "framework/parts/deep/bad.cpp: nothing builds a file this deep: framework takes its own "
         "files and those one subfolder down"},
        // A test or a benchmark lies where the folder it mirrors may.
        {"tests/game/world/records/deep/bad_test.cpp", "\"game/world/records/game_data.h\"",
         "tests/game/world/records/deep/bad_test.cpp: nothing builds a file this deep"},
        {"tests/game/world/stray/bad_test.cpp", "\"game/world/records/game_data.h\"",
         "tests/game/world/stray/bad_test.cpp: its folder has no row in the table"},
        {"bench/framework/parts/deep/bad_bench.cpp", "\"framework/bad.h\"",
         "bench/framework/parts/deep/bad_bench.cpp: nothing builds a file this deep"},
    };
    for (const Case& c : cases) {
        fixtures::WriteText(scratch_ / c.file, std::string("#include ") + c.include + "\n");
        const CheckResult run = Check("--root", scratch_.path());
        EXPECT_EQ(run.status, 1) << c.file;
        EXPECT_NE(run.output.find(c.expected), std::string::npos) << run.output;
        fs::remove(scratch_ / c.file);
    }
}

TEST_F(LayerCheck, ACycleInTheTableIsRefused) {
    std::string guide = fixtures::ReadText(scratch_ / "docs" / "CODINGSTYLE.md");
    const std::string row = "| `game/storage` | `platform` |";
    const size_t at = guide.find(row);
    ASSERT_NE(at, std::string::npos);
    guide.replace(at, row.size(), "| `game/storage` | `platform` `game/world` |");
    fixtures::WriteText(scratch_ / "docs" / "CODINGSTYLE.md", guide);
    const CheckResult run = Check("--root", scratch_.path());
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("table: cycle"), std::string::npos) << run.output;
}

TEST_F(LayerCheck, TargetGraphCycles) {
    const std::string nodes =
        "digraph \"Keld\" {\n"
        "\"node0\" [ label = \"game_world\", shape = octagon ];\n"
        "\"node1\" [ label = \"game_storage\", shape = octagon ];\n"
        "\"node2\" [ label = \"platform\", shape = octagon ];\n"
        "\"node0\" -> \"node1\"  // game_world -> game_storage\n"
        "\"node1\" -> \"node2\"  // game_storage -> platform\n";
    fixtures::WriteText(scratch_ / "one-way.dot", nodes + "}\n");
    EXPECT_EQ(Check("--dot", scratch_ / "one-way.dot").status, 0);
    fixtures::WriteText(scratch_ / "ring.dot",
                        nodes + "\"node1\" -> \"node0\"  // game_storage -> game_world\n}\n");
    const CheckResult run = Check("--dot", scratch_ / "ring.dot");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("target cycle: game_storage -> game_world -> game_storage"),
              std::string::npos)
        << run.output;
}

// A tree of two headers and a document that names what is in them.
class NameCheck : public ::testing::Test {
protected:
    void SetUp() override {
        fixtures::WriteText(scratch_ / "shapes" / "widget.h",
                            "#pragma once\n"
                            "// class CInComment {\n"
                            "class CForward;\n"
                            "class CWidget final : public CBase {\n"
                            "public:\n"
                            "    void Draw();  // Paint() in a comment\n"
                            "    static constexpr int kSides = 4;\n"
                            "};\n"
                            "struct Corner\n"
                            "    : public Point {};\n"
                            "enum class Shape { kRound };\n"
                            "using Widgets = int;\n"
                            "class [[nodiscard]] CGuard {};\n"
                            "struct alignas(8) Block {};\n"
                            "template <class T>\n"
                            "class __attribute__((visibility(\"default\"))) Registry {\n"
                            "};\n");
        fixtures::WriteText(scratch_ / "shapes" / "make.h",
                            "#pragma once\n"
                            "namespace shapes {\n"
                            "class CBase {};\n"
                            "CWidget* MakeWidget(int sides);\n"
                            "inline constexpr int kMaxWidgets = 8;\n"
                            "#define WIDGET_LIMIT 9\n"
                            "}  // namespace shapes\n");
        fixtures::WriteText(scratch_ / "shapes" / "widget.cpp", "class CInSource {};\n");
        fixtures::WriteText(scratch_ / "docs" / "guide.md", "# Guide\n");
    }

    CheckResult CheckDocument(const std::string& text) {
        fixtures::WriteText(scratch_ / "docs" / "MAP.md", text);
        return Check("--names", scratch_.path(), " docs/MAP.md");
    }

    fixtures::ScratchFolder scratch_;
};

TEST_F(NameCheck, WhatTheTreeHoldsPasses) {
    const CheckResult run = CheckDocument(
        "The `shapes` folder: `shapes/widget.h`, `shapes/`, `docs/guide.md`.\n"
        "`CWidget`, `Corner`, `Shape`, `Widgets`, `shapes::CBase`, `CWidget::Draw()`,\n"
        "`CWidget::kSides`, `MakeWidget()`, `kMaxWidgets`, `WIDGET_LIMIT`.\n"
        "Behind attributes: `CGuard`, `Block`, `shapes::Registry`.\n"
        "Not names: `ctest -R Layers`, `make`, `<SDL2>`, `platform::Service<IFoo>`.\n"
        "```\n"
        "`CInsideAFence`\n"
        "```\n");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output, "");
}

TEST_F(NameCheck, WhatTheTreeLacksFailsWithTheLineAndName) {
    const struct Case {
        const char* name;
        const char* fault;
    } cases[] = {
        {"shapes/gone.h", "no such file or folder"},
        {"gone/", "no such file or folder"},
        {"widget.cpp", "no such file or folder"},
        {"CGone", "no header defines CGone"},
        // Declared ahead, mentioned in a comment, defined in a source file:
        // none of these is a header's definition.
        {"CForward", "no header defines CForward"},
        {"CInComment", "no header defines CInComment"},
        {"CInSource", "no header defines CInSource"},
        {"CWidget::Paint()", "no header that defines CWidget names Paint"},
        {"CGone::Draw", "no header defines CGone"},
        {"MakeGadget()", "no header declares MakeGadget()"},
        // A type's name is no function.
        {"CWidget()", "no header declares CWidget()"},
        {"kMinWidgets", "no header names kMinWidgets"},
        {"GADGET_LIMIT", "no header names GADGET_LIMIT"},
    };
    // Each missing name on a line of its own, between names that are there.
    std::string document = "# Map\n";
    for (const Case& c : cases) {
        document += std::string("`CWidget` and `") + c.name + "` and `MakeWidget()`\n";
    }
    const CheckResult run = CheckDocument(document);
    EXPECT_EQ(run.status, 1);
    int line = 1;
    for (const Case& c : cases) {
        ++line;
        const std::string expected =
            "docs/MAP.md:" + std::to_string(line) + ": `" + c.name + "`: " + c.fault + "\n";
        EXPECT_NE(run.output.find(expected), std::string::npos) << expected << run.output;
    }
    // Only the missing names are reported.
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), std::size(cases))
        << run.output;
}

TEST_F(NameCheck, AMissingDocumentFails) {
    const CheckResult run = Check("--names", scratch_.path(), " docs/NONE.md");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("cannot read"), std::string::npos) << run.output;
}

}  // namespace
