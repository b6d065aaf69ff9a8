#pragma once
// Which characters a text uses, and turning them into the free exclusion set.

class Session;

void AnalyseCharacters(Session& s);
// "Analyse each character" (transfer false) reloads and analyses the text source; the
// transfer button (transfer true) copies the used characters into the free exclusion field.
void EachBtnClick(Session& s, bool transfer);
