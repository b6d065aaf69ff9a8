#include "NotepadStatistics.h"

#include "text/TokenCounter.h"
#include "text/WordBreaking.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

long long NotepadStatistics::largest() const { return *std::max_element(counters.begin(), counters.end()); }

NotepadStatistics AnalyzeNotePad(QStringView text, const std::function<void()>& pump)
{
    NotepadStatistics st;
    TokenCounter unique;
    WordBreaker breaker;
    QString tilde;
    const QChar* d = text.data();
    const qsizetype n = text.size();
    qsizetype lineStart = 0;
    long long sincePump = 0;
    while (lineStart < n) {
        qsizetype lineEnd = lineStart;
        while (lineEnd < n && d[lineEnd] != u'\n' && d[lineEnd] != u'\r')
            ++lineEnd;
        ++st.lines;
        // trimmed as a line is trimmed: blanks and control characters at both ends
        qsizetype a = lineStart;
        qsizetype b = lineEnd;
        while (a < b && d[a].unicode() <= u' ')
            ++a;
        while (b > a && d[b - 1].unicode() <= u' ')
            --b;
        qsizetype start = a;
        // One word as the analysis counts it: no longer than a word can be.
        auto count = [&](QStringView token) {
            const qsizetype len = token.size();
            if (len == 0 || len > kLongestWord)
                return;
            ++st.words;
            ++st.counters[static_cast<size_t>(std::min<qsizetype>(len, 25) - 1)];
            if (token.contains(u'~')) {
                tilde = token.toString();
                tilde.replace(u'~', u' ');
                token = tilde;
            }
            unique.add(token);
            if (pump && ++sincePump == 4096) {
                sincePump = 0;
                pump();
            }
        };
        // Words run between blanks (and the control characters no text holds); scripts
        // without blanks between words are split into their words, as the analysis does.
        for (qsizetype i = a; i <= b; ++i) {
            if (i < b && !IsWordBreakUnit(d[i].unicode()))
                continue;
            const QStringView token(d + start, i - start);
            if (HoldsUnspacedScript(token))
                breaker.split(token, count);
            else
                count(token);
            start = i + 1;
        }
        lineStart = lineEnd + 1;
        if (lineEnd + 1 < n && d[lineEnd] == u'\r' && d[lineEnd + 1] == u'\n')
            ++lineStart;
    }
    st.unique = static_cast<long long>(unique.groupCount());
    return st;
}

QImage WordLengthChart(const std::array<long long, 25>& counters, QSize size, double scale)
{
    QImage chart(size, QImage::Format_ARGB32);
    chart.fill(QColor(235, 235, 235));
    const long long largest = *std::max_element(counters.begin(), counters.end());
    QPainter p(&chart);
    // Guards the division below when there are no words.
    if (largest > 0) {
        p.setPen(QColor(192, 192, 192));
        for (int k = 1; k <= 25; ++k) {
            const double share = static_cast<double>(counters[static_cast<size_t>(k - 1)]) / static_cast<double>(largest);
            // The largest counter spans the full width; at width 100 a counter half as large gives
            // x = 50 and covers pixels 0 to 49.
            const int x = static_cast<int>(std::nearbyint(share * size.width()));
            const int y = static_cast<int>(std::nearbyint(size.height() - 2.0 * k * scale));
            if (x > 0) // the line ends before x, as a pen's line to x does
                p.drawLine(0, y, x - 1, y);
        }
    }
    p.setPen(Qt::white);
    p.setBrush(Qt::NoBrush);
    // An outlined rectangle reaches one pixel beyond its given size, hence the - 1. Drawn last,
    // the frame lies over the ends of the lines.
    p.drawRect(0, 0, size.width() - 1, size.height() - 1);
    return chart;
}
