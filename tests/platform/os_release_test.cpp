// The distribution's name as the os-release text gives it.

#include "platform/os_release.h"

#include <gtest/gtest.h>

namespace {

TEST(OsRelease, TheDistributionNameIsThePrettyNameElseTheName) {
    const struct {
        const char* text;
        const char* name;
    } cases[] = {
        {"NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n",
         "Debian GNU/Linux 12 (bookworm)"},
        {"NAME=Arch\nID=arch", "Arch"},
        {"PRETTY_NAME='Single'\n", "Single"},
        {"ID=x\nbroken line\n", ""},
        // Quotes that do not pair stay.
        {"PRETTY_NAME=\"\nNAME=n", "\""},
        {"PRETTY_NAME=\"Half'\r", "\"Half'\r"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::OsReleaseName(c.text), c.name) << c.text;
    }
}

}  // namespace
