#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QSslConfiguration>
#include <QUrl>

class QTcpServer;
class QTcpSocket;

// A proxy on loopback between the program and one service, which hurts the answers it is told
// to the ways a real network and a failing service do. It speaks plain HTTP/1.1 to the program
// (one request at a time per connection, kept alive) and forwards each request to the service
// on a connection of its own, over TLS when the service's address is https. The service's answer
// is taken whole before it goes on, so that every fault can be played on it.
//
//   FaultProxy proxy(QUrl(settings.warehouse), settings.caCertificates);
//   settings.warehouse = proxy.address();
//   proxy.hurt("GET", "/measurements", {FaultProxy::Fault::CutShort});
class FaultProxy : public QObject {
    Q_OBJECT
public:
    enum class Fault {
        None,        // passed on as it came
        Latency,     // passed on after latencyMs
        Silent,      // the request never reaches the service and is never answered
        ResetMidBody, // the head and half the body, then the connection is reset
        SlowBody,    // the body in eight pieces slowBodyGapMs apart, to its end
        CutShort,    // the head announcing the whole body, half of it, then the connection closed
        Oversized,   // the body padded with blanks to padTo bytes, its length announced
        OversizedUnannounced, // the same, sent in chunks with no length announced
        Replaced,    // the status and body given instead; the request never reaches the service
    };
    struct Hurt {
        Fault fault = Fault::None;
        int status = 200;  // Replaced
        QByteArray body;   // Replaced
        qint64 padTo = 0;  // Oversized, OversizedUnannounced
    };

    static constexpr int latencyMs = 400;
    static constexpr int slowBodyGapMs = 60;

    // service: the address the program would have used; caCertificates: a PEM file of the
    // authorities its TLS certificate chains to (empty: the system's).
    FaultProxy(const QUrl& service, const QString& caCertificates, QObject* parent = nullptr);
    ~FaultProxy() override;

    // "http://127.0.0.1:port", to use in the service's place.
    QString address() const;

    // Hurts the answers to every request of this method whose path ends with pathEnd (a fault of
    // None only counts them), until heal().
    void hurt(const QByteArray& method, const QByteArray& pathEnd, Hurt hurt);
    void heal();

    // Requests matched since the last hurt(); of the last of them, the body bytes handed to the
    // connection, and whether the program closed the connection before the body's end.
    int matched() const { return matched_; }
    qint64 bodyBytesSent() const { return bodyBytesSent_; }
    bool closedByProgram() const { return closedByProgram_; }

private:
    struct Request {
        QByteArray method;
        QByteArray target;
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray body;
    };
    struct Answer {
        QByteArray statusLine;
        QList<QPair<QByteArray, QByteArray>> headers; // without the framing ones
        QByteArray body;
    };

    void accept();
    void readFrom(QTcpSocket* client);
    void serve(QTcpSocket* client, const Request& request);
    void forward(QTcpSocket* client, const Request& request, Hurt hurt);
    void play(QTcpSocket* client, Answer answer, const Hurt& hurt);
    void answered(QTcpSocket* client);
    void trickle(QTcpSocket* client, QByteArray body, bool chunked);
    static QByteArray head(const Answer& answer, const QByteArray& framing);
    static Answer parseAnswer(const QByteArray& bytes);

    QTcpServer* server_;
    QUrl service_;
    QSslConfiguration ssl_;
    QByteArray hurtMethod_;
    QByteArray hurtPathEnd_;
    Hurt hurt_;
    int matched_ = 0;
    qint64 bodyBytesSent_ = 0;
    bool closedByProgram_ = false;
    // What each program connection sent that is not yet answered, and whether one is in flight.
    QHash<QTcpSocket*, QByteArray> buffers_;
    QHash<QTcpSocket*, bool> busy_;
};
