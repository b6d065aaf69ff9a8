#pragma once
// The statistics panel of the text editor: lines, words, unique words and the counters of
// word lengths, and the small chart drawn from them.

#include <QImage>
#include <QStringView>
#include <array>
#include <functional>

struct NotepadStatistics {
    long long lines = 0;
    long long words = 0;
    long long unique = 0;
    // counters[k - 1]: words of exactly k characters (k = 1..24); counters[24]: 25 or more
    std::array<long long, 25> counters{};
    long long largest() const;
};

// Counts the words of a text (lines split at CR LF, LF or CR). Each line is trimmed of blanks
// and control characters at both ends and split at blanks; every non-empty token is a word
// ('~' in it reads as a blank), and words equal but for the case of their ASCII letters are
// one unique word. `pump`, when given, runs every few thousand words (the window stays alive).
NotepadStatistics AnalyzeNotePad(QStringView text, const std::function<void()>& pump = {});

// The chart: light grey, one silver line per counter k = 1..25 at y = height - 2 k scale,
// as long as the counter's share of the largest, and a white frame. All counters 0: no lines.
QImage WordLengthChart(const std::array<long long, 25>& counters, QSize size, double scale);
