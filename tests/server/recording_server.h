#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>

class QTcpServer;
class QTcpSocket;

// What one request brought to the server.
struct RecordedRequest {
    QByteArray method;
    QByteArray target;                     // path and query as sent
    QHash<QByteArray, QByteArray> headers; // names in lower case
    QByteArray body;

    struct Part {
        QByteArray name;
        QByteArray fileName; // empty for plain fields
        QByteArray contentType;
        QByteArray content;
    };
    // The parts of a multipart/form-data body, in order.
    QList<Part> parts() const;
};

// A plain HTTP/1.1 server on loopback that records every request and answers it as told.
// Enough of HTTP for Qt's client: Content-Length bodies, keep-alive, one request at a time per
// connection.
class RecordingServer : public QObject {
    Q_OBJECT
public:
    struct Answer {
        int status = 200;
        QByteArray body;
        bool silent = false; // never answers
        // Sends the body this many bytes at a time, a few milliseconds apart (a long download);
        // 0 sends it at once.
        qsizetype trickleBytes = 0;
    };

    // server: a QTcpServer (or QSslServer, with scheme "https") to listen with; a plain one when null.
    explicit RecordingServer(QObject* parent = nullptr, QTcpServer* server = nullptr,
                             QString scheme = QStringLiteral("http"));
    ~RecordingServer() override;

    QString address() const; // "http://127.0.0.1:port"
    void answerWith(std::function<Answer(const RecordedRequest&)> answer);
    void answerAlways(int status, const QByteArray& body);

    QList<RecordedRequest> requests;
    // Body bytes of trickled answers sent so far, and how many of those answers the client cut
    // off by closing the connection before their last byte.
    qint64 trickled = 0;
    int cutOff = 0;

signals:
    void received();

private:
    void accept();
    void readFrom(QTcpSocket* socket);
    void trickle(QTcpSocket* socket, QByteArray body, qsizetype bytes);

    QTcpServer* server_;
    QString scheme_;
    std::function<Answer(const RecordedRequest&)> answer_;
    QHash<QTcpSocket*, QByteArray> buffers_;
};
