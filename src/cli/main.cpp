// verbolith-cli: the headless front end over the core.

#include "CliOptions.h"

#include "controls/ControlText.h"
#include "engine/GenerationRun.h"
#include "host/ScriptedHost.h"
#include "session/Session.h"
#include "text/TextSources.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTextStream>
#include <cstdio>
#include <unistd.h>

namespace {

QTextStream& out()
{
    static QTextStream s(stdout);
    return s;
}

QTextStream& err()
{
    static QTextStream s(stderr);
    return s;
}

bool ApplySets(Session& s, const CliOptions& o)
{
    for (const auto& [name, value] : o.sets) {
        QString error;
        if (!SetControlFromText(s.form, name, value, &error)) {
            err() << "verbolith-cli: " << error << Qt::endl;
            return false;
        }
    }
    return true;
}

int RunAnalyse(Session& s, ScriptedHost& host, const CliOptions& o)
{
    // The run itself builds the list: a run that keeps the layout takes the words a run
    // would place, without placing them.
    s.gen.KeepLayout = true;
    StartLexait(s);
    s.gen.KeepLayout = false;
    if (!host.messages.isEmpty() || !s.gen.AnalysisDone)
        return 1;
    for (int i = 1; i <= s.gen.WordAmount; ++i)
        out() << s.gen.RankedFreqs[i] << '\t' << s.gen.RankedWords[i] << '\n';
    Q_UNUSED(o);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const QByteArray dir = QDir::tempPath().toUtf8() + "/verbolith-runtime-" + QByteArray::number(getuid());
        QDir().mkpath(QString::fromUtf8(dir));
        QFile::setPermissions(QString::fromUtf8(dir), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", dir);
    }
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments();
    args.removeFirst();
    if (args.size() == 1 && (args[0] == QLatin1String("--help") || args[0] == QLatin1String("-h"))) {
        out() << CliUsage();
        return 0;
    }
    QString error;
    const auto options = ParseCliOptions(args, &error);
    if (!options) {
        err() << "verbolith-cli: " << error << "\n\n" << CliUsage();
        err().flush();
        return 2;
    }
    const CliOptions& o = *options;

    ScriptedHost host;
    host.onMessage = [](MessageKind, const QString& text) { err() << text << Qt::endl; };
    Session s(host);
    if (o.seed)
        s.seed(*o.seed);
    s.text.TextFileName = o.input;

    // Settings first (they shape the analysis of the loaded text), then once more after
    // loading, since loading moves the amount to the number of unique words.
    if (!ApplySets(s, o))
        return 2;
    OpenTextSource(s, o.input);
    if (!host.messages.isEmpty())
        return 1;
    if (!ApplySets(s, o))
        return 2;

    int status = 0;
    if (o.command == QLatin1String("analyse"))
        status = RunAnalyse(s, host, o);
    else {
        err() << "verbolith-cli: " << o.command << " is not available yet" << Qt::endl;
        status = 2;
    }
    if (o.log)
        for (const QString& line : host.logLines)
            out() << line << '\n';
    out().flush();
    err().flush();
    return status;
}
