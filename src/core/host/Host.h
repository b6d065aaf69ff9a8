#pragma once
// What the core asks of a front end. The core never opens a window itself: messages,
// questions, file choices, the progress panel and event processing go through a Host.

#include <QColor>
#include <QString>
#include <optional>
#include <QStringList>

enum class MessageKind { Warning, Information, Error };

struct FileDialogRequest {
    QString title;
    QString folder;       // start folder
    QString fileName;     // proposed name
    QStringList filters;  // "Text files (*.txt)"...
};

struct ProgressState {
    bool visible = false;
    QString caption;
    QString label;
    int maximum = 100;
    int value = 0;
    // ElapsedTicks when the work this progress measures began, for the estimate of the time
    // left; -1 for a run, whose estimate counts from the start of its placement.
    qint64 since = -1;
};

class Host {
public:
    virtual ~Host() = default;

    // A message box with one OK button; `text` is already composed from language texts.
    virtual void showMessage(MessageKind kind, const QString& text) = 0;
    // A question with Yes and No; true means Yes.
    virtual bool askYesNo(const QString& text) = 0;
    // Empty result: the user cancelled.
    virtual QString chooseOpenFile(const FileDialogRequest& request) = 0;
    virtual QString chooseSaveFile(const FileDialogRequest& request, int* filterIndex) = 0;
    // A folder chooser starting at `request.folder`; empty: cancelled.
    virtual QString chooseFolder(const FileDialogRequest& request) { (void)request; return {}; }

    // The colour dialog; nullopt: cancelled.
    virtual std::optional<QColor> chooseColour(const QColor& initial) = 0;
    // An input box; nullopt: cancelled.
    virtual std::optional<QString> askText(const QString& caption, const QString& prompt, const QString& text) = 0;

    // The progress panel of the popup window.
    virtual void showProgress(const ProgressState& state) = 0;
    virtual void hideProgress() = 0;

    // A new line in the activity log (already time-stamped).
    virtual void logLine(const QString& line) = 0;

    // Lets pending window events run; a Cancel pressed meanwhile reaches the core here.
    virtual void processEvents() = 0;
    // Waits the rest of an animation frame; a window keeps handling its events meanwhile.
    virtual void waitFor(int milliseconds) = 0;

    // Opens a folder or a document with the desktop's own program (file manager, PDF viewer,
    // browser); false when that could not be started.
    virtual bool openWithDesktop(const QString& pathOrUrl) = 0;
};
