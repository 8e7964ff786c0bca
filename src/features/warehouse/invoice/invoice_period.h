#pragma once

#include <QDate>
#include <QString>
#include <QVariantMap>

#include <optional>

// The period and the provider the invoice filters remember for the whole run.
namespace invoice_period {

// The keys of a list's filter map and of a filter sheet's result.
inline const QString from = QStringLiteral("from");
inline const QString to = QStringLiteral("to");
inline const QString providerId = QStringLiteral("provider_id");
inline const QString filialId = QStringLiteral("filial_id");

// The last period picked in either filter sheet as "yyyy-MM-dd" texts; today until one is picked.
QString start();
QString end();
// Keeps a picked period (both sheets write it).
void remember(const QDate& first, const QDate& last);

// The provider last chosen in the provider filter; none at first and after "all".
std::optional<int> rememberedProvider();
void rememberProvider(std::optional<int> id);

// "01.03.2024 - 05.03.2024" for two "yyyy-MM-dd" texts; empty when either does not read.
QString caption(const QString& first, const QString& last);

} // namespace invoice_period
