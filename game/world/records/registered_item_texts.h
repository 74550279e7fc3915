#pragma once
// The text store of the registered items 100..119: one 88-byte text block
// per item, kept beside the item table. The world reset empties it.

#include <cstddef>

inline constexpr int kFirstRegisteredItem = 100;
inline constexpr int kRegisteredItemCount = 20;
inline constexpr size_t kRegisteredItemTextSize = 88;

// The text block of items 100..119; the empty text for other numbers.
const char* GetRegisteredItemText(int item);
// For 100..119: the block becomes the text, cut to the block with its
// terminator and never ending on a lone lead byte.
void SetRegisteredItemText(int item, const char* text);
void ClearRegisteredItemTexts();
