/*
 * Builds the TLS configuration on the first call and stores it; later calls return that same
 * object, so a certificate file changed afterwards is not read again.
 */
#include "repository/http/trusted_ssl.h"

#include "repository/http/http_log.h"

#include <QSslCertificate>

TrustedSsl::TrustedSsl(QString caCertificatesPath) : caCertificatesPath_(std::move(caCertificatesPath)) {}

const QSslConfiguration& TrustedSsl::configuration() const
{
    if (configuration_) {
        return *configuration_;
    }
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    // Verification stays on; the installation may only add authorities (the demo cloud's own).
    if (!caCertificatesPath_.isEmpty()) {
        const auto certificates = QSslCertificate::fromPath(caCertificatesPath_, QSsl::Pem);
        // An unreadable file is only logged: adding the empty list leaves the default authorities
        // in force.
        if (certificates.isEmpty()) {
            qCWarning(lcHttp).noquote() << "no certificate authority could be read from" << caCertificatesPath_;
        }
        ssl.addCaCertificates(certificates);
    }
    return configuration_.emplace(std::move(ssl));
}
