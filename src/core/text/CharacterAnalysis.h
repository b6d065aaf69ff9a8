#pragma once
// Which characters a text uses, and turning them into the free exclusion set.

#include "text/TextHelpers.h"

#include <QString>
#include <QStringList>

class Session;

// The characters the lines use (blanks at their ends left out), each once, in code order.
QString AnalyseCharacters(const QStringList& lines, const TextProgress& progress);
// "Analyse each character" (transfer false) reloads and analyses the text source; the
// transfer button (transfer true) copies the used characters into the free exclusion field.
void EachBtnClick(Session& s, bool transfer);
