#pragma once
// The rule the face and still caches share: eight entries, each a key (-1
// empty) and an age. A miss takes the first empty entry, else the oldest
// (the lowest index among equal ages); every use makes its entry the
// youngest and ages every other entry that holds another key by one,
// modulo 0x8000.

#include <array>
#include <cstdint>

class PictureCache {
public:
    static constexpr int kEntries = 8;

    void Clear() {
        for (Entry& e : entries_) {
            e = {-1, 0};
        }
    }
    // The entry that holds |key|, or -1.
    int Find(int key) const {
        for (int i = 0; i < kEntries; ++i) {
            if (entries_[static_cast<std::size_t>(i)].key == key) {
                return i;
            }
        }
        return -1;
    }
    // The entry a miss takes.
    int Choose() const {
        int chosen = 0;
        for (int i = 0; i < kEntries; ++i) {
            const Entry& e = entries_[static_cast<std::size_t>(i)];
            if (e.key == -1) {
                return i;
            }
            if (e.age > entries_[static_cast<std::size_t>(chosen)].age) {
                chosen = i;
            }
        }
        return chosen;
    }
    void Touch(int index, int key) {
        for (int i = 0; i < kEntries; ++i) {
            Entry& e = entries_[static_cast<std::size_t>(i)];
            if (i == index) {
                e = {key, 0};
            } else if (e.key != -1 && e.key != key) {
                e.age = (e.age + 1) % 0x8000;
            }
        }
    }
    int Key(int index) const { return entries_[static_cast<std::size_t>(index)].key; }
    int Age(int index) const { return entries_[static_cast<std::size_t>(index)].age; }

private:
    struct Entry {
        std::int32_t key = -1;
        std::int32_t age = 0;
    };
    std::array<Entry, kEntries> entries_{};
};
