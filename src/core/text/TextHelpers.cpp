/*
 * Changes ASCII case, reads integers, splits text into lines and reports the progress of long
 * loops. The by-value case functions run the in-place ones on their own copy. ProgressOf wraps a
 * session's status bar and event loop in callbacks, which EventPump and ProgressTicker then call
 * at a reduced rate.
 */
#include "TextHelpers.h"

#include "session/Session.h"

void AsciiUpperInPlace(QString& s)
{
    for (QChar& c : s) {
        const char16_t u = c.unicode();
        if (u >= u'a' && u <= u'z')
            c = QChar(static_cast<char16_t>(u - 32));
    }
}

void AsciiLowerInPlace(QString& s)
{
    for (QChar& c : s) {
        const char16_t u = c.unicode();
        if (u >= u'A' && u <= u'Z')
            c = QChar(static_cast<char16_t>(u + 32));
    }
}

QString AsciiUpper(QString s) { AsciiUpperInPlace(s); return s; }
QString AsciiLower(QString s) { AsciiLowerInPlace(s); return s; }

std::optional<int> ParseInteger(QStringView text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text[i] == u' ')
        ++i;
    bool negative = false;
    if (i < n && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    // Empty text, blanks alone and a lone sign end here.
    if (i >= n)
        return std::nullopt;
    long long v = 0;
    for (; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        v = v * 10 + (c - u'0');
        // Checked after each digit, so v cannot overflow however long the text is. 2147483648
        // passes because with a minus it is the smallest int; without one the range check below
        // rejects it.
        if (v > 2147483648LL)
            return std::nullopt;
    }
    if (negative)
        v = -v;
    if (v > 2147483647LL || v < -2147483648LL)
        return std::nullopt;
    return static_cast<int>(v);
}

int IntegerOr(QStringView text, int fallback) { return ParseInteger(text).value_or(fallback); }

QStringList SplitTextLines(const QString& text)
{
    QStringList lines;
    const qsizetype n = text.size();
    const QChar* d = text.constData();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = d[i].unicode();
        if (c == u'\n' || c == u'\r') {
            lines.append(text.mid(start, i - start));
            // CR LF counts as one break: "a\r\nb" gives two lines, not three.
            if (c == u'\r' && i + 1 < n && d[i + 1] == u'\n')
                ++i;
            start = i + 1;
        }
    }
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

TextProgress ProgressOf(Session& s)
{
    // The callbacks hold the session by reference, so it must outlive the returned object and its
    // copies.
    return TextProgress{[&s](int percent) { s.setProgressStatus(percent); }, [&s](const QString& text) { s.setStatus(text); },
                        [&s] { s.host.processEvents(); }};
}

void EventPump::tick()
{
    if (++count_ >= every_) {
        count_ = 0;
        progress_.letEventsRun();
    }
}

void ProgressTicker::show(long long item, long long total)
{
    // With a total of 25, item 20 gives 80 and item 25 shows nothing.
    if (total <= 0 || item % 10 != 0)
        return;
    const int percent = RoundHalfEven(static_cast<double>(item) / static_cast<double>(total) * 100.0);
    // last_ starts at -1, so a first figure of 0 is still shown.
    if (percent == last_)
        return;
    last_ = percent;
    if (progress_.percent)
        progress_.percent(percent);
}
