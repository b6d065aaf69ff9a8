#pragma once
// The stop words of the program's language as the exclusion list: chosen at a new user's first
// start, and followed when the program's language changes while a shipped list is in use.

#include <QString>

struct Folders;
class Session;

// The code ("en", "nl") of the shipped stop-word list of a language file's name ("English",
// "Nederlands"), or an empty text.
QString StopWordCodeOfLanguage(const Folders& folders, const QString& language);
// Opens the list of the program's language as the exclusion list; false when there is none.
bool UseLanguageStopWords(Session& s);
// After a change of the program's language: a shipped list in use is replaced by the one of
// the new language. A list of the user's own stays.
void FollowLanguageStopWords(Session& s);
