#pragma once
// The growth and removal rules of the play state's lists. A full list grows to
// capacity + capacity / 2 + 8, so appends stay cheap and a steady frame allocates
// nothing; removal moves the last element into the freed slot, so order is not kept.
// A failed growth throws std::bad_alloc, which step_play reports as OutOfMemory.

#include <cstddef>
#include <vector>

template <typename T>
void append(std::vector<T>& list, const T& item) {
    if (list.size() == list.capacity()) {
        size_t capacity = list.capacity();
        while (capacity <= list.size())
            capacity += capacity / 2 + 8;
        list.reserve(capacity);
    }
    list.push_back(item);
}

template <typename T>
void swap_remove(std::vector<T>& list, size_t index) {
    if (index + 1 != list.size()) list[index] = list.back();
    list.pop_back();
}
