#pragma once
// A web page as the text source: one blocking GET of an http or https address, bounded in
// time, size and redirects, and the filter that keeps the words of the page.

#include "state/ReadLimits.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

class Session;

enum class WebFetchStatus {
    Ok,
    BadAddress,     // not an http or https address
    TransportError, // no connection, a broken transfer, too many or refused redirects
    HttpStatus,     // the server answered with a status other than 200 (its body is not read)
    TooLarge,       // more than maxBytes (announced or sent)
    TimedOut,
    TlsError,       // the TLS handshake failed (certificate refused, no TLS spoken)
    Cancelled,      // the user ended the request
};

struct WebFetchResult {
    WebFetchStatus status = WebFetchStatus::TransportError;
    int httpStatus = 0;      // 0 when no answer came
    QByteArray body;         // empty unless status is Ok
    QByteArray contentType;  // the Content-Type header of the answer
    QString reason;          // a short English reason for the activity log ("larger than 20 MB")
};

// Whether the address is one the program fetches: http or https, with a host.
inline bool IsWebAddress(const QUrl& url)
{
    const QString scheme = url.scheme(); // QUrl keeps schemes in lower case
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
}

// A fetch that did not give the page, with the reason for the activity log.
inline WebFetchResult WebFetchFailure(WebFetchStatus status, const QString& reason, int httpStatus = 0)
{
    WebFetchResult r;
    r.status = status;
    r.reason = reason;
    r.httpStatus = httpStatus;
    return r;
}

// The Accept header sent with the request.
inline constexpr char kWebAccept[] = "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8";

// Fetches `address` (trimmed) with one GET, waiting in a local event loop until it ends.
// Needs a QCoreApplication. Redirects are followed only to http and https addresses. The
// network code is the web module, loaded at the first fetch.
WebFetchResult FetchWebPage(const QString& address, const WebFetchLimits& limits = {});

// The message (key of [Interactions]) for a page that failed or came empty: 23 "could not be
// read" when the server sent an answer that is no page (an error status, an empty body), 22
// "could not be found" when no answer came (bad address, no connection, TLS refused, time or
// size limit, too many redirects).
int WebPageMessage(const WebFetchResult& page);

// The body as text: UTF-8 when the Content-Type says so, Windows-1252 when it names a Latin
// code page, else as a text file is read (byte order mark, valid UTF-8, else Windows-1252).
// Characters that are no text (NUL, undecodable bytes) become spaces.
QString DecodeWebBody(const QByteArray& body, const QByteArray& contentType);

// One line of the page reduced to its words: every character 1..255 that is not an ASCII
// letter becomes a space, the markup strings (script, body, html, ...) are replaced by a space
// wherever they occur, case-sensitively, runs of spaces shrink to one and one leading space
// goes. Characters above 255 stay.
QString FilterWebLine(QString line);
// The filtered lines that are longer than one character.
QStringList FilterWebLines(const QStringList& lines);

// Fetches the page and makes it the text source (the run does this when the web source is
// pending). Shows the reason and returns false when the page could not be read; then nothing
// changes and the web source stays pending. Cancelling the run ends the fetch without a
// message.
bool LoadWebPage(Session& s, const QString& url);
// The URL field changed: the next run fetches the page again.
void URLChange(Session& s);
