#pragma once
// A session in a throw-away folder, driven through a scripted host.

#include "QtPrinters.h"
#include "host/ScriptedHost.h"
#include "session/Session.h"

#include <QFile>
#include <QTemporaryDir>
#include <memory>

struct TestSession {
    QTemporaryDir dir;
    ScriptedHost host;
    std::unique_ptr<Session> session;

    TestSession()
    {
        session = std::make_unique<Session>(host, Folders::under(dir.path()));
        session->seed(12345);
    }
    Session& s() { return *session; }

    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.path() + QLatin1Char('/') + name;
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }
    QString writeText(const QString& name, const QString& text) { return writeFile(name, text.toUtf8()); }
};
