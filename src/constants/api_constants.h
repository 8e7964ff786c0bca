#pragma once

#include <QString>

struct InstallationSettings;

// Where each service lives. The hosts are the installation's settings (scheme included, e.g.
// "https://host:443"); the base addresses are composed per call because the warehouse and order
// services carry the company's domain in their path.
struct ApiConstants {
    QString warehouseHost;
    QString orderHost;
    QString authHost;
    QString crmHost;
    QString queueHost;
    QString agentHost;

    static ApiConstants fromSettings(const InstallationSettings& settings);

    // host + "/" + domain + "/api/v1/" (or "/api/v2/").
    QString warehouseApi(const QString& domain, int version = 1) const;
    QString orderApi(const QString& domain) const;
    // host + "/api/v1/".
    QString authApi() const;
    QString crmApi() const;
    QString queueApi() const;
    QString agentApi() const;
};
