/*
 * Changes letter case in a copy of the editor text, either at word starts or throughout.
 * CapitaliseWords finds the positions line by line and UpperAt changes one character in place
 * without altering the text's length, so the indices of the running scan stay valid.
 */
#include "NotepadCase.h"

#include "text/TextHelpers.h"

namespace {

// Upper case of the character at i (a surrogate pair as one character).
void UpperAt(QString& text, qsizetype i)
{
    QChar* d = text.data();
    if (d[i].isHighSurrogate() && i + 1 < text.size() && d[i + 1].isLowSurrogate()) {
        const char32_t upper = QChar::toUpper(QChar::surrogateToUcs4(d[i], d[i + 1]));
        // An upper case that no longer needed two units would shorten the text, so it is not
        // written.
        if (QChar::requiresSurrogates(upper)) {
            d[i] = QChar(QChar::highSurrogate(upper));
            d[i + 1] = QChar(QChar::lowSurrogate(upper));
        }
        return;
    }
    d[i] = d[i].toUpper();
}

bool IsLineBreak(QChar c) { return c == u'\n' || c == u'\r'; }

} // namespace

QString CapitaliseWords(QString text)
{
    const qsizetype n = text.size();
    qsizetype lineStart = 0;
    while (lineStart < n) {
        qsizetype lineEnd = lineStart;
        while (lineEnd < n && !IsLineBreak(text[lineEnd]))
            ++lineEnd;
        if (lineEnd > lineStart && text[lineStart] != u' ')
            UpperAt(text, lineStart);
        // Of a run of blanks only the last one counts, and i + 1 stays inside the line: " ab cd"
        // becomes " ab Cd".
        for (qsizetype i = lineStart + 1; i + 1 < lineEnd; ++i)
            if (text[i] == u' ' && text[i + 1] != u' ')
                UpperAt(text, i + 1);
        // With CR LF the LF is met as an empty line, which changes nothing.
        lineStart = lineEnd + 1;
    }
    return text;
}

QString UppercaseWords(QString text) { return AsciiUpper(std::move(text)); }
QString LowercaseWords(QString text) { return AsciiLower(std::move(text)); }
