/*
 * Checks which folder FindDataFolder picks: a non-empty option wins over KELD_DATA, which wins
 * over the built demo data.
 */
#include "app/data_folder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/fixtures/scratch_folder.h"

namespace {

using fixtures::ScopedEnv;

TEST(DataFolder, TheOptionThenTheVariableThenTheBuiltDemoData) {
    struct Case {
        const char* option;
        std::optional<std::string> variable;
        std::filesystem::path expected;
    };
    // An empty variable counts as none, so "" and nullopt both lead to the demo folder; the
    // relative option comes back as given, not made absolute.
    const Case cases[] = {
        {"/data/option", "/data/variable", "/data/option"},
        {"", "/data/variable", "/data/variable"},
        {"", "", BuiltDemoDataFolder()},
        {"", std::nullopt, BuiltDemoDataFolder()},
        {"relative", std::nullopt, "relative"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        ScopedEnv variable("KELD_DATA", c.variable);
        EXPECT_EQ(FindDataFolder(c.option), c.expected);
    }
    EXPECT_EQ(BuiltDemoDataFolder().filename(), "demo_data");
}

}  // namespace
