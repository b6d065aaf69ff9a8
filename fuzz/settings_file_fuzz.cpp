// The settings file as the program reads it at its start, on arbitrary files: every control it
// sets ends inside its range, the preferences stay usable, and what it saves (with "Save at
// exit" on) reads back to the same controls and preferences.
#include "FuzzReach.h"
#include "FuzzSession.h"
#include "files/Settings.h"

#include <QDir>
#include <QFile>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

std::vector<int> Controls(const Session& s)
{
    std::vector<int> out;
    out.reserve(ControlCount);
    for (int k = 0; k < ControlCount; ++k) {
        const Ctl c = static_cast<Ctl>(k);
        if (!s.form.inRange(c, s.form.value(c)))
            std::abort();
        out.push_back(s.form.value(c));
    }
    return out;
}

// (the font is saved as the one selected at the time, not as read: it is left out)
struct Preferences {
    QString language, style, passphrase;
    int starts = 0;
    bool operator==(const Preferences&) const = default;
};

Preferences PreferencesOf(const Session& s)
{
    return {s.prefs.Language, s.prefs.VisualStyle, s.prefs.RawLayoutPassphrase, s.prefs.Starts};
}

} // namespace

VERBOLITH_FUZZ_SHARED_SESSION

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    Session& s = FuzzSession();
    const FuzzInputScope scope(s);
    static const QString path = [&s] {
        QDir().mkpath(s.folders.Settings());
        return s.folders.SettingsFile();
    }();
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    if (!LoadSettings(s))
        return 0;
    FuzzInputTaken();
    if (s.prefs.Language.trimmed().isEmpty() || s.prefs.Starts < 1)
        std::abort();
    const std::vector<int> loaded = Controls(s);
    const Preferences prefs = PreferencesOf(s);
    // saved and read again: the same values (the start count goes up by one)
    s.form.setChecked(Ctl::SWExitSave, true);
    const std::vector<int> saved = Controls(s);
    SaveSettings(s);
    if (!LoadSettings(s))
        std::abort();
    Preferences again = PreferencesOf(s);
    again.starts -= 1;
    // (a NUL byte inside a value is read as the value's end from a damaged file, as a blank from
    // the file written again: the preferences are compared for files without one)
    const bool nul = std::memchr(data, 0, size) != nullptr;
    if (Controls(s) != saved || (again != prefs && prefs.starts < INT_MAX && !nul))
        std::abort();
    (void)loaded;
    return 0;
}
