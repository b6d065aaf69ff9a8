/*
 * Matches the program's language to a stop-word list and opens that list, either on request or in
 * place of another shipped list.
 */
#include "LanguageStopWords.h"

#include "session/Session.h"
#include "text/StopWordLists.h"

#include <QFileInfo>
#include <QLocale>

QString StopWordCodeOfLanguage(const Folders& folders, const QString& language)
{
    // The English and the native name both match, ignoring case, so "Dutch" and "Nederlands" each
    // find "nl"; the first matching code wins.
    for (const QString& code : StopWordLanguages(folders)) {
        const QLocale locale(code);
        if (QLocale::languageToString(locale.language()).compare(language, Qt::CaseInsensitive) == 0
            || locale.nativeLanguageName().compare(language, Qt::CaseInsensitive) == 0)
            return code;
    }
    return {};
}

bool UseLanguageStopWords(Session& s)
{
    const QString code = StopWordCodeOfLanguage(s.folders, s.prefs.Language);
    return !code.isEmpty() && OpenStopWordList(s, code);
}

void FollowLanguageStopWords(Session& s)
{
    const QString current = s.text.ExclusionFileName;
    if (current.isEmpty())
        return;
    // The base name is only a candidate code: a user's own "en.txt" in another folder also gives
    // "en", so the paths are compared next.
    const QString code = QFileInfo(current).completeBaseName();
    // only a shipped list: the file of its code in the program's stop-word folder
    if (StopWordListFile(s.folders, code).isEmpty() || QFileInfo(StopWordListFile(s.folders, code)) != QFileInfo(current))
        return;
    const QString wanted = StopWordCodeOfLanguage(s.folders, s.prefs.Language);
    // Without a list for the new language the current one stays.
    if (!wanted.isEmpty() && wanted != code)
        OpenStopWordList(s, wanted);
}
