/*
 * Finds and replaces text by plain indexOf scans, with whole-word matching as a check on the
 * characters around each candidate. FindInText is a stateless single search; ReplaceAllFrom runs
 * its own loop because it builds the new text while scanning the old one. NotepadSearch adds the
 * state between dialog calls: both of its find methods go through search(), so they share the
 * start position and the restart flag.
 */
#include "NotepadSearch.h"

#include <algorithm>

namespace {

bool IsWordCharacter(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

// The caller passes the character on the left because replace-all may have changed it already; the
// one on the right is still read from the text.
bool WholeWordAt(QStringView text, qsizetype at, qsizetype length, QChar before)
{
    if (at > 0 && IsWordCharacter(before))
        return false;
    return at + length >= text.size() || !IsWordCharacter(text[at + length]);
}

} // namespace

qsizetype FindInText(QStringView text, QStringView what, qsizetype from, FindOptions options)
{
    if (what.isEmpty() || what.size() > text.size())
        return -1;
    const Qt::CaseSensitivity cs = options.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    qsizetype at = std::clamp<qsizetype>(from, 0, text.size());
    for (;;) {
        at = text.indexOf(what, at, cs);
        if (at < 0)
            return -1;
        if (!options.wholeWord || WholeWordAt(text, at, what.size(), at > 0 ? text[at - 1] : QChar()))
            return at;
        // A rejected candidate moves the scan by one character, not by its length, so an
        // overlapping match is not skipped.
        ++at;
    }
}

ReplaceAllResult ReplaceAllFrom(QStringView text, QStringView what, QStringView with, qsizetype from, FindOptions options)
{
    ReplaceAllResult r;
    from = std::clamp<qsizetype>(from, 0, text.size());
    if (what.isEmpty()) {
        r.text = text.toString();
        return r;
    }
    const Qt::CaseSensitivity cs = options.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    r.text.reserve(text.size());
    r.text.append(text.first(from));
    qsizetype copied = from;
    qsizetype at = from;
    for (;;) {
        at = text.indexOf(what, at, cs);
        if (at < 0)
            break;
        // Example: replacing "-a" by "-" in "-a-a" as whole words. The second match follows the
        // first directly, so its left neighbour is the new "-" and it is replaced too; the old
        // neighbour "a" would have ruled it out.
        if (options.wholeWord) {
            // the character before a match is the one the text holds by now: the end of a
            // replacement just put in when the match follows it directly
            const bool leftOk = at == copied ? (r.text.isEmpty() || !IsWordCharacter(r.text.back()))
                                             : !IsWordCharacter(text[at - 1]);
            if (!leftOk || !WholeWordAt(text, at, what.size(), QChar())) {
                ++at;
                continue;
            }
        }
        r.text.append(text.sliced(copied, at - copied));
        // Taken between the two appends, when the size of the new text is where the replacement
        // starts: "a" to "bb" in "xaya" gives start 4, length 2.
        r.last = {r.text.size(), with.size()};
        r.text.append(with);
        ++r.count;
        at += what.size();
        copied = at;
    }
    r.text.append(text.sliced(copied));
    return r;
}

void NotepadSearch::reset()
{
    SearchPosition = 0;
    ReplacePending = false;
    restartAtTop_ = false;
}

std::optional<TextSpan> NotepadSearch::search(QStringView text, TextSpan selection, QStringView what, FindOptions options)
{
    // After a miss in the replace dialog the old match may still be selected, and its end would
    // override the start at the top, so the selection is ignored for one search.
    if (restartAtTop_)
        restartAtTop_ = false;
    else if (selection.length > 0)
        SearchPosition = selection.end();
    const qsizetype at = FindInText(text, what, SearchPosition, options);
    if (at < 0)
        return std::nullopt;
    // A hit leaves SearchPosition alone; the next search gets past this match through the
    // selection the caller passes in.
    return TextSpan{at, what.size()};
}

std::optional<TextSpan> NotepadSearch::FindNextString(QStringView text, TextSpan selection, QStringView what, FindOptions options)
{
    return search(text, selection, what, options);
}

std::optional<TextSpan> NotepadSearch::FindReplaceNextString(QStringView text, TextSpan selection, QStringView what, FindOptions options)
{
    const std::optional<TextSpan> hit = search(text, selection, what, options);
    if (hit) {
        ReplacePending = true;
    } else {
        SearchPosition = 0;
        restartAtTop_ = true;
    }
    return hit;
}

bool NotepadSearch::takeReplacePending()
{
    const bool pending = ReplacePending;
    ReplacePending = false;
    return pending;
}
