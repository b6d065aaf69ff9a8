#pragma once
// A Host for the command-line tool and the tests: answers come from a script, and everything
// a user would have seen is recorded in a transcript.

#include "Host.h"

#include <QStringList>
#include <vector>
#include <deque>
#include <functional>

class ScriptedHost : public Host {
public:
    void showMessage(MessageKind kind, const QString& text) override;
    bool askYesNo(const QString& text) override;
    QString chooseOpenFile(const FileDialogRequest& request) override;
    QString chooseSaveFile(const FileDialogRequest& request, int* filterIndex) override;
    // Answered from `files` like the file dialogs.
    QString chooseFolder(const FileDialogRequest& request) override;
    std::optional<QColor> chooseColour(const QColor& initial) override;
    std::optional<QString> askText(const QString& caption, const QString& prompt, const QString& text) override;
    void showProgress(const ProgressState& state) override;
    void hideProgress() override;
    void logLine(const QString& line) override;
    void processEvents() override;
    // Counts the time asked for and returns at once (frames are not paced headless).
    void waitFor(int milliseconds) override { waitedMs += milliseconds; }
    bool openWithDesktop(const QString& pathOrUrl) override;

    // Script: answers used in order; when they run out, questions get `defaultAnswer`.
    std::deque<bool> answers;
    bool defaultAnswer = true;
    std::deque<QString> files;
    std::deque<int> filterIndexes;
    std::vector<FileDialogRequest> requests; // every file dialog asked for, in order
    std::vector<int> offeredFilters;         // the filter each save dialog was opened with
    std::deque<std::optional<QColor>> colours; // empty: the dialog is cancelled
    std::deque<std::optional<QString>> texts;  // empty: the input box is cancelled
    // Called from processEvents (a test presses Cancel here, for example).
    std::function<void()> onProcessEvents;
    // Called for each message as it is shown (the CLI prints it at once).
    std::function<void(MessageKind, const QString&)> onMessage;

    // Transcript
    QStringList messages;   // texts of message boxes, in order
    QStringList questions;  // texts of questions, in order
    QStringList logLines;
    ProgressState progress;
    int progressShows = 0;
    long long eventsProcessed = 0;
    long long waitedMs = 0;
    QStringList opened;       // what was handed to the desktop
    bool openResult = true;
};
