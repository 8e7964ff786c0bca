/*
 * An HTTP proxy on the local machine that passes a program's requests to a real service and spoils
 * the chosen answers. accept() takes connections, readFrom() cuts whole requests out of the bytes,
 * and serve() decides between forwarding, replacing and silence. forward() collects the service's
 * full answer, and play() writes it back with or without the fault. answered() then frees the
 * connection for the next request. Everything runs on signals in one event loop, with buffers_ and
 * busy_ holding the state per connection.
 */
#include "fault_proxy.h"

#include <QDebug>
#include <QPointer>
#include <QSslCertificate>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <memory>
#include <utility>

#ifdef Q_OS_WIN
#include <winsock2.h>
#else
#include <sys/socket.h>
#endif

namespace {

// Headers that frame a message or belong to one connection: each side sets its own.
bool framing(const QByteArray& lowerName)
{
    return lowerName == "content-length" || lowerName == "transfer-encoding" || lowerName == "connection" ||
           lowerName == "keep-alive" || lowerName == "proxy-connection" || lowerName == "te" ||
           lowerName == "trailer" || lowerName == "upgrade";
}

// Joins the chunks of a chunked body. For "5\r\nhello\r\n0\r\n\r\n" the first size line ends at 1,
// the five bytes start at 3, and the next size line is at 1 + 2 + 5 + 2 = 10, where the 0 ends the
// walk. A body cut off early gives what has arrived.
QByteArray dechunked(const QByteArray& bytes)
{
    QByteArray body;
    qsizetype at = 0;
    for (;;) {
        const qsizetype lineEnd = bytes.indexOf("\r\n", at);
        if (lineEnd < 0) {
            break;
        }
        bool ok = false;
        // Sizes are hexadecimal, and an extension may follow after a semicolon.
        const qint64 size = bytes.mid(at, lineEnd - at).split(';').first().trimmed().toLongLong(&ok, 16);
        if (!ok || size == 0) {
            break;
        }
        body += bytes.mid(lineEnd + 2, size);
        at = lineEnd + 2 + size + 2;
    }
    return body;
}

// Closes with a reset rather than an orderly end: the peer's unread bytes are gone and its next
// read fails, as when a router or the server's process drops the connection.
void resetConnection(QTcpSocket* socket)
{
    const qintptr descriptor = socket->socketDescriptor();
    if (descriptor != -1) {
        // Lingering switched on with a time of zero makes the close send a reset and drop unsent
        // data. It has to be set before abort() closes the descriptor.
        linger option{};
        option.l_onoff = 1;
        option.l_linger = 0;
#ifdef Q_OS_WIN
        ::setsockopt(static_cast<SOCKET>(descriptor), SOL_SOCKET, SO_LINGER, reinterpret_cast<const char*>(&option),
                     sizeof option);
#else
        ::setsockopt(int(descriptor), SOL_SOCKET, SO_LINGER, &option, sizeof option);
#endif
    }
    socket->abort();
}

} // namespace

FaultProxy::FaultProxy(const QUrl& service, const QString& caCertificates, QObject* parent)
    : QObject(parent), server_(new QTcpServer(this)), service_(service),
      ssl_(QSslConfiguration::defaultConfiguration())
{
    // Added to the default certificates, so a service with a certificate of its own can be reached
    // over TLS.
    if (!caCertificates.isEmpty()) {
        ssl_.addCaCertificates(QSslCertificate::fromPath(caCertificates, QSsl::Pem));
    }
    connect(server_, &QTcpServer::pendingConnectionAvailable, this, &FaultProxy::accept);
    // Port 0 takes a free port; address() reads back which one it became.
    server_->listen(QHostAddress::LocalHost, 0);
}

FaultProxy::~FaultProxy() = default;

QString FaultProxy::address() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(server_->serverPort());
}

// Sets the fault for requests with this method whose path ends in pathEnd, and starts the counts
// afresh. One fault is held at a time, so a second call replaces the first.
void FaultProxy::hurt(const QByteArray& method, const QByteArray& pathEnd, Hurt hurt)
{
    hurtMethod_ = method;
    hurtPathEnd_ = pathEnd;
    hurt_ = std::move(hurt);
    matched_ = 0;
    bodyBytesSent_ = 0;
    closedByProgram_ = false;
}

// An empty method switches the matching off in serve(). The counts keep their values, and a
// request already on its way to the service keeps its own copy of the fault.
void FaultProxy::heal()
{
    hurtMethod_.clear();
    hurtPathEnd_.clear();
    hurt_ = {};
}

void FaultProxy::accept()
{
    while (QTcpSocket* client = server_->nextPendingConnection()) {
        client->setParent(this);
        connect(client, &QTcpSocket::readyRead, this, [this, client] { readFrom(client); });
        connect(client, &QTcpSocket::disconnected, this, [this, client] {
            // Both maps are keyed by the pointer, so the entries must go with the socket: a later
            // socket could get the same address and inherit old bytes or a busy mark.
            buffers_.remove(client);
            busy_.remove(client);
            client->deleteLater();
        });
    }
}

// Takes one request at a time. Bytes that come while an answer is under way stay in the buffer
// until answered() calls here again, so answers keep the order of the requests.
void FaultProxy::readFrom(QTcpSocket* client)
{
    QByteArray& buffer = buffers_[client];
    buffer += client->readAll();
    if (busy_.value(client)) {
        return;
    }
    const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0) {
        return;
    }
    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
    Request request{requestLine.value(0), requestLine.value(1), {}, {}};
    qint64 length = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0) {
            const QByteArray name = lines[i].left(colon).trimmed();
            const QByteArray value = lines[i].mid(colon + 1).trimmed();
            if (name.compare("content-length", Qt::CaseInsensitive) == 0) {
                length = value.toLongLong();
            }
            request.headers.append({name, value});
        }
    }
    // The body may come later than the headers. "POST /x HTTP/1.1" with "Content-Length: 5" has
    // its header end at 35, so 35 + 4 + 5 = 44 bytes are needed; with fewer, the next readyRead
    // tries again.
    if (buffer.size() < headerEnd + 4 + length) {
        return;
    }
    request.body = buffer.mid(headerEnd + 4, length);
    buffer.remove(0, headerEnd + 4 + length);
    // The request is taken out and the connection marked busy before serving, because a replaced
    // answer is played at once and answered() may come back into readFrom() before serve()
    // returns.
    busy_[client] = true;
    serve(client, request);
}

void FaultProxy::serve(QTcpSocket* client, const Request& request)
{
    const qsizetype query = request.target.indexOf('?');
    // The query is left out of the comparison, so a path end of /items also fits /items?page=2.
    const QByteArray path = query < 0 ? request.target : request.target.left(query);
    if (hurtMethod_.isEmpty() || request.method != hurtMethod_ || !path.endsWith(hurtPathEnd_)) {
        forward(client, request, {});
        return;
    }
    ++matched_;
    // Started again for each matching request, so these two describe the last one, while matched_
    // counts them all since hurt().
    bodyBytesSent_ = 0;
    closedByProgram_ = false;
    switch (hurt_.fault) {
    case Fault::Silent:
        // The connection stays busy until the program gives up on it.
        return;
    case Fault::Replaced:
        // The service is not asked at all here; the answer is made up from the given status and
        // body.
        play(client, {"HTTP/1.1 " + QByteArray::number(hurt_.status) + " Status", {{"Content-Type", "application/json"}},
                      hurt_.body},
             {});
        return;
    default:
        forward(client, request, hurt_);
    }
}

// Sends the request on over a connection of its own and plays the answer once the service has
// closed it. The fault comes by value, so a later hurt() or heal() does not change an answer under
// way.
void FaultProxy::forward(QTcpSocket* client, const Request& request, Hurt hurt)
{
    const bool tls = service_.scheme() == QLatin1String("https");
    const quint16 port = quint16(service_.port(tls ? 443 : 80));
    QTcpSocket* upstream = nullptr;
    if (tls) {
        auto* socket = new QSslSocket(this);
        socket->setSslConfiguration(ssl_);
        socket->connectToHostEncrypted(service_.host(), port);
        upstream = socket;
    } else {
        upstream = new QTcpSocket(this);
        upstream->connectToHost(service_.host(), port);
    }

    // One connection per request, closed by the service after its answer: the end of the answer
    // is the end of the connection. Asked without compression, so the body can be cut and padded.
    QByteArray bytes = request.method + ' ' + request.target + " HTTP/1.1\r\n";
    for (const auto& [name, value] : request.headers) {
        const QByteArray lower = name.toLower();
        // The body is passed on unchanged, so its content-length stays while the other framing
        // headers go. Host is written anew below for the service.
        if (lower == "host" || lower == "accept-encoding" || (framing(lower) && lower != "content-length")) {
            continue;
        }
        bytes += name + ": " + value + "\r\n";
    }
    bytes += "Host: " + service_.host().toUtf8() + ':' + QByteArray::number(port) + "\r\nConnection: close\r\n\r\n";
    bytes += request.body;
    // Written before the connection is up: the socket keeps the bytes and sends them once
    // connected or, with TLS, encrypted.
    upstream->write(bytes);

    auto received = std::make_shared<QByteArray>();
    // Shared by the two handlers below, so that whichever comes first answers and the other does
    // nothing.
    auto over = std::make_shared<bool>(false);
    // The program may hang up before the service has answered; the pointer is then null and the
    // answer is dropped.
    const QPointer<QTcpSocket> program(client);
    connect(upstream, &QTcpSocket::readyRead, this, [upstream, received] { *received += upstream->readAll(); });
    connect(upstream, &QTcpSocket::disconnected, this, [this, upstream, received, over, program, hurt] {
        if (std::exchange(*over, true)) {
            return;
        }
        *received += upstream->readAll();
        upstream->deleteLater();
        if (program) {
            play(program, parseAnswer(*received), hurt);
        }
    });
    connect(upstream, &QTcpSocket::errorOccurred, this, [this, upstream, over, program](QAbstractSocket::SocketError error) {
        // The service closing the connection is reported as an error too, but it is the normal end
        // of an answer and is left to the disconnected handler.
        if (error == QAbstractSocket::RemoteHostClosedError || std::exchange(*over, true)) {
            return;
        }
        qWarning().noquote() << "fault proxy: the service cannot be reached:" << upstream->errorString();
        upstream->deleteLater();
        if (program) {
            play(program, {"HTTP/1.1 502 Bad Gateway", {}, {}}, {});
        }
    });
}

// Puts the status line, the kept headers and the caller's framing together. The framing is passed
// in because parseAnswer() strips the service's own, and each fault announces the body in its own
// way.
QByteArray FaultProxy::head(const Answer& answer, const QByteArray& framing)
{
    QByteArray bytes = answer.statusLine + "\r\n";
    for (const auto& [name, value] : answer.headers) {
        bytes += name + ": " + value + "\r\n";
    }
    return bytes + framing + "Connection: keep-alive\r\n\r\n";
}

FaultProxy::Answer FaultProxy::parseAnswer(const QByteArray& bytes)
{
    Answer answer;
    const qsizetype headerEnd = bytes.indexOf("\r\n\r\n");
    if (headerEnd < 0) {
        answer.statusLine = "HTTP/1.1 502 Bad Gateway";
        return answer;
    }
    const QList<QByteArray> lines = bytes.left(headerEnd).split('\n');
    answer.statusLine = lines.first().trimmed();
    bool chunked = false;
    // -1 stands for no length given: the body is then whatever came until the connection closed. A
    // chunked body is unpacked whatever length was announced.
    qint64 length = -1;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon <= 0) {
            continue;
        }
        const QByteArray name = lines[i].left(colon).trimmed();
        const QByteArray value = lines[i].mid(colon + 1).trimmed();
        const QByteArray lower = name.toLower();
        if (lower == "transfer-encoding") {
            chunked = value.toLower().contains("chunked");
        } else if (lower == "content-length") {
            length = value.toLongLong();
        } else if (!framing(lower)) {
            answer.headers.append({name, value});
        }
    }
    const QByteArray rest = bytes.mid(headerEnd + 4);
    answer.body = chunked ? dechunked(rest) : length >= 0 ? rest.left(length) : rest;
    return answer;
}

void FaultProxy::play(QTcpSocket* client, Answer answer, const Hurt& hurt)
{
    if (client->state() != QAbstractSocket::ConnectedState) {
        return;
    }
    const QByteArray announced = "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n";
    // With 11 bytes the half is 5, while the header still announces 11, so the program can tell
    // that the body is incomplete.
    const QByteArray half = answer.body.left(answer.body.size() / 2);
    const QPointer<QTcpSocket> program(client);
    switch (hurt.fault) {
    case Fault::Latency:
        // Plays the same answer again later with a default hurt. Bound to the client, so the timer
        // does nothing once the client is gone.
        QTimer::singleShot(latencyMs, client, [this, program, answer] {
            if (program) {
                play(program, answer, {});
            }
        });
        return;
    case Fault::SlowBody: {
        client->write(head(answer, announced));
        // Rounded up to give at most eight pieces: 100 bytes go as seven of 13 and one of 9, 3
        // bytes as three of 1. The lower bound of 1 covers an empty body, which ends at the first
        // tick.
        const qsizetype piece = qMax<qsizetype>(1, (answer.body.size() + 7) / 8);
        auto* timer = new QTimer(client);
        auto sent = std::make_shared<qsizetype>(0);
        connect(timer, &QTimer::timeout, this, [this, program, timer, body = answer.body, piece, sent] {
            if (!program) {
                return;
            }
            const QByteArray next = body.mid(*sent, piece);
            program->write(next);
            *sent += next.size();
            bodyBytesSent_ = *sent;
            if (*sent >= body.size()) {
                // deleteLater() because the timer is still inside its own signal. The connection
                // is given free only now, after the last piece.
                timer->deleteLater();
                answered(program);
            }
        });
        timer->start(slowBodyGapMs);
        return;
    }
    case Fault::CutShort:
        client->write(head(answer, announced) + half);
        bodyBytesSent_ = half.size();
        // Pending bytes are still sent before the close, so the program gets the whole half and
        // then an orderly end. answered() is not called, as the connection takes no more requests.
        client->disconnectFromHost();
        return;
    case Fault::ResetMidBody:
        client->write(head(answer, announced) + half);
        bodyBytesSent_ = half.size();
        // Long enough for the program to have read what was sent: a reset drops unread bytes.
        QTimer::singleShot(100, client, [program] {
            if (program) {
                resetConnection(program);
            }
        });
        return;
    case Fault::Oversized:
    case Fault::OversizedUnannounced: {
        // Chunked leaves the total size unsaid, so the program finds out only while reading. The
        // other case announces the full padded size in the header.
        const bool chunked = hurt.fault == Fault::OversizedUnannounced;
        QByteArray body = answer.body;
        if (body.size() < hurt.padTo) {
            // Blanks after the JSON keep it valid: only its size is wrong.
            body.append(QByteArray(hurt.padTo - body.size(), ' '));
        }
        answer.body.clear();
        client->write(head(answer, chunked ? QByteArray("Transfer-Encoding: chunked\r\n")
                                           : "Content-Length: " + QByteArray::number(body.size()) + "\r\n"));
        trickle(client, std::move(body), chunked);
        return;
    }
    default:
        client->write(head(answer, announced) + answer.body);
        answered(client);
    }
}

// Writes piece by piece, called again by each bytesWritten. bodyBytesSent_ counts body bytes
// handed to the socket, without the chunk framing.
void FaultProxy::trickle(QTcpSocket* client, QByteArray body, bool chunked)
{
    // Written only as fast as the connection takes it, so that what was sent tells how much the
    // program was willing to read (besides what the sockets' buffers hold).
    constexpr qsizetype piece = 64 * 1024;
    auto sent = std::make_shared<qint64>(0);
    auto connection = std::make_shared<QMetaObject::Connection>();
    const QPointer<QTcpSocket> program(client);
    auto more = [this, program, body, chunked, sent, connection] {
        if (!program || *sent >= body.size()) {
            return;
        }
        // Tops the socket up while less than one piece is waiting. A body of 150000 bytes goes as
        // 65536, 65536 and 18928, with chunk sizes 10000, 10000 and 49f0 in hexadecimal.
        while (program->bytesToWrite() < piece && *sent < body.size()) {
            const QByteArray next = body.mid(*sent, piece);
            program->write(chunked ? QByteArray::number(next.size(), 16) + "\r\n" + next + "\r\n" : next);
            *sent += next.size();
            bodyBytesSent_ = *sent;
        }
        if (*sent >= body.size()) {
            // Disconnected first: the closing chunk and the next answer on this connection also
            // cause bytesWritten, which must not come here again.
            disconnect(*connection);
            if (chunked) {
                program->write("0\r\n\r\n");
            }
            answered(program);
        }
    };
    *connection = connect(client, &QTcpSocket::bytesWritten, this, more);
    // A connection that ends with part of the body unsent was given up by the program. After a
    // complete body, sent equals the size and the close means nothing.
    connect(client, &QTcpSocket::disconnected, this, [this, sent, size = body.size()] {
        if (*sent < size) {
            closedByProgram_ = true;
        }
    });
    // The first round comes after the connect, since nothing has been written yet to raise
    // bytesWritten, and a small body may finish in it and needs the stored connection to
    // disconnect.
    more();
}

// Frees the connection and serves a request that arrived meanwhile. No new readyRead would come
// for bytes already in the buffer, so without this call such a request would wait for more data.
void FaultProxy::answered(QTcpSocket* client)
{
    busy_[client] = false;
    if (!buffers_.value(client).isEmpty()) {
        readFrom(client);
    }
}
