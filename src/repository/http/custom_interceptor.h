#pragma once

#include "repository/http/transport_ports.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>

struct HttpRequest;
class JsonDocument;
struct Envelope;

// The one place where server failures become messages, a sign-out or silence. Screens never
// see a failure: they see an answer, or nothing at all.
class CustomInterceptor {
public:
    explicit CustomInterceptor(TransportPorts ports = {}) : ports_(std::move(ports)) {}

    const TransportPorts& ports() const { return ports_; }
    // The session token, masked wherever it might slip into the log.
    void setToken(std::optional<QString> token) { token_ = std::move(token); }

    enum class Verdict {
        Abandon, // handled here (or nothing to tell): the call never completes
        PassOn,  // nobody can handle it: the caller's code does not run, the failure is logged
    };

    // Writes the request to the debug log without the token, the Authorization value, passwords
    // or the product database token.
    void onRequest(const QString& url, const QList<QPair<QByteArray, QByteArray>>& headers,
                   const HttpRequest& request) const;

    // A 2xx answer, by its envelope (none when the body has none): a 200 refusal with a message
    // shows the message; the answer goes on anyway.
    void onResponse(int status, const std::optional<Envelope>& envelope) const;

    // A status outside 2xx (status > 0) or no answer at all (status 0).
    Verdict onError(int status, const JsonDocument* body, const QString& reason) const;

    // An answer stopped for passing the size cap: the user is told, and the call is abandoned.
    void onTooLarge(const QString& operation, qint64 limitBytes) const;

    // The text a request is logged as; public for the tests of what never reaches the log.
    static QString requestLine(const QString& url, const QList<QPair<QByteArray, QByteArray>>& headers,
                               const HttpRequest& request, const std::optional<QString>& token = std::nullopt);

    // The envelope of a body; none when there is no body or it has no readable envelope.
    static std::optional<Envelope> envelopeOf(const JsonDocument* body);

private:
    static QString joinedValidationErrors(const JsonDocument* body);
    void showError(const QString& message) const;

    TransportPorts ports_;
    std::optional<QString> token_;
};
