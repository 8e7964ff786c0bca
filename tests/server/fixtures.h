#pragma once

#include "ports/notices.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

class RecordingServer;

// The window's notices, written down: errors in order, whether the spinner shows; confirmations
// are answered yes.
class RecordingNotices : public Notices {
public:
    QStringList errors;
    bool spinner = false;
    void showSpinner() override { spinner = true; }
    void hideSpinner() override { spinner = false; }
    void showError(const QString& message) override { errors << message; }
    void confirm(const QString&, bool, std::function<void(std::optional<bool>)> answer) override { answer(true); }
};

// Smallest valid JSON of each record, as the services would send it.
namespace fixtures {
extern const QByteArray product, department, measure, provider, attributes, invoice, invoicePaid, invoiceFilial,
    storage, storageBarcode, filialStorage, inventory, menu, menuCategory, fastAccess, tables, orders, orderProducts,
    shifts, waste, role, filial, user, company, client, service, raw;

QByteArray list(const QByteArray& element);
QByteArray envelope(const QByteArray& data);
} // namespace fixtures

// Points the installation's five services and the agent at the server (under the paths "/wh",
// "/ord", "/auth", "/crm", "/queue", "/agent"), sets the domain "shop" and the one branch with
// id 1, and configures the shared client with token (none: signed out).
void pointServicesAt(const RecordingServer& server, const std::optional<QString>& token,
                     const QString& caCertificates = {});
// Clears the registry and the globals the server tests change.
void resetServerState();
