/*
 * Carries out menu actions on the session: it formats the version, writes the activity log to
 * disk, and opens folders and the manual through the host's desktop. Opening takes two steps, a
 * lookup that returns a path and an action that tests it before calling the host. Failures end in
 * a message to the user, apart from a file manager that does not start.
 */
#include "ShellActions.h"

#include "support/AtomicFile.h"
#include "session/Session.h"
#include "session/SaveFeedback.h"

#include <QDir>
#include <QFileInfo>

QString ProductVersion() { return QStringLiteral(VERBOLITH_PRODUCT_VERSION); }

QString VersionText(const QString& v)
{
    if (v.size() < 8)
        return QStringLiteral("v") + v;
    return QStringLiteral("v") + v[0] + QLatin1Char('.') + v[2] + QLatin1Char('.') + v.mid(4, 2)
           + QStringLiteral(" build ") + v[7];
}

QString SaveLogToDesktop(Session& s, bool csv)
{
    // The csv flag changes only the file name; the content is the same plain lines.
    const QString fileName = s.folders.Desktop + (csv ? QStringLiteral("/Verbolith.csv") : QStringLiteral("/Verbolith.log"));
    QDir().mkpath(s.folders.Desktop);
    AtomicFile file(fileName);
    if (file.open(QIODevice::WriteOnly)) {
        QByteArray bytes;
        for (const QString& line : s.log.lines())
            bytes += line.toUtf8() + '\n';
        // The log goes out in one write, so a single count reveals a short write, and the file is
        // committed only after a full one.
        if (file.write(bytes) == bytes.size() && file.commit()) {
            ReportSaved(s, fileName);
            return fileName;
        }
    }
    s.warn({Msg::ErrorInSavingTheFile, Msg::VerbolithCouldNotSaveThe_141, Msg::PleaseSelectADifferentFolder_142});
    return {};
}

QString FolderOf(Session& s, FolderItem item)
{
    const Folders& f = s.folders;
    switch (item) {
    case FolderItem::Masks: return f.Masks();
    case FolderItem::Save: return f.SaveFolder;
    case FolderItem::Text: return f.TextFolder;
    case FolderItem::Pictures: return f.PictureFolder;
    case FolderItem::Projects: return f.ProjectFolder;
    // The Edu folders are whatever text stands in the form's edit fields, so OpenWinFolders tests
    // them before use.
    case FolderItem::EduSave: return s.form.text(Ctl::EduSaveEdit);
    case FolderItem::EduText: return s.form.text(Ctl::EduTextEdit);
    case FolderItem::EduPictures: return s.form.text(Ctl::EduPictEdit);
    case FolderItem::EduProjects: return s.form.text(Ctl::EduProjEdit);
    }
    return {};
}

void OpenWinFolders(Session& s, FolderItem item)
{
    const QString folder = FolderOf(s, item);
    if (!folder.isEmpty() && QFileInfo(folder).isDir()) {
        s.host.openWithDesktop(folder); // a file manager that does not start is not reported
        return;
    }
    s.host.showMessage(MessageKind::Warning, s.mtext(Msg::WarningTheSelectedFolder) + QStringLiteral(": \n\"") + folder + QStringLiteral("\"\n")
                                                 + s.mtext(Msg::DoesNotExistPleaseCheck));
}

QString ManualFile(Session& s)
{
    const QString name = QStringLiteral("Verbolith Pro Manual.pdf");
    for (const QString& folder : {s.folders.DataRoot, s.folders.InstalledData + QStringLiteral("/manual")})
        if (!folder.isEmpty() && QFileInfo(folder + QLatin1Char('/') + name).isFile())
            return folder + QLatin1Char('/') + name;
    return {};
}

void ShowHelp(Session& s)
{
    const QString manual = ManualFile(s);
    if (manual.isEmpty()) {
        s.host.showMessage(MessageKind::Warning, s.mtext(Msg::WarningTheManualCouldNot));
        return;
    }
    if (!s.host.openWithDesktop(manual))
        s.host.showMessage(MessageKind::Information, s.mtext(Msg::NoProgramCouldOpenThe) + QLatin1Char('\n') + QDir::toNativeSeparators(manual));
}
