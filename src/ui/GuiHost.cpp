/*
 * Answers the program's requests to its user with Qt dialogs, the progress popup and the log list.
 * When `script` is set, messages, questions and file choices go to it alone and no dialog opens,
 * while progress, log, event and wait calls reach the script and then still do their normal work.
 * Dialogs get their parent from dialogParent. Several methods run an event loop, so other handlers
 * of the program can run before they return.
 */
#include "GuiHost.h"

#include "PopupWindow.h"
#include "host/ScriptedHost.h"

#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QEventLoop>
#include <QTimer>
#include <QFileDialog>
#include <QInputDialog>
#include <QListWidget>
#include <QMessageBox>
#include <QProcess>
#include <QUrl>

// Only a visible ordinary window or dialog serves as parent. A popup or tool window may close or
// hide while the dialog is open, so the main window stands in for it.
QWidget* GuiHost::dialogParent() const
{
    QWidget* active = QApplication::activeWindow();
    if (!active || !active->isVisible())
        return window;
    switch (active->windowType()) {
    case Qt::Window:
    case Qt::Dialog:
        return active;
    default:
        return window; // tool windows, popups
    }
}

void GuiHost::showMessage(MessageKind kind, const QString& text)
{
    if (script) {
        script->showMessage(kind, text);
        return;
    }
    const QMessageBox::Icon icon = kind == MessageKind::Error     ? QMessageBox::Critical
                                   : kind == MessageKind::Warning ? QMessageBox::Warning
                                                                  : QMessageBox::Information;
    QMessageBox box(icon, title, text, QMessageBox::Ok, dialogParent());
    box.exec();
}

bool GuiHost::askYesNo(const QString& text)
{
    if (script)
        return script->askYesNo(text);
    // a confirmation: No is the default button, so Enter never confirms by accident
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, dialogParent());
    box.setDefaultButton(QMessageBox::No);
    // Closing the box without choosing Yes counts as No.
    return box.exec() == QMessageBox::Yes;
}

QString GuiHost::chooseOpenFile(const FileDialogRequest& r)
{
    if (script)
        return script->chooseOpenFile(r);
    // Qt takes folder and suggested name as one path: "/home/docs" and "a.txt" start the dialog at
    // "/home/docs/a.txt".
    const QString start = r.fileName.isEmpty() ? r.folder : r.folder + QLatin1Char('/') + r.fileName;
    return QFileDialog::getOpenFileName(dialogParent(), r.title, start, r.filters.join(QStringLiteral(";;")));
}

QString GuiHost::chooseSaveFile(const FileDialogRequest& r, int* filterIndex)
{
    if (script)
        return script->chooseSaveFile(r, filterIndex);
    QFileDialog dialog(dialogParent(), r.title, r.folder);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters(r.filters);
    if (!r.fileName.isEmpty())
        dialog.selectFile(r.fileName);
    // `filterIndex` works both ways: the filter to preselect on entry, the chosen one on return.
    // An index outside the list leaves the dialog's own selection.
    if (filterIndex && *filterIndex >= 0 && *filterIndex < r.filters.size())
        dialog.selectNameFilter(r.filters[*filterIndex]);
    // Cancelling returns an empty string and leaves `filterIndex` as it was.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    if (filterIndex)
        *filterIndex = int(r.filters.indexOf(dialog.selectedNameFilter()));
    return dialog.selectedFiles().first();
}

QString GuiHost::chooseFolder(const FileDialogRequest& r)
{
    if (script)
        return script->chooseFolder(r);
    return QFileDialog::getExistingDirectory(dialogParent(), r.title, r.folder);
}

std::optional<QColor> GuiHost::chooseColour(const QColor& initial)
{
    if (script)
        return script->chooseColour(initial);
    const QColor c = QColorDialog::getColor(initial, dialogParent());
    // A cancelled colour dialog returns an invalid colour, which becomes nullopt.
    if (!c.isValid())
        return std::nullopt;
    return c;
}

std::optional<QString> GuiHost::askText(const QString& caption, const QString& prompt, const QString& text)
{
    if (script)
        return script->askText(caption, prompt, text);
    bool ok = false;
    const QString answer = QInputDialog::getText(dialogParent(), caption, prompt, QLineEdit::Normal, text, &ok);
    // `ok` tells a cancelled dialog from an empty text that was confirmed.
    if (!ok)
        return std::nullopt;
    return answer;
}

void GuiHost::showProgress(const ProgressState& state)
{
    // No return here: a scripted run drives the popup as well.
    if (script)
        script->showProgress(state);
    if (popup)
        popup->ShowProgPanel(state.caption, state.label, state.maximum, state.value);
}

void GuiHost::hideProgress()
{
    if (script)
        script->hideProgress();
    if (popup)
        popup->EndProgress();
}

void GuiHost::logLine(const QString& line)
{
    if (script)
        script->logLine(line);
    if (log) {
        log->addItem(line);
        // Selecting the newest line also scrolls the list to it.
        log->setCurrentRow(log->count() - 1);
    }
}

void GuiHost::processEvents()
{
    if (script)
        script->processEvents();
    // Handles pending events for at most about 20 ms, so a long run that calls this often soon
    // gets back to its work.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

void GuiHost::waitFor(int milliseconds)
{
    if (script)
        script->waitFor(milliseconds);
    if (milliseconds <= 0)
        return;
    // A local loop instead of a sleep keeps the window painting and reacting during the wait; the
    // precise timer keeps it close to the milliseconds asked for.
    QEventLoop wait;
    QTimer::singleShot(milliseconds, Qt::PreciseTimer, &wait, &QEventLoop::quit);
    wait.exec();
}

bool GuiHost::openWithDesktop(const QString& pathOrUrl)
{
    if (script)
        return script->openWithDesktop(pathOrUrl);
    // Only text containing "://" is read as a URL; anything else is a local path, so characters
    // such as # or % in a file name keep their plain meaning.
    const QUrl url = pathOrUrl.contains(QLatin1String("://")) ? QUrl(pathOrUrl) : QUrl::fromLocalFile(pathOrUrl);
    if (opener.isEmpty())
        return QDesktopServices::openUrl(url);
    // QDesktopServices reports success as soon as the opener starts, also when it then finds no
    // program for the file: the opener's own answer tells whether the user sees anything.
    auto* process = new QProcess(qApp);
    process->setProgram(opener);
    // A local file is handed over as a plain path again, as a single argument that needs no
    // quoting.
    process->setArguments({url.isLocalFile() ? url.toLocalFile() : url.toString()});
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    process->start();
    if (!process->waitForStarted(3000)) {
        delete process;
        return false;
    }
    // An opener that has already ended would not emit `finished` again, and the loop would sit out
    // the whole timeout.
    if (process->state() != QProcess::NotRunning) {
        QEventLoop wait;
        // The loop ends at whichever comes first, the timeout or the end of the opener. With 1500
        // ms, an opener that fails after 200 ms is reported at about 200 ms. `wait` is the timer's
        // context, so a late timeout does not touch the destroyed loop.
        QTimer::singleShot(openerWaitMs, &wait, &QEventLoop::quit);
        QObject::connect(process, &QProcess::finished, &wait, &QEventLoop::quit);
        // User input is held back until the loop ends, so a second click cannot start another
        // opening inside this one.
        wait.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (process->state() != QProcess::NotRunning) {
        // a program shows the file (the opener waits for it); the process goes when it ends
        QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
        return true;
    }
    // The opener ended within the wait: only a normal exit with code 0 counts as opened, a crash
    // does not.
    const bool opened = process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
    process->deleteLater();
    return opened;
}
