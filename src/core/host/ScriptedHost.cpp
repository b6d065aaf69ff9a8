/*
 * Answers the core's requests from queues filled beforehand and keeps what was asked or shown for
 * later reading. File, folder and save dialogs draw on the same `files` queue, so its entries must
 * stand in the order in which the dialogs open.
 */
#include "ScriptedHost.h"

void ScriptedHost::showMessage(MessageKind kind, const QString& text)
{
    messages.append(text);
    if (onMessage)
        onMessage(kind, text);
}

bool ScriptedHost::askYesNo(const QString& text)
{
    questions.append(text);
    if (answers.empty())
        return defaultAnswer;
    const bool a = answers.front();
    answers.pop_front();
    return a;
}

QString ScriptedHost::chooseOpenFile(const FileDialogRequest& request)
{
    requests.push_back(request);
    if (files.empty())
        return {};
    QString f = files.front();
    files.pop_front();
    return f;
}

QString ScriptedHost::chooseFolder(const FileDialogRequest& request)
{
    return chooseOpenFile(request);
}

QString ScriptedHost::chooseSaveFile(const FileDialogRequest& request, int* filterIndex)
{
    if (filterIndex) {
        // The preselected filter is recorded before it is overwritten with 0 or a scripted index.
        offeredFilters.push_back(*filterIndex);
        *filterIndex = 0;
        if (!filterIndexes.empty()) {
            *filterIndex = filterIndexes.front();
            // The index is used up even when the dialog then returns an empty name.
            filterIndexes.pop_front();
        }
    }
    return chooseOpenFile(request);
}

void ScriptedHost::showProgress(const ProgressState& state)
{
    // Counts changes from hidden to visible: two updates in a row count once, while a hideProgress
    // between them makes it two.
    if (!progress.visible && state.visible)
        ++progressShows;
    progress = state;
}

void ScriptedHost::hideProgress() { progress.visible = false; }

void ScriptedHost::logLine(const QString& line) { logLines.append(line); }

void ScriptedHost::processEvents()
{
    ++eventsProcessed;
    if (onProcessEvents)
        onProcessEvents();
}

std::optional<QColor> ScriptedHost::chooseColour(const QColor&)
{
    if (colours.empty())
        return std::nullopt;
    // An entry without a colour is a scripted cancel; it is used up like an answer, so later
    // dialogs keep their turn.
    const bool given = colours.front().has_value();
    const QColor value = given ? *colours.front() : QColor();
    colours.pop_front();
    if (!given)
        return std::nullopt;
    return value;
}

std::optional<QString> ScriptedHost::askText(const QString& caption, const QString&, const QString&)
{
    questions.append(caption);
    if (texts.empty())
        return std::nullopt;
    const bool given = texts.front().has_value();
    const QString value = given ? *texts.front() : QString();
    texts.pop_front();
    if (!given)
        return std::nullopt;
    return value;
}

bool ScriptedHost::openWithDesktop(const QString& pathOrUrl)
{
    opened << pathOrUrl;
    return openResult;
}
