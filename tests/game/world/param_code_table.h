#pragma once
// Helpers of the records' parameter-code tables: one expected value and
// text per code, checked through the record's GetParam and GetParamText.

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace records_test {

struct CodeCase {
    int code;
    int value;
    std::string text;  // code page 950
};

inline std::string Number(int v) {
    return std::to_string(v);
}

// A text in an escape colour, as the records colour names.
inline std::string Coloured(const char* colour, const std::string& text) {
    return std::string("\x1b") + colour + text + "\x1b[b";
}

// Each case's value and text; the text buffer starts stale, so a code that
// writes nothing fails.
template <class Record>
void ExpectCodes(const Record& record, const std::vector<CodeCase>& cases) {
    for (const CodeCase& c : cases) {
        std::string text = "stale";
        EXPECT_EQ(record.GetParam(c.code), c.value) << "code " << c.code;
        record.GetParamText(text, c.code);
        EXPECT_EQ(text, c.text) << "code " << c.code;
    }
}

}  // namespace records_test
