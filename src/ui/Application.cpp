/*
 * Starts the desktop program and runs it until the event loop ends. RunApplication creates the
 * host, the session on that host and the window on both, so they are destroyed in the reverse
 * order. The session is set up before the window is built, and the style is applied before the
 * window is shown.
 */
#include "shell/ProgramStart.h"
#include "Application.h"

#include "GuiHost.h"
#include "MainWindow.h"
#include "VisualStyles.h"
#include "FfmpegEncoder.h"
#include "session/Session.h"

#include <QApplication>
#include <QIcon>
#include <QScreen>

QIcon ProgramIcon()
{
    return QIcon(QStringLiteral(":/icons/org.verbolith.Verbolith.svg"));
}

QString ApplyStartStyle(Session& s)
{
    QString style = s.prefs.UseVisualStyles ? s.prefs.VisualStyle : QStringLiteral("Windows");
    // A refused style is replaced in the preferences and in the stored settings too, so the next
    // start does not try it again.
    if (!ApplyVisualStyle(style)) {
        style = DefaultVisualStyle();
        ApplyVisualStyle(style);
        s.prefs.VisualStyle = style;
        s.storeSetting(QStringLiteral("Settings"), QStringLiteral("VisualStyle"), style);
    }
    return style;
}

int RunApplication(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Verbolith"));
    QApplication::setOrganizationName(QStringLiteral("Verbolith"));
    QApplication::setDesktopFileName(QStringLiteral("org.verbolith.Verbolith"));
    QApplication::setWindowIcon(ProgramIcon());
    GuiHost host;
    Session session(host);
    SetUpSession(session);
    session.anim.MakeEncoder = MakeFfmpegEncoder;
    MainWindow window(session, host);
    if (!window.FormCreate())
        return 1;
    ApplyStartStyle(session);
    // A screen smaller than the window's design size gets a window that fits on it.
    QSize size(1280, 860);
    // With 1366x768 available, 95% is 1298x730, and the window becomes 1280x730.
    if (const QScreen* screen = window.screen())
        size = size.boundedTo(screen->availableSize() * 0.95);
    window.resize(size);
    if (session.settings.value(QStringLiteral("Window"), QStringLiteral("Maximized"), QString()) == QLatin1String("1"))
        window.showMaximized();
    else
        window.show();
    return app.exec();
}
