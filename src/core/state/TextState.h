#pragma once
// The text source and its word statistics: lines as loaded and as worked on, the ranked list
// and the recent files.

#include "state/NotepadState.h"
#include "state/ReadLimits.h"
#include "state/TextFileForm.h"

#include <QString>
#include <QByteArray>
#include <QStringList>
#include <vector>

// One entry of the ranked list: a frequency and a word. The list is kept in the order of the
// texts "%8.8d %s" (frequency, then word), lowest first; a run reads it from the end.
struct RankedEntry {
    int frequency = 0;
    QString word;
    QString text() const; // "%8.8d %s"
};

// The last analysis a run's start made, kept so that the next start with the same working text
// and the same settings takes its list instead of counting the words again. `key` names the
// text (a hash of the working lines as that analysis left them, and their number) and every
// setting the analysis reads; empty while nothing is kept.
struct AnalysisMemo {
    QByteArray key;
    std::vector<RankedEntry> list;
    int wordCut = 1;
    int unique = 0;
    QString longestWord;
    QStringList logLines;
    int reused = 0; // starts that took the kept list (the tests and the log read it)
};

struct TextState {
    QStringList TextLines;
    QStringList SourceLines;
    // The text as the user's file holds it (or as the text editor last sent it): the lines
    // before any cleaning of the working copy, and the form of the file. The text editor
    // shows and saves these; the working lines above are never written over a file.
    QStringList FileLines;
    TextFileForm FileForm;
    int LineCount = 0;
    QString TextFileName;
    // The name of the code page the text source was read in (the text editor saves in it).
    QString TextEncodingName = QStringLiteral("65001 (UTF-8)");
    QString ExclusionFileName;
    QStringList ExclusionWords;
    QStringList RecentTextFiles;       // 0-based here; entry 1 of the menus is index 0
    QStringList RecentExclusionFiles;
    int RecentTextIndex = 1;           // 1-based: the entry chosen last
    int RecentExclusionIndex = 255;    // 1-based; 255 while no exclusion list is known
    int RecentFilesMax = 8;
    // The file name the open dialog proposes (the entry chosen last).
    QString OpenDialogFileName;
    // A file the program has just written itself (the supersize result): it opens without the
    // question about large files, which proposes the supersize feature.
    QString OwnResultFile;

    // Bounds for outside input: the web request and the workbooks.
    WebFetchLimits WebLimits;
    SheetLimits SpreadsheetLimits;

    std::vector<RankedEntry> RankedList; // ascending
    AnalysisMemo LastAnalysis;
    std::vector<bool> FreqSortAscending = std::vector<bool>(4, false); // per column of FreqGrid

    // The text editor window.
    NotepadState Notepad;
};
