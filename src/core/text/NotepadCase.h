#pragma once
// The three case changes of the text editor's Edit menu.

#include <QString>

// Each line's first character and every character right after a blank become upper case
// (blanks are looked for from a line's second character on, so after a single leading blank
// the first word keeps its case). Full Unicode upper case of that one character.
QString CapitaliseWords(QString text);
// Only the ASCII letters change ("été" in upper case is "éTé").
QString UppercaseWords(QString text);
QString LowercaseWords(QString text);
