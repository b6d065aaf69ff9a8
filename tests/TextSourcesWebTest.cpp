// A web page as the text source, fetched from a real server on 127.0.0.1 inside the test.
#include "CliSupport.h"
#include "LocalHttpServer.h"
#include "TestSupport.h"

#include "engine/GenerationRun.h"
#include "shell/ControlHandlers.h"
#include "shell/StatusBarTexts.h"
#include "text/TextSources.h"
#include "text/WebPage.h"

#include <QProcess>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// For a fetch that brought no usable answer: no connection, a timeout, too many redirects, too
// much data or an address that is not for the web.
const QString kNotFound = "Web page could not be found or contain no valid data. Please check the URL.     ";
// For a server that did answer, but with an error status or an empty page.
const QString kNotRead = "Web page could not be read. Please check the URL.     ";

// Sorted by word, so that a test can name the words without depending on how equal frequencies are
// ranked.
QStringList RankedWords(const Session& s)
{
    QStringList words;
    for (const RankedEntry& e : s.text.RankedList)
        words.append(e.word);
    words.sort();
    return words;
}

TEST(WebFilter, KeepsLettersAndDropsMarkupCaseSensitively)
{
    struct Case { const char* line; const char* filtered; };
    // Markup words are cut out even inside other words, and what is cut or is no kept character
    // becomes a blank; runs of blanks shrink to one, and leading ones are dropped while a trailing
    // one stays. So "tables" loses "table" and leaves "s", and "Straße" loses "tr" and ß and
    // leaves "S a e". Accented Latin letters go, but Greek, Cyrillic and the euro sign stay. Case
    // counts: "UL LI" is removed, "ul li" is not.
    const Case cases[] = {
        {"tables at the café", "s at the caf "},
        {"Tables at the Café", "Tables at the Caf "}, // "table" does not match "Table"
        {"<td>scriptable</td>", "able "},
        {"<a href=\"http://www.example.org/\">link</a>", "a example org a "},
        {"UL LI ul li", "ul li"},
        {"Straße 5 €, naïve", "S a e \u20AC na ve"}, // "tr" is markup too
        {"Greek αβγ, яблоко!", "Greek αβγ яблоко "},
        {"   ", ""},
        {"&nbsp;&nbsp;word", "word"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FilterWebLine(QString::fromUtf8(c.line)), QString::fromUtf8(c.filtered)) << c.line;

    // Lines of one character or none are left out.
    EXPECT_EQ(FilterWebLines({"<br>", "x", "5 €", "ab"}), QStringList({"ab"}));
}

TEST(WebFilter, BodyDecodingFollowsTheHeaderThenTheContent)
{
    struct Case { const char* name; QByteArray contentType; QByteArray body; const char* text; };
    // A charset in the header wins even over content that is plainly UTF-8, hence "cafÃ©" in the
    // second case. Without one, valid UTF-8 is read as such and anything else as Windows-1252.
    // Under a UTF-8 header a stray byte becomes a blank and is not read as Windows-1252, which
    // differs from DecodeText on a file. NUL characters become blanks as well.
    const Case cases[] = {
        {"utf-8 header", "text/html; charset=UTF-8", "caf\xC3\xA9", "café"},
        {"latin header", "text/html; charset=\"ISO-8859-1\"", "caf\xC3\xA9", "cafÃ©"},
        {"windows-1252 header", "text/html;charset=windows-1252", "\x93x\x94 caf\xE9", "“x” café"},
        {"no header, valid utf-8", "text/html", "na\xC3\xAFve", "naïve"},
        {"no header, not utf-8", "", "caf\xE9", "café"},
        {"undecodable bytes under a utf-8 header", "text/html; charset=utf-8", "caf\xE9!", "caf !"},
        {"nul characters", "text/plain", QByteArray("a\0b", 3), "a b"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecodeWebBody(c.body, c.contentType), QString::fromUtf8(c.text)) << c.name;
}

// log is checked only for pages that fail, so the cases that load leave it empty.
struct WebCase {
    const char* name;
    const char* path;    // on the local server, or a whole address
    bool loaded;
    QString message;     // empty: none
    QString log;         // what the activity log says after "Web page: "
};

// Each way a page can fail gets the message of its kind and its own reason in the log.
TEST(WebPage, AnswersOfALocalServer)
{
    LocalHttpServer server;
    server.route("/page", LocalHttpServer::page(200, "text/html; charset=utf-8",
                                                "<html><body>\n<p>tables at the caf\xC3\xA9</p>\n</body></html>\n"));
    server.route("/moved", LocalHttpServer::redirect("/page"));
    server.route("/loop", LocalHttpServer::redirect("/loop"));
    server.route("/to-ftp", LocalHttpServer::redirect("ftp://127.0.0.1/page"));
    server.route("/error", LocalHttpServer::page(500, "text/html", "<html>broken</html>"));
    // The body of 3 MB is over the cap of 1 MB set below, yet the status has to be what is
    // reported: an error page's size does not matter.
    server.route("/large-404", LocalHttpServer::page(404, "text/html", QByteArray(3 << 20, 'x')));
    server.route("/empty", LocalHttpServer::page(200, "text/html", ""));
    // An array, because the text contains zero bytes and a plain C string would end at the first
    // one. The length leaves out the zero that the compiler adds at the end.
    static const char binary[] = "\xFF\xFE\x00\x01 garbage\x00\xC3 words here\n\x80\x81 more words\n";
    server.route("/binary", LocalHttpServer::page(200, "text/html; charset=utf-8", QByteArray(binary, sizeof binary - 1)));
    server.route("/silent", LocalHttpServer::streaming(LocalHttpServer::Mode::Silent));
    server.route("/trickle", LocalHttpServer::streaming(LocalHttpServer::Mode::Trickle));
    server.route("/gigabyte", LocalHttpServer::streaming(LocalHttpServer::Mode::Endless, "Content-Length: 1073741824\r\n"));
    server.route("/endless", LocalHttpServer::streaming(LocalHttpServer::Mode::Endless));
    server.route("/chunked", LocalHttpServer::streaming(LocalHttpServer::Mode::EndlessChunked));
    // The server speaks plain HTTP, so a TLS handshake with it has to fail. The table below keeps
    // a pointer into this array, which therefore has to live as long as the table.
    const QByteArray tls = QStringLiteral("https://127.0.0.1:%1/page").arg(server.port()).toUtf8();

    const WebCase cases[] = {
        {"page", "/page", true, {}, {}},
        {"followed redirect", "/moved", true, {}, {}},
        {"binary text", "/binary", true, {}, {}},
        {"404", "/nowhere", false, kNotRead, "the server answered with HTTP status 404"},
        {"404 with a body over the cap", "/large-404", false, kNotRead, "the server answered with HTTP status 404"},
        {"500", "/error", false, kNotRead, "the server answered with HTTP status 500"},
        {"empty page", "/empty", false, kNotRead, "the page is empty"},
        {"redirect loop", "/loop", false, kNotFound, "more than 5 redirects"},
        {"redirect to ftp", "/to-ftp", false, kNotFound, "redirected to ftp://127.0.0.1/page, which is not an http or https address"},
        {"silent server", "/silent", false, kNotFound, "timed out after 0.3 s without data"},
        {"trickling server", "/trickle", false, kNotFound, "timed out: not complete after 1.5 s"},
        {"a gigabyte announced", "/gigabyte", false, kNotFound, "larger than 1 MB"},
        {"endless body", "/endless", false, kNotFound, "larger than 1 MB"},
        {"endless chunked body", "/chunked", false, kNotFound, "larger than 1 MB"},
        {"TLS to a plain server", tls.constData(), false, kNotFound, "TLS handshake failed: "},
        {"ftp address", "ftp://127.0.0.1/page", false, kNotFound, "not an http or https address"},
        {"file address", "file:///etc/hostname", false, kNotFound, "not an http or https address"},
        {"no address", "", false, kNotFound, "not an http or https address"},
        {"closed port", "http://127.0.0.1:1/", false, kNotFound, "no answer from 127.0.0.1: Connection refused"},
    };
    for (const WebCase& c : cases) {
        TestSession t;
        Session& s = t.s();
        // The two timeouts catch different servers. The silent one runs into the 300 ms without
        // data, while the trickling one keeps sending often enough to avoid that and is stopped by
        // the total of 1500 ms.
        s.text.WebLimits.transferTimeoutMs = 300;
        s.text.WebLimits.totalTimeoutMs = 1500;
        // 1 MB, which is the figure that appears in the log texts for the announced gigabyte and
        // both endless bodies.
        s.text.WebLimits.maxBytes = 1 << 20;
        // A known source to begin with, so that a failed fetch can be seen to leave it in place.
        TakeLoadedText(s, {"previous source", "second line"}, "prev.txt", true);
        // A leading slash means a path on the local server. The empty address begins with the
        // terminating zero and so goes through unchanged, like the whole addresses.
        const QString address = c.path[0] == '/' ? server.url(c.path) : QString::fromUtf8(c.path);

        EXPECT_EQ(LoadWebPage(s, address), c.loaded) << c.name;
        EXPECT_EQ(t.host.messages.value(0), c.message) << c.name;
        // The page stays pending after a failure, so the next run tries again, and is settled once
        // it has been loaded.
        EXPECT_EQ(s.gen.WebSourcePending, !c.loaded) << c.name;
        if (!c.loaded) {
            EXPECT_EQ(s.text.SourceLines, QStringList({"previous source", "second line"})) << c.name;
            // Stops the test here if nothing was logged, since last() must not be called on an
            // empty list.
            ASSERT_FALSE(t.host.logLines.isEmpty()) << c.name;
            // Only a part of the line is compared: the reason stands after other text, and for the
            // TLS case the words following the colon are left open.
            EXPECT_TRUE(t.host.logLines.last().contains("Web page: " + c.log)) << c.name << ": " << t.host.logLines.last().toStdString();
        }
    }
}

// The body is read only as fast as it is taken: a server sending without end gets little
// further than the cap before the fetch stops it, so memory stays near the cap too.
TEST(WebPage, AnEndlessBodyIsHeldBackAndCutAtTheCap)
{
    // One server sends a plain body and the other a chunked one. Neither announces a length, so
    // the cap can only be noticed while the data arrives.
    for (const auto mode : {LocalHttpServer::Mode::Endless, LocalHttpServer::Mode::EndlessChunked}) {
        LocalHttpServer server;
        server.route("/endless", LocalHttpServer::streaming(mode));
        // The default limits, whose cap is the 20 MB named in the reason.
        const WebFetchLimits limits;
        const WebFetchResult r = FetchWebPage(server.url("/endless"), limits);
        EXPECT_EQ(r.status, WebFetchStatus::TooLarge);
        EXPECT_EQ(r.reason, "larger than 20 MB");
        // What had arrived before the cap is dropped, so a caller never gets the beginning of a
        // page as if it were the whole.
        EXPECT_TRUE(r.body.isEmpty());
        // the cap, the read buffer and what the sockets of both ends hold (a few MB)
        EXPECT_LT(server.endlessBytesSent(), 2 * limits.maxBytes) << int(mode);
    }
}

TEST(WebPage, AtMostFiveRedirectsAndOnlyToWebAddresses)
{
    struct Case { const char* path; int requests; WebFetchStatus status; };
    // The counts are the requests that reach the server. For /hop1 they are /hop1, /hop2 and
    // /page, which makes 3.
    const Case cases[] = {
        {"/loop", 6, WebFetchStatus::TransportError},   // the first request and five redirects
        {"/hop1", 3, WebFetchStatus::Ok},
        {"/to-file", 1, WebFetchStatus::TransportError}, // the file is never asked for
    };
    for (const Case& c : cases) {
        // A new server for each case, so that the count of requests starts at zero.
        LocalHttpServer server;
        server.route("/loop", LocalHttpServer::redirect("/loop"));
        server.route("/hop1", LocalHttpServer::redirect("/hop2"));
        // A whole address, where /hop1 redirects with a bare path: both forms have to be followed.
        server.route("/hop2", LocalHttpServer::redirect(server.url("/page").toUtf8()));
        server.route("/page", LocalHttpServer::page(200, "text/html", "alpha beta\n"));
        server.route("/to-file", LocalHttpServer::redirect("file:///etc/hostname"));
        const WebFetchResult r = FetchWebPage(server.url(c.path));
        EXPECT_EQ(r.status, c.status) << c.path << " " << r.reason.toStdString();
        EXPECT_EQ(server.requests().size(), c.requests) << c.path;
    }
}

TEST(WebPage, TheCafeSentenceKeepsTheAndCaf)
{
    LocalHttpServer server;
    server.route("/cafe", LocalHttpServer::page(200, "text/html; charset=utf-8",
                                                "<html><body>\ntables at the caf\xC3\xA9\n</body></html>\n"));
    TestSession t;
    Session& s = t.s();
    // The expected words depend on this setting, so the test first makes sure of it: of "s at the
    // caf", "the" and "caf" have three letters and stay, while "s" and "at" are too short.
    ASSERT_EQ(s.form.value(Ctl::WordCutBar), 3);
    ASSERT_TRUE(LoadWebPage(s, server.url("/cafe")));
    // The lines with the html and body tags consist of markup only. Nothing is left of them after
    // filtering, so one line remains of three.
    EXPECT_EQ(s.text.SourceLines, QStringList({"s at the caf "}));
    EXPECT_EQ(RankedWords(s), QStringList({"caf", "the"}));
    EXPECT_EQ(s.form.text(Ctl::Label3), "Lines: 1");
}

TEST(WebPage, OneRequestWithOurHeaders)
{
    LocalHttpServer server;
    server.route("/page", LocalHttpServer::page(200, "text/html", "alpha beta\ngamma delta\n"));
    ASSERT_EQ(FetchWebPage(server.url("/page")).status, WebFetchStatus::Ok);
    const QList<QByteArray> requests = server.requests();
    // Exactly one: the page is fetched directly, without asking for its headers first.
    ASSERT_EQ(requests.size(), 1);
    // Header names may be written in any case, so the whole request is compared in lower case.
    const QByteArray head = requests[0].toLower();
    EXPECT_TRUE(head.startsWith("get /page http/1.1\r\n")) << requests[0].constData();
    EXPECT_TRUE(head.contains("\r\naccept: text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8\r\n"));
    EXPECT_TRUE(head.contains("\r\nuser-agent: verbolith/")) << requests[0].constData();
}

// A run fetches the page only while WebSourcePending is set. Loading clears it and a changed
// address has to bring it back, which the count of requests on the server makes visible.
TEST(WebPage, TheRunFetchesOncePerAddress)
{
    LocalHttpServer server;
    server.route("/a", LocalHttpServer::page(200, "text/html", "apple apple pear\nplum apple pear\n"));
    server.route("/b", LocalHttpServer::page(200, "text/html", "lemon lemon lemon\nmango mango\n"));
    TestSession t;
    Session& s = t.s();
    s.gen.KeepLayout = true;
    s.form.setChecked(Ctl::CBURL, true);
    s.form.setText(Ctl::URL, server.url("/a"));
    // Setting the text changes only the form. The handler has to follow, as it would when the user
    // edits the address.
    RunControlHandler(s, Ctl::URL);

    StartLexait(s);
    ASSERT_TRUE(t.host.messages.isEmpty()) << t.host.messages.join('|').toStdString();
    // apple occurs three times, pear twice and plum once. The most frequent word is at index 1.
    EXPECT_EQ(s.gen.RankedWords[1], "apple");
    StartLexait(s); // the page is kept: no second request
    EXPECT_EQ(server.requests().size(), 1);

    s.form.setText(Ctl::URL, server.url("/b"));
    RunControlHandler(s, Ctl::URL);
    StartLexait(s);
    EXPECT_EQ(server.requests().size(), 2);
    // lemon leads with three, and nothing of the first page is left at the top.
    EXPECT_EQ(s.gen.RankedWords[1], "lemon");

    // A page that cannot be read ends the run with its message and stays pending.
    s.form.setText(Ctl::URL, server.url("/gone"));
    RunControlHandler(s, Ctl::URL);
    StartLexait(s);
    EXPECT_EQ(t.host.messages.value(0), kNotRead);
    EXPECT_TRUE(s.gen.WebSourcePending);
    // The busy mark has to be cleared on the way out after a failure too, so that another run can
    // be started.
    EXPECT_FALSE(s.gen.StartBusy);
}

// A page that never answers holds neither the run nor the window: Cancel ends the fetch and the
// run without a message, the status reads "Ready" again (without a time estimate), and the
// next run asks again.
TEST(WebPage, CancelEndsTheFetchOfAPageThatNeverAnswers)
{
    LocalHttpServer server;
    server.route("/silent", LocalHttpServer::streaming(LocalHttpServer::Mode::Silent));
    TestSession t;
    Session& s = t.s();
    TakeLoadedText(s, {"previous source", "second line"}, "prev.txt", true);
    s.form.setChecked(Ctl::CBURL, true);
    s.form.setText(Ctl::URL, server.url("/silent"));
    RunControlHandler(s, Ctl::URL);
    // Puts the start of a placement 3600000 ticks into the past, a left-over from which
    // ShowEstimatedTime could work out an estimate if it did not check that words are being
    // placed.
    s.gen.PlacementStart = s.ElapsedTicks() - 3600 * 1000; // an earlier run's placement
    QStringList statusWhileWaiting;
    // The timer can fire only if StartLexait keeps handling events while it waits for the server.
    // The lambda uses the test's own variables by reference, which works because they outlive the
    // call below.
    QTimer::singleShot(300, [&] {
        statusWhileWaiting.append(s.form.text(Ctl::StatusPanel));
        ShowEstimatedTime(s);
        statusWhileWaiting.append(s.form.text(Ctl::StatusPanel));
        CancelRun(s); // the progress window's Cancel
    });
    // Returns only because the timer cancels the run in the meantime.
    StartLexait(s);

    EXPECT_EQ(server.requests().size(), 1);
    EXPECT_TRUE(t.host.messages.isEmpty()) << t.host.messages.join('|').toStdString();
    // Both entries come from the timer, so two of them prove that it fired during the wait. It
    // also guards the index accesses below.
    ASSERT_EQ(statusWhileWaiting.size(), 2);
    EXPECT_EQ(statusWhileWaiting[1], statusWhileWaiting[0]); // no estimate before words are placed
    EXPECT_FALSE(statusWhileWaiting[1].startsWith("ETA")) << statusWhileWaiting[1].toStdString();
    EXPECT_EQ(s.form.text(Ctl::StatusPanel), "Ready");
    EXPECT_FALSE(s.gen.RunActive);
    EXPECT_FALSE(s.gen.StartBusy);
    EXPECT_FALSE(s.progress.visible);
    // Cancelling does not settle the page: it is still pending, so the next run fetches it.
    EXPECT_TRUE(s.gen.WebSourcePending);
    // The earlier source is untouched, as after any other failed fetch.
    EXPECT_EQ(s.text.SourceLines, QStringList({"previous source", "second line"}));
    ASSERT_FALSE(t.host.logLines.isEmpty());
    EXPECT_TRUE(t.host.logLines.last().contains("Web page: cancelled")) << t.host.logLines.last().toStdString();
}

// The same loaders through the command line: words and counts go to the output with status 0, and
// the message of a failure goes to the error output with status 1.
TEST(CliTextSources, WebPagesAndFilesOfEveryKind)
{
    LocalHttpServer server;
    server.route("/page", LocalHttpServer::page(200, "text/html; charset=utf-8",
                                                "<html><body>\n<p>apple apple pear</p>\n<p>apple tables</p>\n</body></html>\n"));
    const QString sheets = QStringLiteral(VERBOLITH_SOURCE_DIR "/tests/data/sheets/");
    struct Case { QString text; int status; QString out; QString err; };
    // For the page, apple is counted three times and pear once. "tables" does not show up because
    // the filter leaves only "s" of it.
    const Case cases[] = {
        {server.url("/page"), 0, "3\tapple\n1\tpear\n", {}},
        {server.url("/missing"), 1, {}, kNotRead},
        {"ftp://127.0.0.1/page", 1, {}, kNotFound},
        {sheets + "pairs.xlsx", 0, "12\tapple\n7\tpear\n", {}},
        {sheets + "pairs.xls", 0, "12\tapple\n7\tpear\n", {}},
        {sheets + "no_workbook.xlsx", 1, {}, "Warning: the Excel file could not be read."},
        {QStringLiteral(VERBOLITH_SOURCE_DIR "/tests/data/sources/letter.rtf"), 0, "4\tapple\n", {}},
    };
    for (const Case& c : cases) {
        // Two words are asked for and the exclusion list is switched off, so the result depends on
        // the text alone.
        const CliResult r = RunCli({"analyse", c.text, "--set", "AmountBar=2", "--set", "CBExclude=0"});
        EXPECT_EQ(r.status, c.status) << c.text.toStdString() << ": " << r.err.toStdString();
        if (c.status == 0) {
            // Only the beginning is compared, which allows the letter to be checked by its most
            // frequent word.
            EXPECT_TRUE(r.out.startsWith(c.out)) << c.text.toStdString() << ": " << r.out.toStdString();
        }
        // An empty expectation is contained in every string, so for the successful cases this
        // checks nothing further.
        EXPECT_TRUE(r.err.contains(c.err)) << c.text.toStdString() << ": " << r.err.toStdString();
    }
}

} // namespace
