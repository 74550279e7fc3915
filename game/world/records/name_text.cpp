/*
 * Copies texts into fixed name fields, builds placeholder texts and lends out short-lived name
 * buffers from a shared ring.
 */
#include "game/world/records/name_text.h"

#include <cstring>

#include "game/world/records/fixed_texts.h"
#include "platform/codepage950.h"

const char* CopyNameText(char* field, size_t size, const char* text) {
    // Clearing the whole field first supplies the closing NUL and leaves no remains of a longer
    // old name.
    std::memset(field, 0, size);
    if (text == nullptr) {
        return nullptr;
    }
    const size_t length = std::strlen(text);
    // A 6-byte field has room for 5 bytes, so three double-byte characters are cut to two, 4
    // bytes.
    const size_t kept = platform::CutAtByteLimit(std::string_view(text, length), size - 1).size();
    std::memcpy(field, text, kept);
    // Counts the full source length, not the part kept, so a reader of consecutive texts stays in
    // step.
    return text + length + 1;
}

namespace {

void FillWith(std::string& text, int count, const char* glyph) {
    text.clear();
    for (int i = 0; i < count; ++i) {
        text += glyph;
    }
}

}  // namespace

void FillTextWithDashes(std::string& text, int count) {
    FillWith(text, count, "-");
}

void FillTextWithFullWidthDashes(std::string& text, int count) {
    FillWith(text, count, FixedTextOf(FixedTextId::kFullWidthDash));
}

void FillTextWithAsterisks(std::string& text, int count) {
    FillWith(text, count, "*");
}

void FillTextWithFullWidthAsterisks(std::string& text, int count) {
    FillWith(text, count, FixedTextOf(FixedTextId::kFullWidthAsterisk));
}

namespace {
char g_nameBuffers[10][kTempNameBufferSize];
int g_nameBufferIndex = 0;
}  // namespace

char* GetTempNameBuffer() {
    g_nameBufferIndex = (g_nameBufferIndex + 1) % 10;
    char* buffer = g_nameBuffers[g_nameBufferIndex];
    buffer[0] = '\0';
    return buffer;
}
