/*
 * Keeps the invoice filters' last choices in memory: the two period ends as texts in globals(),
 * the provider in a variable of this unit. Reading an unset end fills it with today.
 */
#include "features/warehouse/invoice/invoice_period.h"

#include "config/globals.h"
#include "utils/formats.h"

namespace invoice_period {

namespace {
std::optional<int> remembered;

QString today()
{
    return QDate::currentDate().toString(QString::fromLatin1(formats::sendFormat));
}

// Writes through the reference, so the first read stores today in globals() and later reads return
// that same day.
QString orToday(QString& value)
{
    if (value.isEmpty()) {
        value = today();
    }
    return value;
}
} // namespace

QString start()
{
    return orToday(globals().start);
}

QString end()
{
    return orToday(globals().end);
}

void remember(const QDate& first, const QDate& last)
{
    globals().start = first.toString(QString::fromLatin1(formats::sendFormat));
    globals().end = last.toString(QString::fromLatin1(formats::sendFormat));
}

std::optional<int> rememberedProvider()
{
    return remembered;
}

void rememberProvider(std::optional<int> id)
{
    remembered = id;
}

QString caption(const QString& first, const QString& last)
{
    const QString format = QString::fromLatin1(formats::sendFormat);
    const QDate a = QDate::fromString(first, format);
    const QDate b = QDate::fromString(last, format);
    // One unreadable end blanks the whole caption, so no half period such as "01.03.2024 - "
    // appears.
    if (!a.isValid() || !b.isValid()) {
        return {};
    }
    return a.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" - ") + b.toString(QStringLiteral("dd.MM.yyyy"));
}

} // namespace invoice_period
