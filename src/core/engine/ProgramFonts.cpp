#include "ProgramFonts.h"

#include "session/Session.h"

#include <QFile>
#include <QFontDatabase>

const QStringList& ProgramFontFamilies()
{
    static const QStringList families = [] {
        QStringList out;
        QFile f(QStringLiteral(":/fonts/fonts.list"));
        if (!f.open(QIODevice::ReadOnly))
            return out;
        const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
        for (const QString& raw : lines) {
            const QString line = raw.trimmed();
            if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
                continue;
            const QStringList parts = line.split(QLatin1Char('|'));
            if (parts.size() != 2)
                continue;
            const int id = QFontDatabase::addApplicationFont(parts[1]);
            if (id < 0)
                continue;
            const QStringList registered = QFontDatabase::applicationFontFamilies(id);
            out.append(registered.contains(parts[0]) || registered.isEmpty() ? parts[0] : registered.first());
        }
        return out;
    }();
    return families;
}

void LoadProgramFonts(Session& s)
{
    const QStringList& families = ProgramFontFamilies();
    s.form.setItems(Ctl::FontsCombo, families);
    s.form.setMaximum(Ctl::FontsCombo, std::max<int>(0, families.size() - 1));
    if (families.isEmpty())
        s.LogActivity(QStringLiteral("No program fonts were found; the default font is used"));
}
