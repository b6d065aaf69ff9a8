#pragma once
// The offer after a metafile is saved: a metafile names its fonts, so a font of the program's
// own that the system lacks is offered for installing into the user's fonts folder.

#include <QString>
#include <QStringList>
#include <functional>

class Session;

struct FontInstallPlace {
    // where fonts go: the per-user fonts folder (~/.local/share/fonts)
    QString folder;
    // whether the system already has a family; by default fontconfig's list is asked
    std::function<bool(const QString&)> systemHas;
};

// The per-user fonts folder and fontconfig's font list.
FontInstallPlace UserFontInstallPlace();
// The families fontconfig lists (fc-list), the program's own private fonts not among them.
QStringList FontconfigFamilies();

// The font file of the Fonts folder that holds `family` (named after it, or registering it);
// empty when there is none.
QString ProgramFontFile(const Session& s, const QString& family);

// Asks about the result picture's font when the system lacks it; on Yes copies its file into the
// fonts folder (an existing file is kept) and refreshes fontconfig's cache. The family joins the
// system fonts, so the question comes once. A failed copy is silent.
void OfferFontInstall(Session& s, const FontInstallPlace& place = UserFontInstallPlace());
