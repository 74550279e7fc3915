#pragma once
// A fixed table of owned objects: a new object takes the first free slot,
// and creation fails when none is left.

#include <array>
#include <cstddef>
#include <memory>

namespace veskds {

template <class T, size_t kSlots>
class CSlotTable {
public:
    // Takes the object into the first free slot; null (and the object
    // destroyed) when the table is full.
    T* Add(std::unique_ptr<T> object) {
        for (std::unique_ptr<T>& slot : entries_) {
            if (slot == nullptr) {
                slot = std::move(object);
                return slot.get();
            }
        }
        return nullptr;
    }
    // The object behind a handle, null when the table does not hold it (a
    // handle is checked this way before it is used).
    T* Find(const void* object) const {
        if (object == nullptr) {
            return nullptr;
        }
        for (const std::unique_ptr<T>& slot : entries_) {
            if (slot.get() == object) {
                return slot.get();
            }
        }
        return nullptr;
    }
    // Destroys the object and frees its slot.
    void Remove(const void* object) {
        for (std::unique_ptr<T>& slot : entries_) {
            if (object != nullptr && slot.get() == object) {
                slot.reset();
            }
        }
    }
    // Visits the objects in slot order.
    template <class F>
    void ForEach(F&& visit) const {
        for (const std::unique_ptr<T>& slot : entries_) {
            if (slot != nullptr) {
                visit(*slot);
            }
        }
    }

private:
    std::array<std::unique_ptr<T>, kSlots> entries_;
};

}  // namespace veskds
