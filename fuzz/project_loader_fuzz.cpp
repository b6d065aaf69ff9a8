// The project loader on arbitrary files: every control ends inside its range, and what the
// loaded project saves loads back to the same controls (checked for a share of the inputs).
#include "FuzzReach.h"
#include "shell/ProjectApply.h"
#include "FuzzSession.h"

#include <QFile>
#include <QHash>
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

VERBOLITH_FUZZ_SHARED_SESSION

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    Session& s = FuzzSession();
    const FuzzInputScope scope(s);
    static const QString folder = FuzzFolder();
    static const QString path = folder + QStringLiteral("/Fuzz.mpr");
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return 0;
        f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    if (!LoadProject(s, path))
        return 0;
    FuzzInputTaken();
    const std::vector<int> loaded = Values(s);
    // Saving and loading again costs twice the input's own load whatever the input (the saved
    // file is the program's own, always the same length), so the round trip is made for one
    // input in eight, chosen by its bytes so that a run replays alike: most of the time goes to
    // reading the input, where the input decides the path.
    if (qHash(QByteArrayView(data, qsizetype(size))) % 8 != 0)
        return 0;
    const QString again = folder + QStringLiteral("/Again");
    QFile::remove(again + QStringLiteral(".mpr"));
    if (!SaveProject(s, again) || !LoadProject(s, again + QStringLiteral(".mpr")))
        std::abort();
    if (Values(s) != loaded)
        std::abort();
    return 0;
}
