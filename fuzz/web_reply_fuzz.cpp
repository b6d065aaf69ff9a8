// The handling of a web server's answer, on arbitrary answers: a local server sends the input
// as its whole reply to every request (so a redirect comes back to it until the limit), and the
// fetch must end with a result that keeps its promises: a page only for a 200 answer within the
// size limit, no body otherwise, a reason for every failure. The page's text then goes through
// the decoding and the word filter as a run takes it.
#include "FuzzReach.h"
#include "FuzzSession.h"
#include "text/TextHelpers.h"
#include "text/WebPage.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <cstdint>
#include <cstdlib>

namespace {

QByteArray& Reply()
{
    static QByteArray reply;
    return reply;
}

// Answers every connection with the current input, then closes it.
QTcpServer& Server()
{
    static QTcpServer* server = [] {
        auto* s = new QTcpServer;
        if (!s->listen(QHostAddress::LocalHost, 0))
            std::abort();
        QObject::connect(s, &QTcpServer::newConnection, s, [s] {
            while (QTcpSocket* socket = s->nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] {
                    // the request is read to its blank line, then answered once
                    if (!socket->readAll().contains("\r\n\r\n") || socket->property("answered").toBool())
                        return;
                    socket->setProperty("answered", true);
                    socket->write(Reply());
                    socket->disconnectFromHost();
                });
            }
        });
        return s;
    }();
    return *server;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzApplication();
    (void)Server();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    Reply() = QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
    WebFetchLimits limits;
    limits.transferTimeoutMs = 300;
    limits.totalTimeoutMs = 1000;
    limits.maxBytes = 64 * 1024;
    limits.maxRedirects = 3;
    const QString address = QStringLiteral("http://127.0.0.1:%1/page").arg(Server().serverPort());
    const WebFetchResult page = FetchWebPage(address, limits);
    if (page.status == WebFetchStatus::Ok) {
        FuzzInputTaken();
        if (page.httpStatus != 200 || page.body.size() > limits.maxBytes)
            std::abort();
        const QStringList lines = FilterWebLines(SplitTextLines(DecodeWebBody(page.body, page.contentType)));
        (void)lines;
    } else {
        if (!page.body.isEmpty() || page.reason.isEmpty())
            std::abort();
        const int message = WebPageMessage(page);
        if (message != 22 && message != 23)
            std::abort();
    }
    return 0;
}
