/*
 * Finds a settings group by the exact, case-sensitive name of its opener and makes its window
 * caption plain.
 */
#include "SettingsGroups.h"

const SettingsGroup* GroupForOpener(const QString& objectName)
{
    for (const SettingsGroup& g : SettingsGroups)
        if (objectName == QLatin1String(g.opener))
            return &g;
    return nullptr;
}

QString FloatingCaption(const SettingsGroup& group, const QString& openerCaption, const QString& panelCaption)
{
    QString caption = group.captionFromPanel ? panelCaption : openerCaption;
    // Each '&' goes, wherever it stands: "&Video " becomes "Video".
    return caption.remove(QLatin1Char('&')).trimmed();
}
