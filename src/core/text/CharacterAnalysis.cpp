/*
 * Counts the characters of the loaded text to list those in use, and on transfer copies that list
 * into the exclusion field.
 */
#include "CharacterAnalysis.h"

#include "session/Session.h"
#include "text/TextHelpers.h"
#include "text/TextSources.h"
#include "text/WordAnalysis.h"

#include <vector>

QString AnalyseCharacters(const QStringList& lines, const TextProgress& progress)
{
    // One counter for each UTF-16 code unit, so no index can fall outside. A character beyond
    // U+FFFF is counted as its two surrogates.
    std::vector<unsigned> counts(65536, 0);
    EventPump pump(progress, 256);
    for (const QString& line : lines) {
        qsizetype begin = 0;
        qsizetype end = line.size();
        // Codes up to 32 are trimmed at the ends only: " a b " still counts the inner space and
        // gives " ab".
        while (begin < end && line[begin].unicode() <= 32)
            ++begin;
        while (end > begin && line[end - 1].unicode() <= 32)
            --end;
        for (qsizetype i = begin; i < end; ++i)
            ++counts[line[i].unicode()];
        pump.tick();
    }
    QString used;
    for (int c = 1; c < 65536; ++c)
        if (counts[static_cast<size_t>(c)] > 0 && c != 10)
            used += QChar(static_cast<char16_t>(c));
    return used;
}

void EachBtnClick(Session& s, bool transfer)
{
    if (transfer) {
        s.form.setText(Ctl::Except5, s.form.text(Ctl::UsedChars));
        EditExclusionsCharacters(s.gen);
        return;
    }
    OpenTextSource(s, s.text.TextFileName);
    s.form.setText(Ctl::UsedChars, QString()); // (empty while the count runs)
    s.form.setText(Ctl::UsedChars, AnalyseCharacters(s.text.TextLines, ProgressOf(s)));
}
