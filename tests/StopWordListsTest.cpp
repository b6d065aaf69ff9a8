// The stop-word lists the program ships, and choosing one by its language code.

#include "CliSupport.h"
#include "TestSupport.h"
#include "text/StopWordLists.h"

#include <QSet>
#include <QStringConverter>

namespace {
// Takes the second field of each line, since section counts the fields from zero. A line without a
// tab adds an empty string to the list.
QStringList AnalysedWords(const CliResult& r)
{
    QStringList words;
    for (const QString& line : r.out.split('\n', Qt::SkipEmptyParts))
        words.append(line.section('\t', 1));
    return words;
}

// The path is the usual Linux data folder below the given home, so the result is what a run with
// that same home has stored.
QString SettingsText(const QString& home)
{
    return QString::fromUtf8(ReadAll(home + "/.local/share/Verbolith/Settings/Verbolith.ini"));
}
} // namespace

// Every language has a list of its own common words in UTF-8, one word a line, each once.
TEST(StopWordLists, EveryLanguageHasAListOfItsCommonWords)
{
    TestSession t;
    const struct {
        const char* code;
        QStringList words;
    } languages[] = {
        {"en", {"the", "and", "of"}},      {"nl", {"de", "het", "een"}},   {"de", {"der", "die", "das"}},
        {"fr", {"le", "la", "les"}},       {"es", {"el", "la", "que"}},    {"it", {"il", "di", "che"}},
        {"pt", {"de", "que", "não"}},      {"sv", {"och", "att", "det"}},  {"da", {"og", "at", "det"}},
        {"no", {"og", "i", "det"}},        {"fi", {"ja", "on", "että"}},   {"pl", {"i", "w", "nie"}},
        {"ru", {"и", "в", "не"}},          {"tr", {"ve", "bir", "bu"}},    {"zh", {"的", "是", "我们"}},
        {"ja", {"の", "は", "です"}},
    };
    const QStringList offered = StopWordLanguages(t.s().folders);
    for (const auto& l : languages) {
        const QString code = QString::fromLatin1(l.code);
        SCOPED_TRACE(l.code);
        EXPECT_TRUE(offered.contains(code));
        const QString file = StopWordListFile(t.s().folders, code);
        ASSERT_FALSE(file.isEmpty());
        // The case of the code does not matter: EN finds the same file as en.
        EXPECT_EQ(StopWordListFile(t.s().folders, code.toUpper()), file);
        const QByteArray bytes = ReadAll(file);
        auto decode = QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        // The type must be QString and not auto. The decoder returns an object that converts only
        // when it is assigned to a string, so hasError would otherwise be asked before anything
        // was decoded. Stateless makes a sequence cut off at the end an error, too.
        const QString text = decode(bytes);
        EXPECT_FALSE(decode.hasError());
        const QStringList lines = text.split('\n');
        EXPECT_TRUE(lines.last().isEmpty()); // a final line break
        QSet<QString> seen;
        // The last piece is the empty one after the final line break and is skipped: "a\nb\n"
        // splits into a, b and an empty text. The check for \r catches Windows line endings.
        for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
            const QString& w = lines[i];
            EXPECT_FALSE(w.isEmpty() || w.contains(' ') || w.contains('\r') || w.contains('\t')) << i;
            EXPECT_FALSE(seen.contains(w)) << w.toStdString();
            // The set holds each word once, so the size limits below count different words and not
            // lines.
            seen.insert(w);
        }
        EXPECT_GE(seen.size(), 40);
        EXPECT_LE(seen.size(), 700); // common words, not a dictionary
        for (const QString& w : l.words)
            EXPECT_TRUE(seen.contains(w)) << w.toStdString();
    }
    // A code that is too short, too long, empty or unknown finds nothing, and a path such as ../en
    // must not lead out of the folder of lists.
    for (const char* none : {"xx", "../en", "e", "eng", ""})
        EXPECT_TRUE(StopWordListFile(t.s().folders, QString::fromLatin1(none)).isEmpty()) << none;
    EXPECT_EQ(StopWordLanguageName("fr"), QStringLiteral("Français"));
    EXPECT_EQ(StopWordLanguageName("nl"), QStringLiteral("Nederlands"));
}

// "--exclusions fr" takes the French list; a file of that name in the folder would still win.
TEST(StopWordLists, TheCommandLineTakesALanguageCode)
{
    QTemporaryDir dir;
    // The program gets a home of its own, so the runs neither read nor change the settings of the
    // user who runs the tests.
    QTemporaryDir home;
    const QString text = QStringLiteral("le chat et la souris\nles chats de la maison\nle jardin et les fleurs\n"
                                        "la souris dans le jardin\nles fleurs de la maison\n");
    const QString source = Write(dir, "fr.txt", text.toUtf8());
    // This run without exclusions shows that "la" is normally listed. Without it, the word's
    // absence in the next run would prove nothing.
    const auto all = RunCli({"analyse", source, "--set", "WordCutBar=2"}, home.path());
    ASSERT_EQ(all.status, 0) << all.err.toStdString();
    EXPECT_TRUE(AnalysedWords(all).contains("la"));
    const auto french = RunCli({"analyse", source, "--set", "WordCutBar=2", "--exclusions", "fr"}, home.path());
    ASSERT_EQ(french.status, 0) << french.err.toStdString();
    const QStringList words = AnalysedWords(french);
    for (const char* gone : {"le", "la", "les", "et", "de", "dans"})
        EXPECT_FALSE(words.contains(gone)) << gone;
    // These four occur twice each in the text and are not stop words, so they must survive the
    // list.
    for (const char* kept : {"souris", "maison", "jardin", "fleurs"})
        EXPECT_TRUE(words.contains(kept)) << kept;
    // The settings keep the path of the list and not the code. The folder is part of the check
    // because the analysed text is called fr.txt as well.
    EXPECT_TRUE(SettingsText(home.path()).contains("stopwords/fr.txt"));
    // "xx" is neither a file nor a known code, so the run must fail and not go on without
    // exclusions.
    const auto unknown = RunCli({"analyse", source, "--exclusions", "xx"}, home.path());
    EXPECT_EQ(unknown.status, 1);
}
