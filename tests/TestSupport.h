#pragma once
// A session in a throw-away folder, driven through a scripted host.

#include "QtPrinters.h"
#include "host/ScriptedHost.h"
#include "session/Session.h"

#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <memory>
#include <sys/resource.h>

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

// While it lives, no file of this process can grow beyond `bytes`: writes past the limit fail
// as on a full disk (works for every user, root included).
struct FileSizeLimit {
    rlimit old{};
    void (*oldHandler)(int) = nullptr;
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &old);
        oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit now = old;
        now.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &now);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);
    }
};

inline QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
