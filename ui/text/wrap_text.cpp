/*
 * Lays the text out into a second string, which then replaces the caller's.
 */
#include "ui/text/wrap_text.h"

#include "framework/cell_layout.h"

void WrapTextInPlace(std::string* text, int width, bool carriageReturn, bool lineMark) {
    std::string wrapped;
    LayoutText(*text, &wrapped, nullptr, width, carriageReturn, lineMark);
    *text = std::move(wrapped);
}
