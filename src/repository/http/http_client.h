#pragma once

#include "repository/http/custom_interceptor.h"
#include "repository/http/http_request.h"
#include "repository/http/trusted_ssl.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>

#include <optional>

class HttpExchange;
class QNetworkAccessManager;

// The program's one HTTP client: the only QNetworkAccessManager, the defaults every request
// carries, the time limits and the extra trusted certificate authorities. Registered in the
// service registry on first use and kept for the whole run.
class HttpClient : public QObject {
    Q_OBJECT
public:
    static constexpr int kConnectLimitMs = 30000;
    static constexpr int kReceiveLimitMs = 30000;

    // caCertificatesPath: a PEM file of authorities trusted besides the system's; empty for none.
    explicit HttpClient(const QString& caCertificatesPath, TransportPorts ports = {}, QObject* parent = nullptr);
    ~HttpClient() override;

    // The session's defaults. With a token: "Authorization", "accept", "lang", "device-id" and
    // "platform"; without one only "Authorization" goes, the others stay as a token set them.
    // The query parameters "domain" and "lang" go with every request either way.
    void configureSession(const std::optional<QString>& token, const std::optional<QString>& deviceId);

    // The company every request speaks for: the "domain" query parameter, and the path segment
    // of the warehouse and order addresses. The installation sets it when it is known.
    void setDomain(const QString& domain);
    const QString& domain() const { return domain_; }
    const TransportPorts& ports() const { return interceptor_.ports(); }

    // Sends the request with the defaults added; the exchange reports how it ended.
    HttpExchange* send(const HttpRequest& request);

    const QList<QPair<QByteArray, QByteArray>>& defaultHeaders() const { return headers_; }
    const QueryItems& defaultQuery() const { return query_; }

    // Tests shorten the limits to see a silent server abandoned.
    void setLimits(int connectMs, int receiveMs);

private:
    void setHeader(const QByteArray& name, const QByteArray& value);
    void removeHeader(const QByteArray& name);
    QString composeUrl(const HttpRequest& request) const;

    QNetworkAccessManager* network_;
    CustomInterceptor interceptor_;
    TrustedSsl ssl_;
    QList<QPair<QByteArray, QByteArray>> headers_;
    QueryItems query_;
    QString domain_;
    int connectLimitMs_ = kConnectLimitMs;
    int receiveLimitMs_ = kReceiveLimitMs;
    qint64 answerLimitBytes_; // the installation's cap on an answer
};

// The shared client: the one the program's start registered with its ports, else one made on
// first use with the installation's certificate authorities and no ports.
HttpClient* sharedHttpClient();
