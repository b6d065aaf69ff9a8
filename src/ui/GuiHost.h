#pragma once
// The Host of the desktop program: message boxes, questions, file and colour dialogs, the
// progress panel of the popup window, the activity log list and event processing.

#include "host/Host.h"

#include <QPointer>

class PopupWindow;
class QListWidget;
class QWidget;
class ScriptedHost;

class GuiHost : public Host {
public:
    void showMessage(MessageKind kind, const QString& text) override;
    bool askYesNo(const QString& text) override;
    QString chooseOpenFile(const FileDialogRequest& request) override;
    QString chooseSaveFile(const FileDialogRequest& request, int* filterIndex) override;
    QString chooseFolder(const FileDialogRequest& request) override;
    std::optional<QColor> chooseColour(const QColor& initial) override;
    std::optional<QString> askText(const QString& caption, const QString& prompt, const QString& text) override;
    void showProgress(const ProgressState& state) override;
    void hideProgress() override;
    void logLine(const QString& line) override;
    void processEvents() override;
    void waitFor(int milliseconds) override;
    bool openWithDesktop(const QString& pathOrUrl) override;

    QPointer<QWidget> window;      // the main window
    // The parent of a dialog: the window the user works in (the text editor, the viewer...), so
    // that the window stays in front; the main window when none of the program's is active.
    QWidget* dialogParent() const;
    QPointer<PopupWindow> popup;
    QPointer<QListWidget> log;
    QString title = QStringLiteral("Verbolith");
    // The desktop's opener. It is started, not asked: it reports success only once it found a
    // program (it fails at once when there is none), and a program that opens the file keeps it
    // running, which counts as success.
    QString opener = QStringLiteral("xdg-open");
    int openerWaitMs = 1500;
    // Tests answer the dialogs through a script instead of real dialogs.
    ScriptedHost* script = nullptr;
};
