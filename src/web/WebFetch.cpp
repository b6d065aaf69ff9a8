// The network half of the web page source, built as a module of its own: Qt's network
// library (and what it loads: Kerberos, proxies, TLS) is loaded only when a page is fetched.

#include "text/WebPage.h"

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

// How often a request that can be cancelled asks whether it was.
constexpr int kCancelCheckMs = 50;

// One answer to one GET, redirects not followed.
struct Answer {
    enum class End { Finished, StoppedAtHead, TooLarge, IdleTimeout, TotalTimeout, Cancelled };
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
    QTimer cancelCheck; // whether the user ended the request
    QObject::connect(&cancelCheck, &QTimer::timeout, [&] {
        if (limits.cancelled())
            stop(Answer::End::Cancelled);
    });
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    deadline.start(timeLeftMs);
    idle.start(limits.transferTimeoutMs);
    if (limits.cancelled)
        cancelCheck.start(kCancelCheckMs);
    // Without a way to cancel, the user's input waits until the request ends; with one the
    // window goes on (its Cancel ends the request).
    if (!reply->isFinished() && !(limits.cancelled && limits.cancelled()))
        loop.exec(limits.cancelled ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    else if (!reply->isFinished())
        stop(Answer::End::Cancelled);
    cancelCheck.stop();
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

// One GET of `url` (an http or https address), following redirects to such addresses.
WebFetchResult FetchOverNetwork(QUrl url, const WebFetchLimits& limits)
{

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
            return WebFetchFailure(WebFetchStatus::TimedOut, totalTimeout);
        Answer answer = Get(manager, url, limits, static_cast<int>(timeLeft));
        switch (answer.end) {
        case Answer::End::TooLarge:
            return WebFetchFailure(WebFetchStatus::TooLarge, QStringLiteral("larger than %1").arg(ByteCount(limits.maxBytes)), answer.status);
        case Answer::End::IdleTimeout:
            return WebFetchFailure(WebFetchStatus::TimedOut, QStringLiteral("timed out after %1 without data").arg(Seconds(limits.transferTimeoutMs)),
                           answer.status);
        case Answer::End::TotalTimeout:
            return WebFetchFailure(WebFetchStatus::TimedOut, totalTimeout, answer.status);
        case Answer::End::Cancelled:
            return WebFetchFailure(WebFetchStatus::Cancelled, QStringLiteral("cancelled"), answer.status);
        case Answer::End::Finished:
        case Answer::End::StoppedAtHead:
            break;
        }
        if (answer.status / 100 == 3 && !answer.location.isEmpty()) {
            const QUrl next = url.resolved(QUrl::fromEncoded(answer.location));
            if (!IsWebAddress(next))
                return WebFetchFailure(WebFetchStatus::TransportError,
                               QStringLiteral("redirected to %1, which is not an http or https address").arg(next.toDisplayString()),
                               answer.status);
            if (++redirects > limits.maxRedirects)
                return WebFetchFailure(WebFetchStatus::TransportError, QStringLiteral("more than %1 redirects").arg(limits.maxRedirects),
                               answer.status);
            url = next;
            continue;
        }
        // The server answered, with something else than the page.
        if (answer.status != 0 && answer.status != 200)
            return WebFetchFailure(WebFetchStatus::HttpStatus, QStringLiteral("the server answered with HTTP status %1").arg(answer.status),
                           answer.status);
        if (answer.error == QNetworkReply::SslHandshakeFailedError)
            return WebFetchFailure(WebFetchStatus::TlsError, QStringLiteral("TLS handshake failed: ") + TlsReason(answer));
        if (answer.error != QNetworkReply::NoError || answer.status != 200)
            return WebFetchFailure(WebFetchStatus::TransportError, QStringLiteral("no answer from %1: %2").arg(url.host(), answer.errorText),
                           answer.status);

        WebFetchResult r;
        r.status = WebFetchStatus::Ok;
        r.httpStatus = answer.status;
        r.body = std::move(answer.body);
        r.contentType = answer.contentType;
        return r;
    }
}


} // namespace

// The module's entry (see LoadWebModule in the core).
extern "C" __attribute__((visibility("default"))) void verbolith_fetch_web_page(const QUrl* url, const WebFetchLimits* limits,
                                                                               WebFetchResult* result)
{
    *result = FetchOverNetwork(*url, *limits);
}
