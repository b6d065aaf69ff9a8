#include "WebPage.h"

#include "session/Session.h"
#include "text/TextSources.h"
#include "support/TextDecoding.h"
#include "text/TextHelpers.h"
#include "text/WordAnalysis.h"
#include "text/WebModule.h"

#include <QUrl>

namespace {

// The charset parameter of a Content-Type header, in lower case, without quotes.
QByteArray Charset(const QByteArray& contentType)
{
    for (const QByteArray& part : contentType.split(';')) {
        const QByteArray p = part.trimmed();
        if (p.size() > 8 && p.left(8).toLower() == "charset=") {
            QByteArray value = p.mid(8).trimmed().toLower();
            if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
                value = value.mid(1, value.size() - 2);
            return value;
        }
    }
    return {};
}

} // namespace

WebFetchResult FetchWebPage(const QString& address, const WebFetchLimits& limits)
{
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    if (!IsWebAddress(url))
        return WebFetchFailure(WebFetchStatus::BadAddress, QStringLiteral("not an http or https address"));
    QString missing;
    const WebModuleFetch fetch = LoadWebModule(&missing);
    if (!fetch)
        return WebFetchFailure(WebFetchStatus::TransportError, QStringLiteral("web pages cannot be fetched: ") + missing);
    WebFetchResult result;
    fetch(&url, &limits, &result);
    return result;
}

int WebPageMessage(const WebFetchResult& page)
{
    const bool came = page.status == WebFetchStatus::HttpStatus || page.status == WebFetchStatus::Ok;
    return came ? 23 : 22;
}

QString DecodeWebBody(const QByteArray& body, const QByteArray& contentType)
{
    const QByteArray charset = Charset(contentType);
    QString text;
    if (charset == "utf-8" || charset == "utf8")
        text = QString::fromUtf8(body);
    else if (charset == "iso-8859-1" || charset == "latin1" || charset == "windows-1252" || charset == "cp1252"
             || charset == "us-ascii" || charset == "ascii")
        text = DecodeWindows1252(body);
    else
        text = DecodeText(body);
    for (QChar& c : text)
        if (c.unicode() == 0 || c == QChar::ReplacementCharacter)
            c = QLatin1Char(' ');
    return text;
}

QString FilterWebLine(QString line)
{
    for (QChar& c : line) {
        const char16_t u = c.unicode();
        const bool letter = (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
        if (u >= 1 && u <= 255 && !letter)
            c = QLatin1Char(' ');
    }
    // Markup left over from a page's source, in this order, wherever it occurs.
    static const char* const kMarkup[] = {"script", "body", "html", "div",  "br",   "http", "www",  "tr",
                                          "td",     "href", "head", "meta", "link", "css",  "class", "table",
                                          "img",    "alt",  "nbsp", "h1",   "h2",   "h3",   "UL",   "LI"};
    for (const char* m : kMarkup)
        line.replace(QLatin1String(m), QLatin1String(" "));

    // Runs of spaces shrink to one; then one leading space goes.
    QString out;
    out.reserve(line.size());
    for (const QChar c : line)
        if (c != QLatin1Char(' ') || out.isEmpty() || out.back() != QLatin1Char(' '))
            out.append(c);
    if (out.startsWith(QLatin1Char(' ')))
        out.remove(0, 1);
    return out;
}

QStringList FilterWebLines(const QStringList& lines)
{
    QStringList kept;
    for (const QString& line : lines) {
        QString filtered = FilterWebLine(line);
        if (filtered.size() > 1)
            kept.append(std::move(filtered));
    }
    return kept;
}

bool LoadWebPage(Session& s, const QString& url)
{
    WebFetchLimits limits = s.text.WebLimits;
    // the run's Cancel ends the request
    if (s.gen.RunActive)
        limits.cancelled = [&s] { return !s.gen.RunActive; };
    const WebFetchResult page = FetchWebPage(url, limits);
    if (page.status == WebFetchStatus::Cancelled) {
        s.LogActivity(QStringLiteral("Web page: cancelled"));
        return false;
    }
    // A page that came but cannot serve (an error status, an empty body) is "could not be
    // read"; a page that never came (no server, refused, too slow, too large, redirected
    // too often) is "could not be found". The log says which and why.
    const bool empty = page.status == WebFetchStatus::Ok && page.body.isEmpty();
    if (page.status != WebFetchStatus::Ok || empty) {
        s.LogActivity(QStringLiteral("Web page: ") + (empty ? QStringLiteral("the page is empty") : page.reason));
        s.warn({WebPageMessage(page)});
        return false;
    }

    QStringList lines = FilterWebLines(SplitTextLines(DecodeWebBody(page.body, page.contentType)));
    s.gen.WebSourcePending = false;
    StoreLoadedLines(s, std::move(lines));
    return true;
}

void URLChange(Session& s) { s.gen.WebSourcePending = true; }
