// The language loader on arbitrary files: whatever the file holds, the tables fill, the lists
// built from them keep their fixed lengths, and messages compose.
#include "FuzzReach.h"
#include "FuzzSession.h"
#include "shell/LanguageFiles.h"

#include <QDir>
#include <QFile>
#include <cstdint>
#include <cstdlib>

// Each input becomes the language file Fuzz.lan, which is then selected by name and loaded into
// the shared session; the folder is made once beforehand, because opening a file for writing
// creates no directories.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    QDir().mkpath(FuzzSession().folders.Languages());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    Session& s = FuzzSession();
    const FuzzInputScope scope(s);
    static const QString path = s.folders.Languages() + QStringLiteral("/Fuzz.lan");
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    // Closed by hand because f lives until the function returns, and buffered bytes must reach the
    // file before the loader reads it.
    f.close();

    // Set for every input, since the session persists and an earlier load may have left another
    // name.
    s.prefs.Language = QStringLiteral("Fuzz");
    FillLanguageList(s);
    LoadLanguage(s);
    // The name surviving the load counts as taken; the checks below run in either case.
    if (s.prefs.Language == QStringLiteral("Fuzz"))
        FuzzInputTaken();
    FillLanguageLists(s);
    if (s.form.items(Ctl::DynamicCombo).size() != 72 || s.form.items(Ctl::MorphPathCombo).size() != 73
        || s.form.items(Ctl::SizeEngineCombo).size() != 9 || s.form.items(Ctl::MaskPathCombo).size() != 7)
        std::abort();
    // Texts are numbered from 1, so the capacity itself is included.
    for (int k = 1; k <= LanguageTexts::InformationCapacity; ++k)
        if (s.lang.information(k).size() > LanguageTexts::MaxTextLength)
            std::abort();
    (void)s.lang.message({Msg::FatalErrorTheApplicationIs, Msg::Ready, Msg::WarningTheManualCouldNot});
    return 0;
}
