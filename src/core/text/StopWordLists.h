#pragma once
// The stop-word lists the program ships: exclusion lists of the common words of a language (the,
// and, of; de, het, een ...), one file a language in the data folder "stopwords", named by the
// language's two-letter ISO 639-1 code ("en.txt", "nl.txt").

#include <QString>
#include <QStringList>

struct Folders;
class Session;

// The codes of the lists that are there, in alphabetical order.
QStringList StopWordLanguages(const Folders& folders);
// The list of the language `code` ("fr", any case), or an empty text when there is none.
QString StopWordListFile(const Folders& folders, const QString& code);
// The language's own name with a capital ("Français", "Nederlands", "中文"), for the menu.
QString StopWordLanguageName(const QString& code);
// Opens the language's list as the exclusion list, as choosing its file does (it becomes the
// first of the recent exclusion lists); false when there is no such list.
bool OpenStopWordList(Session& s, const QString& code);
