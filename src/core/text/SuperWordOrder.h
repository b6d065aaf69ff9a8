#pragma once
// The order of the lines of a frequency file: the words under the case-insensitive, locale-aware
// text order of the ranked list (English, punctuation ignored), and words that this order
// finds equal by their characters' code points. The words are UTF-8 and are never converted
// whole: a long word is compared piece by piece instead of through a sort key.

#include "text/SuperWordTable.h"

#include <atomic>
#include <cstdint>
#include <vector>

// The indexes of `words` in that order; empty when `stop` was set on the way.
std::vector<std::uint32_t> SuperWordOrder(const std::vector<SuperWordTable::Word>& words,
                                          const std::atomic<bool>* stop = nullptr);
