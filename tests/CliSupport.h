#pragma once
// Runs the command-line tool as a user runs it, in a home folder of its own.

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

struct CliResult {
    int status;
    QString out;
    QString err;
};

// Each run sees a home folder of its own (or the one given), never the user's; `environment`
// adds NAME=VALUE pairs.
inline CliResult RunCli(const QStringList& args, const QString& home = QString(), const QStringList& environment = {})
{
    static QTemporaryDir sharedHome;
    const QString h = home.isEmpty() ? sharedHome.path() : home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", h);
    env.insert("XDG_DATA_HOME", h + "/.local/share");
    // nothing of the caller's desktop: its folders and settings would reach the run
    env.insert("XDG_CONFIG_HOME", h + "/.config");
    env.insert("XDG_CACHE_HOME", h + "/.cache");
    for (const char* name : {"XDG_DOCUMENTS_DIR", "XDG_PICTURES_DIR", "XDG_DESKTOP_DIR", "XDG_CONFIG_DIRS", "XDG_DATA_DIRS"})
        env.remove(QString::fromLatin1(name));
    for (const QString& pair : environment)
        env.insert(pair.section('=', 0, 0), pair.section('=', 1));
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(VERBOLITH_CLI), args);
    p.waitForFinished(120000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

inline QString Write(QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.path() + "/" + name;
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

