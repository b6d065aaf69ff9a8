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
#include <QSslError>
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

// A byte count as the limits are usually given: "20 MB", "512 KB", "1000 bytes".
QString ByteCount(qint64 bytes)
{
    if (bytes > 0 && bytes % (1024 * 1024) == 0)
        return QStringLiteral("%1 MB").arg(bytes / (1024 * 1024));
    if (bytes > 0 && bytes % 1024 == 0)
        return QStringLiteral("%1 KB").arg(bytes / 1024);
    return QStringLiteral("%1 bytes").arg(bytes);
}

QString Seconds(int ms) { return QStringLiteral("%1 s").arg(QString::number(ms / 1000.0)); }

// How much of the body Qt may hold before the handler has read it. Without a bound Qt reads
// the socket as fast as the server sends, faster than the handler takes the data, and a body
// without end fills memory long before the size cap is noticed.
constexpr qint64 kReadBufferBytes = 256 * 1024;

// One answer to one GET, redirects not followed.
struct Answer {
    enum class End { Finished, StoppedAtHead, TooLarge, IdleTimeout, TotalTimeout };
    End end = End::Finished;
    int status = 0;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QString errorText;
    QStringList tlsErrors;
    QByteArray body; // kept for a 200 answer only
    QByteArray contentType;
    QByteArray location;
};

Answer Get(QNetworkAccessManager& manager, const QUrl& url, const WebFetchLimits& limits, int timeLeftMs)
{
    QNetworkRequest request(url);
    request.setRawHeader("Accept", kWebAccept);
    request.setHeader(QNetworkRequest::UserAgentHeader, QByteArray("Verbolith/" VERBOLITH_VERSION));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);

    std::unique_ptr<QNetworkReply> reply(manager.get(request));
    reply->setReadBufferSize(kReadBufferBytes);
    Answer a;
    QEventLoop loop;
    QTimer deadline; // the whole request
    deadline.setSingleShot(true);
    QTimer idle;     // no data for this long; restarted by every byte
    idle.setSingleShot(true);
    auto stop = [&](Answer::End end) {
        if (a.end != Answer::End::Finished)
            return;
        a.end = end;
        reply->abort();
    };

    QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, [&] {
        idle.start(limits.transferTimeoutMs);
        a.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        a.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
        a.location = reply->rawHeader("Location");
        if (a.status != 200) { // an error page or a redirect: its head says all
            stop(Answer::End::StoppedAtHead);
            return;
        }
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > limits.maxBytes)
            stop(Answer::End::TooLarge);
    });
    QObject::connect(reply.get(), &QNetworkReply::readyRead, [&] {
        idle.start(limits.transferTimeoutMs);
        if (a.end != Answer::End::Finished)
            return;
        a.body += reply->read(limits.maxBytes + 1 - a.body.size());
        if (a.body.size() > limits.maxBytes)
            stop(Answer::End::TooLarge);
    });
    QObject::connect(reply.get(), &QNetworkReply::downloadProgress, [&] { idle.start(limits.transferTimeoutMs); });
    QObject::connect(reply.get(), &QNetworkReply::sslErrors, [&](const QList<QSslError>& errors) {
        for (const QSslError& e : errors)
            a.tlsErrors.append(e.errorString());
    });
    QObject::connect(&deadline, &QTimer::timeout, [&] { stop(Answer::End::TotalTimeout); });
    QObject::connect(&idle, &QTimer::timeout, [&] { stop(Answer::End::IdleTimeout); });
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    deadline.start(timeLeftMs);
    idle.start(limits.transferTimeoutMs);
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    deadline.stop();
    idle.stop();

    if (a.end == Answer::End::Finished) {
        a.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        a.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
        a.location = reply->rawHeader("Location");
        a.error = reply->error();
        a.errorText = reply->errorString();
        if (a.error == QNetworkReply::NoError && a.status == 200) {
            a.body += reply->read(limits.maxBytes + 1 - a.body.size());
            if (a.body.size() > limits.maxBytes)
                a.end = Answer::End::TooLarge;
        }
    }
    if (a.end != Answer::End::Finished || a.error != QNetworkReply::NoError)
        a.body.clear();
    reply->disconnect();
    return a;
}

// The part of Qt's text after "SSL handshake failed: ", which says what went wrong.
QString TlsReason(const Answer& a)
{
    if (!a.tlsErrors.isEmpty())
        return a.tlsErrors.join(QStringLiteral("; "));
    const QString prefix = QStringLiteral("SSL handshake failed: ");
    return a.errorText.startsWith(prefix, Qt::CaseInsensitive) ? a.errorText.mid(prefix.size()) : a.errorText;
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
    const QString totalTimeout = QStringLiteral("timed out: not complete after %1").arg(Seconds(limits.totalTimeoutMs));
    int redirects = 0;
    for (;;) {
        const qint64 timeLeft = limits.totalTimeoutMs - clock.elapsed();
        if (timeLeft <= 0)
            return Failure(WebFetchStatus::TimedOut, totalTimeout);
        Answer answer = Get(manager, url, limits, static_cast<int>(timeLeft));
        switch (answer.end) {
        case Answer::End::TooLarge:
            return Failure(WebFetchStatus::TooLarge, QStringLiteral("larger than %1").arg(ByteCount(limits.maxBytes)), answer.status);
        case Answer::End::IdleTimeout:
            return Failure(WebFetchStatus::TimedOut, QStringLiteral("timed out after %1 without data").arg(Seconds(limits.transferTimeoutMs)),
                           answer.status);
        case Answer::End::TotalTimeout:
            return Failure(WebFetchStatus::TimedOut, totalTimeout, answer.status);
        case Answer::End::Finished:
        case Answer::End::StoppedAtHead:
            break;
        }
        if (answer.status / 100 == 3 && !answer.location.isEmpty()) {
            const QUrl next = url.resolved(QUrl::fromEncoded(answer.location));
            if (!IsWebAddress(next))
                return Failure(WebFetchStatus::TransportError,
                               QStringLiteral("redirected to %1, which is not an http or https address").arg(next.toDisplayString()),
                               answer.status);
            if (++redirects > limits.maxRedirects)
                return Failure(WebFetchStatus::TransportError, QStringLiteral("more than %1 redirects").arg(limits.maxRedirects),
                               answer.status);
            url = next;
            continue;
        }
        // The server answered, with something else than the page.
        if (answer.status != 0 && answer.status != 200)
            return Failure(WebFetchStatus::HttpStatus, QStringLiteral("the server answered with HTTP status %1").arg(answer.status),
                           answer.status);
        if (answer.error == QNetworkReply::SslHandshakeFailedError)
            return Failure(WebFetchStatus::TlsError, QStringLiteral("TLS handshake failed: ") + TlsReason(answer));
        if (answer.error != QNetworkReply::NoError || answer.status != 200)
            return Failure(WebFetchStatus::TransportError, QStringLiteral("no answer from %1: %2").arg(url.host(), answer.errorText),
                           answer.status);

        WebFetchResult r;
        r.status = WebFetchStatus::Ok;
        r.httpStatus = answer.status;
        r.body = std::move(answer.body);
        r.contentType = answer.contentType;
        return r;
    }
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
    const WebFetchResult page = FetchWebPage(url, s.text.WebLimits);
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
