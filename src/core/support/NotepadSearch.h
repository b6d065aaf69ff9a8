#pragma once
// Find and replace in the text editor: plain searches with the match-case and whole-word
// options, the position the next search starts from, and replace-all.

#include <QString>
#include <QStringView>
#include <optional>

struct FindOptions {
    bool matchCase = false;
    bool wholeWord = false; // no letter, digit or '_' right before or after the match
};

// The first match of `what` at or after `from`, or -1. An empty `what` finds nothing.
qsizetype FindInText(QStringView text, QStringView what, qsizetype from, FindOptions options);

struct TextSpan {
    qsizetype start = 0;
    qsizetype length = 0;
    qsizetype end() const { return start + length; }
};

struct ReplaceAllResult {
    QString text;      // the whole text after the replacements
    int count = 0;
    TextSpan last;     // the last replacement, in the new text
};
// Replaces every match from `from` on, each search going on after the text just put in (so a
// replacement that holds the search text is not searched again).
ReplaceAllResult ReplaceAllFrom(QStringView text, QStringView what, QStringView with, qsizetype from, FindOptions options);

// Where the next search starts. The find dialog does not go round: a miss leaves everything
// as it was. The replace dialog's find starts again at the top after a miss.
class NotepadSearch {
public:
    // Prepares for a new text: the next search starts at the top.
    void reset();
    // The find dialog's "find next"; `selection` is the editor's selection (length 0: none).
    std::optional<TextSpan> FindNextString(QStringView text, TextSpan selection, QStringView what, FindOptions options);
    // The replace dialog's "find next": a hit allows "Replace"; a miss sends the next search to
    // the top, even while the last match is still selected.
    std::optional<TextSpan> FindReplaceNextString(QStringView text, TextSpan selection, QStringView what, FindOptions options);
    // "Replace": true once per hit of the replace dialog's find.
    bool takeReplacePending();

    qsizetype SearchPosition = 0;
    bool ReplacePending = false;

private:
    std::optional<TextSpan> search(QStringView text, TextSpan selection, QStringView what, FindOptions options);
    bool restartAtTop_ = false;
};
