#pragma once
// WrapTextInPlace: the fixed-cell wrapper of typed text applied to a
// string in place: lines longer than |width| bytes are broken (CR LF with
// |carriageReturn|, else LF alone) and, with |lineMark|, each line break
// already in the text is shown with the return mark in front of it.

#include <string>

void WrapTextInPlace(std::string* text, int width, bool carriageReturn, bool lineMark);
