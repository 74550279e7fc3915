/*
 * Decodes every entry of the report text table and compares it with its UTF-8 twin, checking for
 * emptiness before looking at the last byte.
 */
#include "Library/veskds/report_texts.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/fixtures/code_page_932.h"

namespace {

TEST(VeskdsReportTexts, EveryTextIsCodePage932OfItsUtf8FormEndingInALineFeed) {
    for (const veskds::ReportText& text : veskds::kReportTexts) {
        const std::string bytes = text.cp932;
        EXPECT_EQ(fixtures::Cp932ToUtf8(bytes), text.utf8);
        ASSERT_FALSE(bytes.empty());
        EXPECT_EQ(bytes.back(), '\n') << text.utf8;
    }
}

}  // namespace
