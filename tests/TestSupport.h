/*
 * Builds, seeds and tears down a Session for one test, with a temporary folder beneath it and a
 * ScriptedHost to answer it. A test writes its input with writeFile or writeText, calls handlers
 * on s() and then looks at the session, the host or, through ReadAll, the disk. MakeLexait goes on
 * from there: it opens a ten-word text, applies settings through their handlers, seeds again and
 * starts the generation.
 */
#pragma once
// A session in a throw-away folder, driven through a scripted host.

#include "shell/ProgramStart.h"
#include "FileSizeLimit.h"
#include "QtPrinters.h"
#include "host/ScriptedHost.h"
#include "engine/GenerationRun.h"
#include "engine/ProgramFonts.h"
#include "shell/ControlHandlers.h"
#include "session/Session.h"
#include "text/TextSources.h"

#include <QFile>
#include <gtest/gtest.h>
#include <QTemporaryDir>
#include <csignal>
#include <memory>
#include <sys/resource.h>

struct TestSession {
    // Members are destroyed in reverse order, so the session goes before the host and the folder
    // it was built on.
    QTemporaryDir dir;
    ScriptedHost host;
    std::unique_ptr<Session> session;

    TestSession()
    {
        session = std::make_unique<Session>(host, Folders::under(dir.path()));
        SetUpSession(*session);
        session->seed(12345);
    }
    ~TestSession()
    {
        // The fonts this session registered from its folder go with the folder.
        if (session)
            UnloadProgramFonts(session->folders.Fonts());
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


inline QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline const char* kWords[] = {"harbour", "lantern", "meadow", "granite", "thistle", "copper", "willow", "ember", "quartz", "saffron"};

// A small Lexait of ten words on the smallest canvas, always the same one.
inline void MakeLexait(TestSession& t, std::vector<std::pair<Ctl, int>> settings = {})
{
    Session& s = t.s();
    QString text;
    // The counts fall from 12 for harbour to 3 for saffron, so no two words tie.
    for (int i = 0; i < 10; ++i)
        text += (QString::fromLatin1(kWords[i]) + QLatin1Char(' ')).repeated(12 - i) + QLatin1Char('\n');
    ASSERT_TRUE(OpenTextSource(s, t.writeText("words.txt", text)));
    // The defaults go in front, so a caller's value for the same control is applied later and
    // wins.
    settings.insert(settings.begin(), {{Ctl::CanvasSizeBar, 1}, {Ctl::AmountBar, 10}});
    for (auto [id, v] : settings) {
        s.form.setValue(id, v);
        RunControlHandler(s, id);
    }
    s.seed(2024);
    StartLexait(s);
    ASSERT_TRUE(s.gen.HasLexait) << t.host.messages.join("|").toStdString();
    ASSERT_GE(s.gen.PlacedCount, 5);
}
