#include "ui/text/layout_record.h"

#include <functional>

std::string_view LayoutItemText(const LayoutRecord& record, const LayoutItem* item) {
    if (record.texts == nullptr || record.items == nullptr || item == nullptr) {
        return {};
    }
    // Compared as addresses: an item of the chain lies outside the array.
    const std::less<const LayoutItem*> before;
    if (before(item, record.items) || !before(item, record.items + record.itemCount)) {
        return {};
    }
    const char* text = record.texts[item - record.items];
    return text != nullptr ? std::string_view(text) : std::string_view();
}
