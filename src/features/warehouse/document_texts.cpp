/*
 * Turns amounts, money, times and decisions into the text shown in warehouse documents. Both time
 * functions share localTime() and differ only in the pattern. Money has a fixed locale, while
 * decisions and unit names follow the interface language.
 */
#include "features/warehouse/document_texts.h"

#include "repository/models/catalog/product.h"
#include "utils/formats.h"
#include "utils/translations.h"

#include <QLocale>

namespace documents {

QString moneyText(double value)
{
    static const QLocale english(QLocale::English, QLocale::UnitedStates);
    return english.toString(value, 'f', 2);
}

namespace {
QString localTime(const QString& stamp, const char* pattern)
{
    const auto local = formats::timeZoneParse(stamp);
    return local ? local->toString(QString::fromLatin1(pattern)) : stamp;
}
} // namespace

QString listTime(const QString& stamp)
{
    return localTime(stamp, "dd.MM.yyyy HH:mm");
}

QString fullTime(const QString& stamp)
{
    return localTime(stamp, formats::dotTimePattern);
}

QString decisionText(const std::optional<bool>& accept)
{
    // The optional is tested before its value, so an empty one means "waiting" and one holding
    // false means "declined".
    return i18n::tr(!accept ? "waiting" : *accept ? "accepted" : "declined");
}

QString amountWithUnit(const Product& product, double amount)
{
    // A product without a measure gives the amount followed by the blank alone.
    const QString unit = product.measure ? interfaceName(*product.measure) : QString();
    return formats::decimalText(amount) + QLatin1Char(' ') + unit;
}

} // namespace documents
