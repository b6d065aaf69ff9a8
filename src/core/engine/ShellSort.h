#pragma once
// The Shell sort of the original, kept where the order of equal keys matters: gaps
// 1, 4, 13, 40, ... (h = 3h + 1) from the largest not above the length down to 1, each gap an
// insertion pass that moves an element only past strictly greater keys.

#include <cstddef>
#include <utility>
#include <vector>

template <typename T, typename Key>
void ShellSortAscending(std::vector<T>& items, Key key)
{
    const size_t n = items.size();
    size_t h = 1;
    while (3 * h + 1 <= n)
        h = 3 * h + 1;
    for (; h >= 1; h /= 3) {
        for (size_t i = h; i < n; ++i) {
            T v = std::move(items[i]);
            size_t j = i;
            while (j >= h && key(items[j - h]) > key(v)) {
                items[j] = std::move(items[j - h]);
                j -= h;
            }
            items[j] = std::move(v);
        }
        if (h == 1)
            break;
    }
}
