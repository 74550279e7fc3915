#pragma once
// Drawables over pictures of the picture bank for dialogs: one that draws
// the bank's own pixels, and one over a copy that lives on after the bank
// slot changes (the cache slots are reused).

#include <cstdint>
#include <memory>

#include "framework/dib.h"

// A drawable that shows the bank picture of the slot; null when the slot
// holds no picture.
std::unique_ptr<CDIB> CreateBankSprite(int slot);
// Makes |into| show a new memory DIB that copies the slot's picture; false
// (nothing changed) when the slot holds no picture.
bool CopyBankPictureInto(int slot, CDIB& into);
std::unique_ptr<CDIB> CreateBankPictureCopy(int slot);
