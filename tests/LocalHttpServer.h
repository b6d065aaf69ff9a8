#pragma once
// A small HTTP server on 127.0.0.1 for the tests, in a thread of its own so that it answers
// while the test waits (in a fetch's event loop or for a child process). Each path gets a
// canned answer; unknown paths get 404. Requests are recorded.

#include <QAtomicInteger>
#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

class LocalHttpServer {
public:
    enum class Mode {
        Answer,  // the head and the body, then the connection closes
        Silent,  // reads the request and never answers
        Trickle, // the head, then two bytes every 20 ms for as long as the client listens
        Endless, // the head, then data as fast as the client takes it, until it goes away
        EndlessChunked, // as Endless, in chunked transfer encoding
    };
    struct Reply {
        QByteArray head; // status line and headers, each ending in CR LF, without the blank line
        QByteArray body;
        Mode mode = Mode::Answer;
    };

    // A complete answer with Content-Type and Content-Length.
    static Reply page(int status, const QByteArray& contentType, const QByteArray& body)
    {
        Reply r;
        r.head = "HTTP/1.1 " + QByteArray::number(status) + " Canned\r\nContent-Type: " + contentType
                 + "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n";
        r.body = body;
        return r;
    }
    static Reply redirect(const QByteArray& location)
    {
        Reply r;
        r.head = "HTTP/1.1 302 Found\r\nLocation: " + location + "\r\nContent-Type: text/html\r\nContent-Length: 5\r\nConnection: close\r\n";
        r.body = "moved";
        return r;
    }
    static Reply streaming(Mode mode, const QByteArray& extraHeaders = {})
    {
        Reply r;
        r.head = "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\n" + extraHeaders;
        if (mode == Mode::EndlessChunked)
            r.head += "Transfer-Encoding: chunked\r\n";
        r.mode = mode;
        return r;
    }

    LocalHttpServer()
    {
        thread_.start();
        root_ = new QObject;
        root_->moveToThread(&thread_);
        QMetaObject::invokeMethod(
            root_,
            [this] {
                auto* server = new QTcpServer(root_);
                server->listen(QHostAddress::LocalHost, 0);
                port_ = server->serverPort();
                QObject::connect(server, &QTcpServer::newConnection, root_, [this, server] {
                    while (QTcpSocket* socket = server->nextPendingConnection())
                        accept(socket);
                });
            },
            Qt::BlockingQueuedConnection);
    }

    ~LocalHttpServer()
    {
        QMetaObject::invokeMethod(root_, [this] { delete root_; }, Qt::BlockingQueuedConnection);
        thread_.quit();
        thread_.wait();
    }

    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    void route(const QByteArray& path, const Reply& reply)
    {
        QMutexLocker lock(&mutex_);
        routes_.insert(path, reply);
    }
    quint16 port() const { return port_; }
    QString url(const char* path) const { return QStringLiteral("http://127.0.0.1:%1%2").arg(port_).arg(QLatin1String(path)); }
    // The body bytes written by the endless answers so far.
    qint64 endlessBytesSent() const { return endlessSent_.loadRelaxed(); }
    // The heads of the requests received so far, in order.
    QList<QByteArray> requests() const
    {
        QMutexLocker lock(&mutex_);
        return requests_;
    }

private:
    void accept(QTcpSocket* socket)
    {
        auto* received = new QByteArray;
        QObject::connect(socket, &QObject::destroyed, [received] { delete received; });
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, received] {
            if (received->contains("\r\n\r\n")) { // answered already: the rest is ignored
                socket->readAll();
                return;
            }
            received->append(socket->readAll());
            if (received->startsWith('\x16')) { // a TLS handshake: this server speaks plain HTTP only
                received->append("\r\n\r\n");
                socket->write("HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
                socket->disconnectFromHost();
                return;
            }
            const qsizetype end = received->indexOf("\r\n\r\n");
            if (end >= 0)
                answer(socket, received->left(end));
        });
    }

    void answer(QTcpSocket* socket, const QByteArray& head)
    {
        const QList<QByteArray> words = head.left(head.indexOf("\r\n")).split(' ');
        const QByteArray path = words.value(1);
        Reply reply = page(404, "text/html", "<html><body>not here</body></html>");
        {
            QMutexLocker lock(&mutex_);
            requests_.append(head);
            reply = routes_.value(path, reply);
        }
        socket->write(reply.head + "\r\n");
        switch (reply.mode) {
        case Mode::Answer:
            socket->write(reply.body);
            socket->disconnectFromHost();
            break;
        case Mode::Silent:
            break;
        case Mode::Trickle: {
            auto* timer = new QTimer(socket);
            QObject::connect(timer, &QTimer::timeout, socket, [socket] { socket->write("a "); });
            timer->start(20);
            break;
        }
        case Mode::Endless:
        case Mode::EndlessChunked: {
            const QByteArray chunk(64 * 1024, 'x');
            const QByteArray framed = reply.mode == Mode::Endless ? chunk : QByteArray::number(chunk.size(), 16) + "\r\n" + chunk + "\r\n";
            auto feed = [this, socket, chunk, framed] {
                if (socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() < 4 * framed.size()) {
                    socket->write(framed);
                    endlessSent_.fetchAndAddRelaxed(chunk.size());
                }
            };
            QObject::connect(socket, &QTcpSocket::bytesWritten, socket, feed);
            feed();
            break;
        }
        }
    }

    QThread thread_;
    QObject* root_ = nullptr;
    quint16 port_ = 0;
    mutable QMutex mutex_;
    QHash<QByteArray, Reply> routes_;
    QList<QByteArray> requests_;
    QAtomicInteger<qint64> endlessSent_ = 0;
};
