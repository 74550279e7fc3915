/*
 * Converts text between code page 950 and UTF-8 with iconv, and compares and cuts code page 950
 * bytes without converting them. Both public conversions go through one routine that opens a
 * converter, feeds it until the input is used up or refused, and closes it again. No state is kept
 * between calls.
 */
#include "platform/codepage950.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>

#include "platform/error_out.h"

namespace platform {
namespace {

// glibc knows code page 950 as "CP950"; plain Big5 is the fallback for a C
// library without it.
iconv_t Open(bool toUtf8) {
    for (const char* name : {"CP950", "BIG5"}) {
        iconv_t cd = toUtf8 ? iconv_open("UTF-8", name) : iconv_open(name, "UTF-8");
        if (cd != reinterpret_cast<iconv_t>(-1)) {
            return cd;
        }
    }
    return reinterpret_cast<iconv_t>(-1);
}

std::optional<std::string> Convert(std::string_view text, bool toUtf8, std::string* error) {
    iconv_t cd = Open(toUtf8);
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        SetError(error, "no code page 950 converter in the C library");
        return std::nullopt;
    }
    std::string out;
    // Output goes through a buffer that is emptied whenever it fills up.
    std::string buffer(text.size() * 2 + 16, '\0');
    char* in = const_cast<char*>(text.data());
    size_t inLeft = text.size();
    bool ok = true;
    int reason = 0;
    // Empty text skips the loop and converts to an empty string, not to nullopt.
    while (inLeft > 0) {
        char* outPtr = buffer.data();
        size_t outLeft = buffer.size();
        size_t result = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        out.append(buffer.data(), buffer.size() - outLeft);
        if (result == static_cast<size_t>(-1)) {
            // A full buffer is no failure: iconv has already moved `in` and `inLeft` past what it
            // converted, so the next round resumes there with the buffer empty again.
            if (errno == E2BIG) {
                continue;
            }
            ok = false;
            // Saved now because iconv_close may change errno before the message is chosen.
            reason = errno;
            break;
        }
    }
    // iconv stops at the start of the character it refuses: with 5 bytes of text and 2 left, the
    // message names byte 3.
    size_t offset = text.size() - inLeft;
    iconv_close(cd);
    if (!ok) {
        const char* what =
            reason == EINVAL ? "an incomplete character" : "an invalid byte sequence";
        SetError(error, std::string(what) + (toUtf8 ? " in code page 950 text" : " in UTF-8 text") +
                            " at byte " + std::to_string(offset));
        return std::nullopt;
    }
    return out;
}

}  // namespace

std::optional<std::string> Cp950ToUtf8(std::string_view text, std::string* error) {
    return Convert(text, true, error);
}

std::optional<std::string> Utf8ToCp950(std::string_view text, std::string* error) {
    return Convert(text, false, error);
}

int CompareBig5(std::string_view a, std::string_view b) {
    size_t n = a.size() < b.size() ? a.size() : b.size();
    // An empty view may have a null data pointer, which memcmp must not be given.
    if (n > 0) {
        int order = std::memcmp(a.data(), b.data(), n);
        if (order != 0) {
            return order;
        }
    }
    if (a.size() == b.size()) {
        return 0;
    }
    return a.size() < b.size() ? -1 : 1;
}

std::string_view CutAtByteLimit(std::string_view text, size_t limit) {
    size_t end = 0;
    while (end < text.size()) {
        size_t width = IsLeadByte(text[end]) ? 2 : 1;
        // For the bytes 41 A4 40 and a limit of 2, `end` reaches 1, the pair would need 3, and
        // only 41 is kept.
        if (end + width > text.size() || end + width > limit) {
            break;
        }
        end += width;
    }
    return text.substr(0, end);
}

}  // namespace platform
