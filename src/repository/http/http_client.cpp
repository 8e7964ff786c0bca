/*
 * Builds network requests from session defaults and one HttpRequest, and hands each reply to an
 * HttpExchange. The defaults (headers, query, domain, time limits) live in the client and are read
 * when send runs, so changing them affects later requests. In send the URL is composed first, then
 * headers are layered from defaults to body to request, the result is logged, and only then does
 * the transfer start. Ownership follows the same path: a multipart body belongs to the client
 * until its reply exists, and the exchange is the client's child.
 */
#include "repository/http/http_client.h"

#include "utils/service_locator.h"
#include "repository/http/http_exchange.h"
#include "repository/http/http_log.h"
#include "constants/installation_settings.h"

#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMimeDatabase>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrl>

namespace {
// A PUT or POST that names everything in its query (an invoice's decision, a payment) still
// says that its body is empty: servers refuse such a request without a length.
bool carriesBody(const QByteArray& method)
{
    return method == "PUT" || method == "POST" || method == "PATCH";
}
} // namespace


namespace {

QByteArray encoded(const QString& text)
{
    // Everything but letters, digits and "-._~" is escaped, so a value cannot break the query
    // apart: "a&b+c" becomes "a%26b%2Bc".
    return QUrl::toPercentEncoding(text);
}

// A file name goes into a quoted header parameter: quotes and line breaks must not end it.
QByteArray quotedFileName(const QString& path)
{
    QByteArray name = QFileInfo(path).fileName().toUtf8();
    name.replace('"', "%22").replace('\r', "").replace('\n', "");
    return name;
}

QHttpMultiPart* multipartBody(const FormBody& form, QObject* parent)
{
    auto* multipart = new QHttpMultiPart(QHttpMultiPart::FormDataType, parent);
    for (const auto& [name, value] : form.fields) {
        const auto text = HttpRequest::fieldText(value);
        // A field without text is left out of the form rather than sent empty.
        if (!text) {
            continue;
        }
        QHttpPart part;
        part.setHeader(QNetworkRequest::ContentDispositionHeader,
                       QByteArray("form-data; name=\"") + quotedFileName(name) + '"');
        part.setBody(text->toUtf8());
        multipart->append(part);
    }
    if (!form.imagePath.isEmpty()) {
        QFile file(form.imagePath);
        if (file.open(QIODevice::ReadOnly)) {
            QHttpPart part;
            part.setHeader(QNetworkRequest::ContentDispositionHeader,
                           QByteArray("form-data; name=\"image\"; filename=\"") + quotedFileName(form.imagePath) + '"');
            part.setHeader(QNetworkRequest::ContentTypeHeader, QMimeDatabase().mimeTypeForFile(form.imagePath).name());
            // Read into memory because the file object closes at the end of this block, before the
            // upload begins.
            part.setBody(file.readAll());
            multipart->append(part);
        } else {
            qCWarning(lcHttp).noquote() << "the chosen picture cannot be read, sent without it:" << file.errorString();
        }
    }
    return multipart;
}

} // namespace

HttpClient::HttpClient(const QString& caCertificatesPath, TransportPorts ports, QObject* parent)
    : QObject(parent), network_(new QNetworkAccessManager(this)), interceptor_(std::move(ports)),
      ssl_(caCertificatesPath), answerLimitBytes_(installationSettings().answerLimitBytes)
{
    // Until a domain is set, requests carry an empty one.
    query_ = {{QStringLiteral("domain"), QString()}, {QStringLiteral("lang"), QStringLiteral("all")}};
}

HttpClient::~HttpClient() = default;

void HttpClient::setHeader(const QByteArray& name, const QByteArray& value)
{
    for (auto& header : headers_) {
        // Compared with exact case, unlike the per-request headers in send; defaults must be set
        // and removed under one spelling.
        if (header.first == name) {
            header.second = value;
            return;
        }
    }
    headers_.append(qMakePair(name, value));
}

void HttpClient::removeHeader(const QByteArray& name)
{
    headers_.removeIf([&name](const auto& header) { return header.first == name; });
}

void HttpClient::configureSession(const std::optional<QString>& token, const std::optional<QString>& deviceId)
{
    // The interceptor needs the same token, so that it masks the value now in use.
    interceptor_.setToken(token);
    if (token) {
        setHeader("Authorization", "bearer " + token->toUtf8());
        setHeader("accept", "application/json");
        setHeader("lang", "all");
        if (deviceId) {
            setHeader("device-id", deviceId->toUtf8());
        }
        setHeader("platform", "windows");
    } else {
        // Just this header goes; the other defaults set by an earlier sign-in, the device id
        // included, remain.
        removeHeader("Authorization");
    }
    // Rebuilt from domain_, so the chosen domain survives sign-in and sign-out.
    query_ = {{QStringLiteral("domain"), domain_}, {QStringLiteral("lang"), QStringLiteral("all")}};
}

void HttpClient::setDomain(const QString& domain)
{
    // Kept apart from the query as well, because configureSession rebuilds that list.
    domain_ = domain;
    for (auto& [name, value] : query_) {
        if (name == QLatin1String("domain")) {
            value = domain;
        }
    }
}

void HttpClient::setLimits(int connectMs, int receiveMs)
{
    connectLimitMs_ = connectMs;
    receiveLimitMs_ = receiveMs;
}

QString HttpClient::composeUrl(const HttpRequest& request) const
{
    // Built by hand rather than with QUrlQuery, which leaves "+" as it is: servers read that as a
    // blank, and a typed description may hold one.
    QByteArray query;
    auto add = [&query](const QString& name, const QString& value) {
        if (!query.isEmpty()) {
            query += '&';
        }
        query += encoded(name) + '=' + encoded(value);
    };
    // Defaults come first and are not replaced: a request parameter of the same name is sent as a
    // second one. With domain "shop" and q "a+b", "/items" becomes
    // "/items?domain=shop&lang=all&q=a%2Bb".
    for (const auto& [name, value] : query_) {
        add(name, value.toString());
    }
    for (const auto& [name, value] : request.query) {
        add(name, HttpRequest::valueText(value));
    }
    // A request URL may already bring its own query, which is then continued.
    const QChar separator = request.url.contains(QLatin1Char('?')) ? QLatin1Char('&') : QLatin1Char('?');
    return request.url + separator + QString::fromLatin1(query);
}

HttpExchange* HttpClient::send(const HttpRequest& request)
{
    const QString url = composeUrl(request);
    QNetworkRequest networkRequest(QUrl(url, QUrl::StrictMode));
    networkRequest.setSslConfiguration(ssl_.configuration());
    // Qt counts this from the last bytes transferred, so a slow but steady download is not cut
    // off.
    networkRequest.setTransferTimeout(receiveLimitMs_);

    // A copy, so that nothing done for this request leaks into the session defaults.
    QList<QPair<QByteArray, QByteArray>> headers = headers_;
    if (request.withoutSession) {
        headers.removeIf([](const auto& header) { return header.first.compare("Authorization", Qt::CaseInsensitive) == 0; });
    }
    auto put = [&headers](const QByteArray& name, const QByteArray& value) {
        // Header names ignore case, so "Accept" must replace "accept" instead of standing beside
        // it.
        headers.removeIf([&name](const auto& header) { return header.first.compare(name, Qt::CaseInsensitive) == 0; });
        headers.append(qMakePair(name, value));
    };
    QByteArray payload;
    QHttpMultiPart* multipart = nullptr;
    switch (request.body) {
    case HttpRequest::Body::None:
        break;
    case HttpRequest::Body::Json:
        payload = request.json.isArray() ? QJsonDocument(request.json.toArray()).toJson(QJsonDocument::Compact)
                                         : QJsonDocument(request.json.toObject()).toJson(QJsonDocument::Compact);
        put("Content-Type", "application/json");
        break;
    case HttpRequest::Body::Form:
        multipart = multipartBody(request.form, this);
        put("accept", "application/json");
        break;
    }
    // Applied last, so the request's own headers win over the defaults and those set for the body,
    // even an Authorization that withoutSession just removed.
    for (const auto& [name, value] : request.headers) {
        put(name, value);
    }
    for (const auto& [name, value] : headers) {
        networkRequest.setRawHeader(name, value);
    }
    if (multipart) {
        // QHttpMultiPart supplies the content type with its boundary.
        networkRequest.setHeader(QNetworkRequest::ContentTypeHeader,
                                 QByteArray("multipart/form-data; boundary=") + multipart->boundary());
        // Added after the raw headers were copied, so this entry shows up in the log alone.
        headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("multipart/form-data")));
    }

    interceptor_.onRequest(url, headers, request);

    QNetworkReply* reply = nullptr;
    if (multipart) {
        reply = network_->sendCustomRequest(networkRequest, request.method, multipart);
        // Qt reads the parts while sending, so the body must live as long as the reply and is then
        // deleted with it.
        multipart->setParent(reply);
    } else if (request.body == HttpRequest::Body::None && !carriesBody(request.method)) {
        reply = network_->sendCustomRequest(networkRequest, request.method);
    } else {
        reply = network_->sendCustomRequest(networkRequest, request.method, payload);
    }
    return new HttpExchange(reply, interceptor_, request.operation, {connectLimitMs_, answerLimitBytes_}, this);
}

HttpClient* sharedHttpClient()
{
    // The certificates path is read at first use; later calls return the registered client as it
    // is.
    if (auto* client = services().find<HttpClient>()) {
        return client;
    }
    return services().put(std::make_unique<HttpClient>(installationSettings().caCertificates), /*permanent=*/true);
}
