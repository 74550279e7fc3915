/*
 * Keeps one fixed text block per registered item in a static array; reads and writes pass the same
 * range test, so a number outside it reads as empty text and a write to it is dropped.
 */
#include "game/world/records/registered_item_texts.h"

#include <cstring>

#include "game/world/records/name_text.h"

namespace {

char g_registeredItemTexts[kRegisteredItemCount][kRegisteredItemTextSize];

bool IsRegisteredItem(int item) {
    return item >= kFirstRegisteredItem && item < kFirstRegisteredItem + kRegisteredItemCount;
}

}  // namespace

const char* GetRegisteredItemText(int item) {
    return IsRegisteredItem(item) ? g_registeredItemTexts[item - kFirstRegisteredItem] : "";
}

void SetRegisteredItemText(int item, const char* text) {
    if (IsRegisteredItem(item)) {
        CopyNameText(g_registeredItemTexts[item - kFirstRegisteredItem], kRegisteredItemTextSize,
                     text);
    }
}

void ClearRegisteredItemTexts() {
    std::memset(g_registeredItemTexts, 0, sizeof g_registeredItemTexts);
}
