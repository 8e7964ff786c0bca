/*
 * A small HTTP server for tests that listens on the local host, records each complete request and
 * replies with whatever the test has set. Bytes from a connection gather in a buffer of its own
 * until a whole request is there; the answer function then picks the reply, the request is stored
 * and received() is emitted. A reply can be sent at once, withheld, or handed out in small pieces
 * on a timer, with counters for the bytes sent and for connections that ended early. Recorded
 * multipart bodies can be split into their parts afterwards.
 */
#include "recording_server.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <memory>

// Takes ownership of a server passed in and creates a plain one for null. The scheme only shapes
// address(), so it has to fit the kind of server given.
RecordingServer::RecordingServer(QObject* parent, QTcpServer* server, QString scheme)
    : QObject(parent), server_(server ? server : new QTcpServer), scheme_(std::move(scheme))
{
    server_->setParent(this);
    // Set before listening, because calling an empty answer function would throw.
    answerAlways(200, R"({"success":true,"data":null})");
    // Emitted by both kinds; a TLS server only once the handshake is done.
    connect(server_, &QTcpServer::pendingConnectionAvailable, this, &RecordingServer::accept);
    // Port 0 lets the system pick a free port, which address() then reports.
    server_->listen(QHostAddress::LocalHost, 0);
}

RecordingServer::~RecordingServer() = default;

QString RecordingServer::address() const
{
    return QStringLiteral("%1://127.0.0.1:%2").arg(scheme_).arg(server_->serverPort());
}

void RecordingServer::answerWith(std::function<Answer(const RecordedRequest&)> answer)
{
    answer_ = std::move(answer);
}

void RecordingServer::answerAlways(int status, const QByteArray& body)
{
    answer_ = [status, body](const RecordedRequest&) { return Answer{status, body, false}; };
}

void RecordingServer::accept()
{
    // One signal can stand for several waiting connections, so the queue is drained.
    while (QTcpSocket* socket = server_->nextPendingConnection()) {
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            // The buffer is keyed by pointer; a leftover entry could pass old bytes to a later
            // socket at the same address.
            buffers_.remove(socket);
            socket->deleteLater();
        });
    }
}

// TCP keeps no message bounds, so one call may see half a request or several. An incomplete one
// stays in the buffer and is parsed from its start at the next readyRead.
void RecordingServer::readFrom(QTcpSocket* socket)
{
    QByteArray& buffer = buffers_[socket];
    buffer += socket->readAll();
    for (;;) {
        const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
        if (headerEnd < 0) {
            return;
        }
        const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
        RecordedRequest request;
        const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
        request.method = requestLine.value(0);
        request.target = requestLine.value(1);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines[i].indexOf(':');
            if (colon > 0) {
                request.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
            }
        }
        // No content-length means no body. With headerEnd at 100 and a length of 20, 124 bytes are
        // needed.
        const qsizetype length = request.headers.value("content-length", "0").toLongLong();
        if (buffer.size() < headerEnd + 4 + length) {
            return;
        }
        request.body = buffer.mid(headerEnd + 4, length);
        buffer.remove(0, headerEnd + 4 + length);

        // The answer function runs before the request is stored, so requests then holds just the
        // earlier ones.
        const Answer answer = answer_(request);
        requests.append(request);
        if (!answer.silent) {
            QByteArray response = "HTTP/1.1 " + QByteArray::number(answer.status) + " Status\r\n";
            // The full body size is announced even when the body is trickled, so the client knows
            // that more is to come.
            response += "Content-Type: application/json\r\nContent-Length: " + QByteArray::number(answer.body.size()) +
                        "\r\nConnection: keep-alive\r\n\r\n";
            if (answer.trickleBytes > 0) {
                socket->write(response);
                trickle(socket, answer.body, answer.trickleBytes);
            } else {
                socket->write(response + answer.body);
            }
        }
        emit received();
    }
}

// A body of 10 bytes sent 4 at a time goes out as 4, 4 and 2, about 5 ms apart. Both lambdas share
// the sent count, and the timer belongs to the socket and ends with it.
void RecordingServer::trickle(QTcpSocket* socket, QByteArray body, qsizetype bytes)
{
    auto* timer = new QTimer(socket);
    auto sent = std::make_shared<qsizetype>(0);
    connect(timer, &QTimer::timeout, this, [this, socket, timer, body, bytes, sent] {
        if (socket->state() != QAbstractSocket::ConnectedState) {
            timer->stop();
            return;
        }
        const QByteArray piece = body.mid(*sent, bytes);
        socket->write(piece);
        *sent += piece.size();
        trickled += piece.size();
        if (*sent >= body.size()) {
            timer->stop();
        }
    });
    connect(socket, &QTcpSocket::disconnected, this, [this, body, sent] {
        // Compares bytes handed to the socket, not bytes the client has received.
        if (*sent < body.size()) {
            ++cutOff;
        }
    });
    timer->start(5);
}

QList<RecordedRequest::Part> RecordedRequest::parts() const
{
    QList<Part> parts;
    const QByteArray type = headers.value("content-type");
    const qsizetype at = type.indexOf("boundary=");
    if (at < 0) {
        return parts;
    }
    // Takes the rest of the header, so boundary must be its last parameter.
    QByteArray boundary = type.mid(at + 9);
    if (boundary.startsWith('"')) {
        boundary = boundary.mid(1, boundary.size() - 2);
    }
    const QByteArray delimiter = "--" + boundary;
    qsizetype position = body.indexOf(delimiter);
    while (position >= 0) {
        const qsizetype start = position + delimiter.size();
        // Two dashes after the delimiter mark the end of the whole body.
        if (body.mid(start, 2) == "--") {
            break;
        }
        const qsizetype next = body.indexOf(delimiter, start);
        if (next < 0) {
            break;
        }
        // With start at 4 and the next delimiter at 20, this takes the 12 bytes from 6 to 17.
        const QByteArray chunk = body.mid(start + 2, next - start - 4); // after CRLF, before CRLF
        const qsizetype split = chunk.indexOf("\r\n\r\n");
        Part part;
        for (const QByteArray& line : chunk.left(split).split('\n')) {
            const QByteArray trimmed = line.trimmed();
            if (trimmed.toLower().startsWith("content-disposition:")) {
                for (const QByteArray& parameter : trimmed.split(';')) {
                    const QByteArray p = parameter.trimmed();
                    if (p.startsWith("name=")) {
                        part.name = p.mid(5).replace('"', "");
                    } else if (p.startsWith("filename=")) {
                        part.fileName = p.mid(9).replace('"', "");
                    }
                }
            } else if (trimmed.toLower().startsWith("content-type:")) {
                part.contentType = trimmed.mid(13).trimmed();
            }
        }
        part.content = chunk.mid(split + 4);
        parts.append(part);
        position = next;
    }
    return parts;
}
