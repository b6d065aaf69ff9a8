// The project loader on arbitrary files: every control ends inside its range, and what the
// loaded project saves loads back to the same controls.
#include "files/ProjectFile.h"
#include "host/ScriptedHost.h"
#include "session/Session.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

std::vector<int> Values(const Session& s)
{
    std::vector<int> out;
    for (int k = 1; k <= ProjectDataKeys; ++k)
        if (const auto c = ProjectKeyControl(k)) {
            if (!s.form.inRange(*c, s.form.value(*c)))
                std::abort();
            out.push_back(s.form.value(*c));
        }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    // libFuzzer runs without the replay's application; the fonts need one
    static int argc = 1;
    static char name[] = "project_loader_fuzz";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QGuiApplication(argc, argv);
    }
    static QTemporaryDir dir;
    static ScriptedHost host;
    static Session s(host, Folders::under(dir.path()));
    const QString path = dir.path() + QStringLiteral("/Fuzz.mpr");
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return 0;
        f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    if (!LoadProject(s, path))
        return 0;
    const std::vector<int> loaded = Values(s);
    const QString again = dir.path() + QStringLiteral("/Again");
    QFile::remove(again + QStringLiteral(".mpr"));
    if (!SaveProject(s, again) || !LoadProject(s, again + QStringLiteral(".mpr")))
        std::abort();
    if (Values(s) != loaded)
        std::abort();
    return 0;
}
