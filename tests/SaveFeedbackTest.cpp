// What a save tells the user: the file it wrote in the status bar, and that there is nothing to
// save before the first word cloud (as printing says there is nothing to print).
#include "TestSupport.h"

#include "shell/ProjectApply.h"
#include "files/RawLayout.h"
#include "masks/MaskFiles.h"
#include "output/PictureExport.h"
#include "output/VectorExport.h"
#include "session/SaveFeedback.h"
#include "shell/ShellActions.h"
#include "text/FrequencyData.h"

#include <QDir>
#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>

namespace {

struct SaveEntry {
    const char* name;
    std::function<void(Session&)> save;
    const char* written; // the file the dialog's answer "out" becomes
};

const std::vector<SaveEntry>& SaveEntries()
{
    static const std::vector<SaveEntry> entries = {
        {"picture", [](Session& s) { SaveLexaiPicture(s); }, "out.jpg"},
        {"metafile", [](Session& s) { SaveMetafile(s); }, "out.emf"},
        {"pdf", [](Session& s) { SaveAsPDFFile(s); }, "out.pdf"},
        {"raw layout", [](Session& s) { SaveAsRaw(s); }, "out.dat"},
        {"project", [](Session& s) { SaveProjectFile(s); }, "out.mpr"},
        {"frequency data", [](Session& s) { SaveFrequencyData(s); }, "out.txt"},
        {"mask", [](Session& s) { SaveMaskFile(s); }, "out.jpg"},
    };
    return entries;
}

} // namespace

TEST(SaveFeedback, EachSaveNamesTheFileInTheStatusBar)
{
    for (const SaveEntry& e : SaveEntries()) {
        SCOPED_TRACE(e.name);
        TestSession t;
        MakeLexait(t);
        Session& s = t.s();
        s.setStatusReady();
        const QString out = t.dir.filePath(QStringLiteral("out"));
        t.host.files.push_back(out);
        e.save(s);
        const QString written = QDir::toNativeSeparators(t.dir.filePath(QString::fromLatin1(e.written)));
        ASSERT_TRUE(QFileInfo::exists(written)) << written.toStdString() << " " << s.form.text(Ctl::StatusPanel).toStdString() << t.host.messages.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(t.host.messages.isEmpty()) << t.host.messages.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(s.form.text(Ctl::StatusPanel), QStringLiteral("Saved ") + written);
    }
    // the activity log saved on the desktop
    TestSession t;
    Session& s = t.s();
    s.LogActivity(QStringLiteral("one line"));
    const QString log = SaveLogToDesktop(s, false);
    ASSERT_FALSE(log.isEmpty());
    EXPECT_EQ(s.form.text(Ctl::StatusPanel), QStringLiteral("Saved ") + QDir::toNativeSeparators(log));
}

// Before the first cloud the saves of the picture say so at once, without a dialog; a save that
// is cancelled or fails does not claim to have saved.
TEST(SaveFeedback, NothingToSaveBeforeTheFirstCloud)
{
    const std::vector<std::function<void(Session&)>> pictureSaves = {
        [](Session& s) { SaveLexaiPicture(s); }, [](Session& s) { SaveMetafile(s); },
        [](Session& s) { SaveAsPDFFile(s); }, [](Session& s) { SaveAsRaw(s); }};
    for (size_t i = 0; i < pictureSaves.size(); ++i) {
        SCOPED_TRACE(i);
        TestSession t;
        Session& s = t.s();
        s.setStatusReady();
        pictureSaves[i](s);
        ASSERT_EQ(t.host.messages.size(), 1);
        EXPECT_EQ(t.host.messages.first(), NothingToSaveText(s));
        EXPECT_EQ(NothingToSaveText(s).trimmed(), QStringLiteral("There is nothing to save! Please first create a word cloud."));
        EXPECT_TRUE(t.host.requests.empty());
        EXPECT_EQ(s.form.text(Ctl::StatusPanel), QStringLiteral("Ready"));
    }
    TestSession t;
    MakeLexait(t);
    Session& s = t.s();
    s.setStatusReady();
    SaveLexaiPicture(s); // cancelled: no file chosen
    t.host.files.push_back(t.dir.filePath(QStringLiteral("no/such/folder/out")));
    SaveLexaiPicture(s);
    EXPECT_EQ(s.form.text(Ctl::StatusPanel), QStringLiteral("Ready"));
}
