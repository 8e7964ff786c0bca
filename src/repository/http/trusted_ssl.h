#pragma once

#include <QSslConfiguration>
#include <QString>

#include <optional>

// The TLS settings a client's requests carry: the system's trusted authorities and those of a PEM
// file (none when the path is empty), verification on. Made on the first request rather than
// with the client: making them loads the TLS backend and its libraries, which the window has no
// use for while it opens.
class TrustedSsl {
public:
    explicit TrustedSsl(QString caCertificatesPath = {});

    const QSslConfiguration& configuration() const;

private:
    QString caCertificatesPath_;
    mutable std::optional<QSslConfiguration> configuration_;
};
