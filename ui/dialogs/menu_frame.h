#pragma once
// The frame behind a pop-up menu, built at any size from nine bank pictures
// numbered from a base: base + 4 the middle, base + 1 and base + 7 the top
// and bottom edges, base + 3 and base + 5 the left and right edges, and the
// corners base, base + 2, base + 6 and base + 8.

#include <cstdint>

#include "framework/mem_dib.h"

// A new 8-bit width x height bitmap (one reference held) with the palette
// of the bottom-right corner: the middle tiled over it all, the edges
// tiled along their sides (each last tile cut to what remains), then the
// corners drawn with index 0 clear. Null for a size of 0 or less.
CMemDIB* BuildMenuFrame(int width, int height, std::int32_t base);
