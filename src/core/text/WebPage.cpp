#include "WebPage.h"

#include "session/Session.h"
#include "text/TextSources.h"
#include "text/TextDecoding.h"
#include "text/TextHelpers.h"
#include "text/WordAnalysis.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>
#include <memory>

namespace {

bool IsWebAddress(const QUrl& url)
{
    const QString scheme = url.scheme(); // QUrl keeps schemes in lower case
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
           && !url.host().isEmpty();
}

WebFetchResult Failure(WebFetchStatus status, const QString& reason, int httpStatus = 0)
{
    WebFetchResult r;
    r.status = status;
    r.reason = reason;
    r.httpStatus = httpStatus;
    return r;
}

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

// How much of the body Qt may hold before the handler has read it. Without a bound Qt reads
// the socket as fast as the server sends, faster than the handler takes the data, and a body
// without end fills memory long before the size cap is noticed.
constexpr qint64 kReadBufferBytes = 256 * 1024;

// One answer to one GET, redirects not followed.
struct Answer {
    int status = 0;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QString errorText;
    QByteArray body; // kept for a 200 answer only
    QByteArray contentType;
    QByteArray location;
    bool tooLarge = false;
    bool timedOut = false;
};

Answer Get(QNetworkAccessManager& manager, const QUrl& url, const WebFetchLimits& limits, int timeLeftMs)
{
    QNetworkRequest request(url);
    request.setRawHeader("Accept", kWebAccept);
    request.setHeader(QNetworkRequest::UserAgentHeader, QByteArray("Verbolith/" VERBOLITH_VERSION));
    request.setTransferTimeout(limits.transferTimeoutMs);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);

    std::unique_ptr<QNetworkReply> reply(manager.get(request));
    reply->setReadBufferSize(kReadBufferBytes);
    Answer a;
    bool headOnly = false; // an answer other than 200: its head says all
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);

    QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, [&] {
        a.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        a.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
        if (a.status != 200) {
            a.location = reply->rawHeader("Location");
            headOnly = true;
            return;
        }
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > limits.maxBytes) {
            a.tooLarge = true;
            reply->abort();
        }
    });
    qint64 discarded = 0;
    QObject::connect(reply.get(), &QNetworkReply::readyRead, [&] {
        if (a.tooLarge)
            return;
        if (headOnly) // the body of an error page or a redirect is not needed, but bounded too
            discarded += reply->skip(reply->bytesAvailable());
        else
            a.body += reply->read(limits.maxBytes + 1 - a.body.size());
        if (a.body.size() > limits.maxBytes || discarded > limits.maxBytes) {
            a.tooLarge = true;
            reply->abort();
        }
    });
    QObject::connect(&deadline, &QTimer::timeout, [&] {
        a.timedOut = true;
        reply->abort();
    });
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    deadline.start(timeLeftMs);
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    deadline.stop();

    if (!a.tooLarge && !a.timedOut) {
        a.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        a.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
        a.location = reply->rawHeader("Location");
        a.error = reply->error();
        a.errorText = reply->errorString();
        if (a.error == QNetworkReply::NoError && a.status == 200) {
            a.body += reply->read(limits.maxBytes + 1 - a.body.size());
            a.tooLarge = a.body.size() > limits.maxBytes;
        }
    }
    if (a.error != QNetworkReply::NoError || a.tooLarge || a.timedOut || headOnly)
        a.body.clear();
    reply->disconnect();
    return a;
}

} // namespace

WebFetchResult FetchWebPage(const QString& address, const WebFetchLimits& limits)
{
    QUrl url(address.trimmed(), QUrl::StrictMode);
    if (!IsWebAddress(url))
        return Failure(WebFetchStatus::BadAddress, QStringLiteral("not an http or https address"));

    // Redirects are followed here, one request at a time, so that each new address is checked
    // and counted before it is asked for.
    QNetworkAccessManager manager;
    QElapsedTimer clock;
    clock.start();
    int redirects = 0;
    for (;;) {
        const qint64 timeLeft = limits.totalTimeoutMs - clock.elapsed();
        if (timeLeft <= 0)
            return Failure(WebFetchStatus::TimedOut, QStringLiteral("the server did not answer in time"));
        Answer answer = Get(manager, url, limits, static_cast<int>(timeLeft));
        if (answer.tooLarge)
            return Failure(WebFetchStatus::TooLarge, QStringLiteral("the page is larger than %1 bytes").arg(limits.maxBytes), answer.status);
        if (answer.timedOut || answer.error == QNetworkReply::TimeoutError || answer.error == QNetworkReply::OperationCanceledError)
            return Failure(WebFetchStatus::TimedOut, QStringLiteral("the server did not answer in time"), answer.status);
        if (answer.status / 100 == 3 && !answer.location.isEmpty()) {
            const QUrl next = url.resolved(QUrl::fromEncoded(answer.location));
            if (!IsWebAddress(next))
                return Failure(WebFetchStatus::TransportError, QStringLiteral("redirected to an address that is not http or https"), answer.status);
            if (++redirects > limits.maxRedirects)
                return Failure(WebFetchStatus::TransportError, QStringLiteral("too many redirects"), answer.status);
            url = next;
            continue;
        }
        // The server answered, with something else than the page.
        if (answer.status != 0 && answer.status != 200)
            return Failure(WebFetchStatus::HttpStatus, QStringLiteral("HTTP status %1").arg(answer.status), answer.status);
        if (answer.error != QNetworkReply::NoError || answer.status != 200)
            return Failure(WebFetchStatus::TransportError, answer.errorText, answer.status);

        WebFetchResult r;
        r.status = WebFetchStatus::Ok;
        r.httpStatus = answer.status;
        r.body = std::move(answer.body);
        r.contentType = answer.contentType;
        return r;
    }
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
    const WebFetchResult page = FetchWebPage(url, s.text.WebLimits);
    if (page.status == WebFetchStatus::HttpStatus) {
        s.warn({23});
        return false;
    }
    // An empty page is no text source either; saying so beats ending the run silently.
    if (page.status != WebFetchStatus::Ok || page.body.isEmpty()) {
        s.warn({22});
        return false;
    }

    const QStringList lines = FilterWebLines(SplitTextLines(DecodeWebBody(page.body, page.contentType)));
    s.gen.WebSourcePending = false;
    StoreLoadedLines(s, lines);
    return true;
}

void URLChange(Session& s) { s.gen.WebSourcePending = true; }
