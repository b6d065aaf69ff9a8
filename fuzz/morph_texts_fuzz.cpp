// The texts of a morph on arbitrary bytes: two texts (the input split at its first NUL byte) are
// read from their files, laid out on the canvas and, for one input in 16 (chosen by its bytes so
// that a run replays alike), morphed frame by frame to the end of the cycle. Every character
// the layout places is one character of its text.
#include "FuzzReach.h"
#include "FuzzSession.h"
#include "morph/MorphCycle.h"
#include "morph/MorphFrames.h"
#include "state/MorphState.h"
#include "morph/MorphTexts.h"

#include <QFile>
#include <QHash>
#include <cstdint>
#include <cstdlib>

namespace {

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

} // namespace

VERBOLITH_FUZZ_SHARED_SESSION

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    Session& s = FuzzSession();
    const FuzzInputScope scope(s);
    static const QString first = FuzzFolder() + QStringLiteral("/first.txt");
    static const QString second = FuzzFolder() + QStringLiteral("/second.txt");
    static const bool prepared = [&s] {
        s.form.setChecked(Ctl::CBMorphLead, false);
        s.form.setChecked(Ctl::CBMorphStatic, false);
        s.form.setChecked(Ctl::CBShowMShape, false);
        s.form.setValue(Ctl::CanvasSizeBar, 1);
        s.form.setValue(Ctl::ProSpeedBar, s.form.maximum(Ctl::ProSpeedBar));
        return true;
    }();
    (void)prepared;
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype cut = input.indexOf('\0');
    if (!WriteFile(first, cut < 0 ? input : input.left(cut)) || !WriteFile(second, cut < 0 ? QByteArray() : input.mid(cut + 1)))
        return 0;
    MorphState& m = s.morph;
    m.Files.clear();
    m.Checked.clear();
    m.MorphFromFile.clear();
    m.MorphToFile.clear();
    s.form.setChecked(Ctl::CBAutoFontSize, size % 2 == 1);
    AddMorphFile(s, first);
    AddMorphFile(s, second);
    if (!InitializePoems(s))
        return 0;
    FuzzInputTaken();
    for (int idx = 0; idx < 2; ++idx) {
        const QString text = m.Lines[size_t(idx)].join(QString());
        for (const QString& c : m.MorphChars[size_t(idx)])
            if (!c.isEmpty() && !text.contains(c))
                std::abort();
    }
    if (qHash(input) % 16 != 0 || !StartMorphing(s))
        return 0;
    for (int frame = 0; frame < 5000 && NextMorphFrame(s) >= 0; ++frame) {
    }
    FinishMorphCycle(s);
    if (s.gen.RunActive)
        std::abort();
    return 0;
}
