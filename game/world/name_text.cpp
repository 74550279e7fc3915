/*
 * Copies names into fixed-size fields without cutting a two-byte character in half, builds filler
 * texts from a repeated glyph, and lends out scratch name buffers in rotation.
 */
#include "game/world/name_text.h"

#include <cstring>

#include "game/world/fixed_texts.h"

// Needs a size of at least 1. Returns the position just past the source's terminator, even when
// the copy was cut short, or null for a null source.
const char* CopyNameText(char* field, size_t size, const char* text) {
    std::memset(field, 0, size);
    if (text == nullptr) {
        return nullptr;
    }
    const size_t length = std::strlen(text);
    const size_t room = size - 1;
    size_t kept = 0;
    // With size 6 there is room for 5 bytes: of three two-byte characters two are kept, as the
    // third would need 6.
    while (kept < length) {
        const size_t step =
            (IsBig5LeadByte(static_cast<unsigned char>(text[kept])) && kept + 1 < length) ? 2 : 1;
        if (kept + step > room) {
            break;
        }
        kept += step;
    }
    // A lone lead byte at the very end of the source is not kept either.
    if (kept > 0 && kept == length && IsBig5LeadByte(static_cast<unsigned char>(text[kept - 1]))) {
        // A trail byte can have a lead byte's value, so only a walk from the start tells them
        // apart. For a letter and a lone lead byte, i stops at 1, the last index, and kept drops
        // to 1.
        size_t i = 0;
        while (i + 1 < kept) {
            i += IsBig5LeadByte(static_cast<unsigned char>(text[i])) ? 2 : 1;
        }
        if (i == kept - 1) {
            --kept;
        }
    }
    std::memcpy(field, text, kept);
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

// The tenth call after this one hands out the same buffer again, so a caller that needs the text
// longer must copy it.
char* GetTempNameBuffer() {
    g_nameBufferIndex = (g_nameBufferIndex + 1) % 10;
    char* buffer = g_nameBuffers[g_nameBufferIndex];
    buffer[0] = '\0';
    return buffer;
}
