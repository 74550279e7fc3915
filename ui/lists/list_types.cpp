/*
 * Presents an optional leading entry and a borrowed span as one numbered sequence, for columns and
 * for pages alike. The lookups give the leading entry position 0 and shift the rest by one, in
 * line with Count. GetName and GetPage both go through Page, so they share its range check.
 */
#include "ui/lists/list_types.h"

void ListColumnSet::Init(std::span<const uint8_t> codes, int fixedFirst) {
    codes_ = codes;
    fixedFirst_ = fixedFirst;
}

int ListColumnSet::Count() const {
    const int count = static_cast<int>(codes_.size());
    return fixedFirst_ != kNoFixedColumn ? count + 1 : count;
}

int ListColumnSet::GetCode(int position) const {
    if (fixedFirst_ != kNoFixedColumn) {
        if (position == 0) {
            return fixedFirst_;
        }
        // With a fixed column and two codes, position 2 becomes index 1, the last code, and
        // position 3 becomes 2 and answers -1.
        --position;
    }
    if (position < 0 || position >= static_cast<int>(codes_.size())) {
        return -1;
    }
    return codes_[static_cast<size_t>(position)];
}

void ListPageSet::Init(std::span<const ListColumnPage> table, const ListColumnPage* extra) {
    table_ = table;
    extra_ = extra;
}

int ListPageSet::Count() const {
    const int count = static_cast<int>(table_.size());
    return extra_ != nullptr ? count + 1 : count;
}

const ListColumnPage* ListPageSet::Page(int page) const {
    if (extra_ != nullptr) {
        if (page == 0) {
            return extra_;
        }
        // A negative page only moves further below zero here, so the check that follows still
        // refuses it.
        --page;
    }
    if (page < 0 || page >= static_cast<int>(table_.size())) {
        return nullptr;
    }
    return &table_[static_cast<size_t>(page)];
}

const char* ListPageSet::GetName(int page) const {
    const ListColumnPage* p = Page(page);
    return p != nullptr ? p->name : nullptr;
}

std::span<const uint8_t> ListPageSet::GetPage(int page) const {
    const ListColumnPage* p = Page(page);
    return p != nullptr ? p->codes : std::span<const uint8_t>{};
}
