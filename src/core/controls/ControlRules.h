#pragma once
// Rules of a control's range that more than one routine applies, kept here once.

// How many words the amount bar offers for a word list of `distinctWords` words: one per
// distinct word, a hundred times as many while the override is on (the list then repeats).
constexpr int AmountMaximum(int distinctWords, bool overrideOn)
{
    return overrideOn ? 100 * distinctWords : distinctWords;
}
