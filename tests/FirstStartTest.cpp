// A new user's first start: "Fill the shape" and the stop words of the program's language,
// ticked. Existing users keep what their default project and settings say.
#include "CliSupport.h"
#include "TestSupport.h"

#include "text/LanguageStopWords.h"
#include "text/RecentFiles.h"
#include "text/StopWordLists.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {
// "the" occurs three times, "cat" twice, and "and", "dog" and "sat" once each. The English stop
// words take out "the" and "and", so the counts show whether the list was used.
const QByteArray kText = "the cat and the dog\nthe cat sat\n";

// Gives what follows the label in the first log line that has it, or an empty string when none
// does. The run must therefore be made with --log.
QString Optimisation(const CliResult& r)
{
    for (const QString& line : r.out.split(QLatin1Char('\n')))
        if (line.contains(QStringLiteral("Optimization = ")))
            return line.section(QStringLiteral("Optimization = "), 1);
    return {};
}
} // namespace

TEST(FirstStart, ANewUserFillsTheShapeWithoutTheStopWords)
{
    QTemporaryDir home, dir;
    const QString text = Write(dir, "t.txt", kText);
    const QString png = dir.path() + "/c.png";
    struct Case {
        const char* what;
        QStringList options;
        const char* words;
        const char* optimisation;
    };
    // The order of the rows matters: they share one home folder, so the first finds it empty and
    // the later ones start with what the first left there.
    const Case cases[] = {
        {"first start", {}, "2\tcat\n1\tsat\n1\tdog\n", "Fill the shape"},
        {"the next start keeps the list", {}, "2\tcat\n1\tsat\n1\tdog\n", "Fill the shape"},
        {"the old behaviour", {"--set", "OptimCombo=1", "--set", "CBExclude=0"}, "3\tthe\n2\tcat\n1\tsat\n1\tdog\n1\tand\n",
         "Word area only"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CliResult words = RunCli(QStringList{"analyse", text} + c.options, home.path());
        EXPECT_EQ(words.out, c.words);
        const CliResult made = RunCli(QStringList{"make", text, "-o", png, "--log", "--seed", "1"} + c.options, home.path());
        ASSERT_EQ(made.status, 0) << made.err.toStdString();
        EXPECT_EQ(Optimisation(made), c.optimisation);
    }
    // an existing user's default project keeps its optimisation and exclusion box
    const QString project = home.path() + "/.local/share/Verbolith/Projects/Default.mpr";
    QByteArray mpr = ReadAll(project);
    // Still 3 after the last row ran with OptimCombo=1: a value given by --set holds for that run
    // and is not saved in the default project.
    ASSERT_TRUE(mpr.contains("Data077=3"));
    // Turns the project into that of a user who chose "Force 100%" (2) and left the exclusion box
    // unticked (0).
    mpr.replace("Data077=3", "Data077=2").replace("Data092=1", "Data092=0");
    QFile f(project);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(mpr);
    // Closing writes out what QFile still buffers, so the next run reads the whole project.
    f.close();
    // The same counts as in the last row, but now without options: they come from the project
    // alone.
    EXPECT_EQ(RunCli({"analyse", text}, home.path()).out, "3\tthe\n2\tcat\n1\tsat\n1\tdog\n1\tand\n");
    EXPECT_EQ(Optimisation(RunCli({"make", text, "-o", png, "--log"}, home.path())), "Force 100%");
}

TEST(FirstStart, TheShippedStopWordsFollowTheProgramsLanguage)
{
    TestSession t;
    Session& s = t.s();
    EXPECT_EQ(StopWordCodeOfLanguage(s.folders, "English"), "en");
    EXPECT_EQ(StopWordCodeOfLanguage(s.folders, "Nederlands"), "nl");
    // A language without a shipped list gives an empty code, not that of some other language.
    EXPECT_EQ(StopWordCodeOfLanguage(s.folders, "Klingon"), "");
    s.prefs.Language = "English";
    ASSERT_TRUE(UseLanguageStopWords(s));
    EXPECT_EQ(s.text.ExclusionFileName, StopWordListFile(s.folders, "en"));
    s.prefs.Language = "Nederlands";
    // The current list is a shipped one, so it is exchanged for that of the new language.
    FollowLanguageStopWords(s);
    EXPECT_EQ(s.text.ExclusionFileName, StopWordListFile(s.folders, "nl"));
    // a list of the user's own stays
    const QString own = t.writeText("en.txt", "cat\n");
    AddRecentExclusionFile(s, own);
    s.prefs.Language = "English";
    FollowLanguageStopWords(s);
    EXPECT_EQ(s.text.ExclusionFileName, own);
}
