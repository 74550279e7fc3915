/*
 * Checks that the report texts' CP932 bytes, converted by iconv, equal the UTF-8 form stored
 * beside them. A failed conversion returns a bracketed message, which then appears in the failed
 * comparison.
 */
#include "Library/veskwma/report_texts.h"

#include <iconv.h>

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Cp932ToUtf8(const std::string& bytes) {
    iconv_t cd = iconv_open("UTF-8", "CP932");
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        return "<no CP932 converter>";
    }
    std::string in = bytes;
    // One CP932 byte can become three in UTF-8 (half-width katakana), so four times the input is
    // always enough room.
    std::string out(in.size() * 4, '\0');
    char* src = in.data();
    size_t left = in.size();
    char* dst = out.data();
    size_t room = out.size();
    const size_t done = iconv(cd, &src, &left, &dst, &room);
    iconv_close(cd);
    if (done == static_cast<size_t>(-1)) {
        return "<not code page 932>";
    }
    out.resize(out.size() - room);
    return out;
}

TEST(VeskwmaReportTexts, EveryTextIsCodePage932OfItsUtf8FormEndingInALineFeed) {
    for (const veskwma::ReportText& text : veskwma::kReportTexts) {
        const std::string bytes = text.cp932;
        EXPECT_EQ(Cp932ToUtf8(bytes), text.utf8);
        ASSERT_FALSE(bytes.empty());
        EXPECT_EQ(bytes.back(), '\n') << text.utf8;
    }
}

}  // namespace
