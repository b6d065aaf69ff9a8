// What the fuzz targets share for the whole process: a GUI application (the fonts need one), a
// temporary data root and one session whose fonts, colour sets and lists are set up once, so
// that each input costs only the parser it is meant for.
#pragma once

#include "shell/ProgramStart.h"
#include "host/ScriptedHost.h"
#include "session/Session.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

// A folder of this process for the files an input is written to: in memory where the system
// has it, since the program syncs what it saves and a disk would make every input wait.
inline QString FuzzFolder()
{
    static QTemporaryDir dir(QFileInfo(QStringLiteral("/dev/shm")).isWritable()
                                 ? QStringLiteral("/dev/shm/verbolith_fuzz-XXXXXX")
                                 : QDir::tempPath() + QStringLiteral("/verbolith_fuzz-XXXXXX"));
    return dir.path();
}

inline ScriptedHost& FuzzHost()
{
    static ScriptedHost host;
    return host;
}

// The application object: the fonts need it, and the modules (the workbook reader, the
// cryptography) are found beside the program through it.
inline void FuzzApplication()
{
    static int argc = 1;
    static char name[] = "verbolith_fuzz";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QGuiApplication(argc, argv);
    }
}

inline Session& FuzzSession()
{
    FuzzApplication();
    static Session s(FuzzHost(), Folders::under(FuzzFolder()));
    static const bool setUp = (SetUpSession(s), true);
    (void)setUp;
    return s;
}

// What a user would have seen of one input (activity log lines, messages, questions, file
// dialogs) is dropped when the input is done. Kept, it would grow with every input, and
// libFuzzer, seeing more allocations than frees, would run a full leak check after each one.
struct FuzzInputScope {
    Session& s;
    explicit FuzzInputScope(Session& session) : s(session) {}
    FuzzInputScope(const FuzzInputScope&) = delete;
    FuzzInputScope& operator=(const FuzzInputScope&) = delete;
    ~FuzzInputScope()
    {
        ScriptedHost& host = FuzzHost();
        s.log.clear();
        host.messages.clear();
        host.questions.clear();
        host.logLines.clear();
        host.requests.clear();
        host.offeredFilters.clear();
        host.opened.clear();
    }
};

// libFuzzer calls this once before the first input: what is set up here (and never freed) is
// not taken for a leak of the first input.
#define VERBOLITH_FUZZ_SHARED_SESSION                                                              \
    extern "C" int LLVMFuzzerInitialize(int*, char***)                                             \
    {                                                                                              \
        (void)FuzzSession();                                                                       \
        return 0;                                                                                  \
    }
