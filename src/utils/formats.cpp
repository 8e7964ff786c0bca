/*
 * Turns numbers into display text and server time-stamps into date-times or reprinted text.
 * Time-stamps take one of two routes, which reprint() picks by its timezone flag: parseIsoDateTime
 * keeps the fields as sent or in UTC, timeZoneParse shifts them to local time. Text neither can
 * read travels as nullopt and ends as the empty text.
 */
#include "utils/formats.h"

#include <QLocale>
#include <QTimeZone>

#include <cmath>
#include <limits>

namespace formats {

QString numberFormatter(double value)
{
    if (std::isnan(value)) {
        return QStringLiteral("NaN");
    }
    if (std::isinf(value)) {
        return value > 0 ? QStringLiteral("∞") : QStringLiteral("-∞");
    }
    static const QLocale english(QLocale::English, QLocale::UnitedStates);
    const double rounded = std::round(value);  // halves away from zero
    // The limit lies just under 2^63 (about 9.22e18), because casting a double outside the 64-bit
    // range is undefined.
    if (std::fabs(rounded) < 9.0e18) {
        return english.toString(static_cast<qlonglong>(rounded));
    }
    // Beyond 64-bit integers: group the digits of the plain decimal text ourselves.
    QString digits = QString::number(std::fabs(rounded), 'f', 0);
    // Going from the right keeps the remaining positions valid: 1234567 gets commas at 4, then 1.
    // Stopping above 0 avoids a leading comma.
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3) {
        digits.insert(i, QLatin1Char(','));
    }
    return rounded < 0 ? QLatin1Char('-') + digits : digits;
}

QString formattedNumber(double value)
{
    return numberFormatter(value).replace(QLatin1Char(','), QLatin1Char(' '));
}

std::optional<QDateTime> parseIsoDateTime(const QString& text)
{
    const QString trimmed = text.trimmed();
    QDateTime parsed = QDateTime::fromString(trimmed, Qt::ISODateWithMs);
    if (!parsed.isValid()) {
        // Servers also send a blank between date and time.
        QString withT = trimmed;
        // Index 10 is the first character after "yyyy-MM-dd".
        if (withT.size() > 10 && withT.at(10) == QLatin1Char(' ')) {
            withT[10] = QLatin1Char('T');
        }
        parsed = QDateTime::fromString(withT, Qt::ISODateWithMs);
    }
    if (!parsed.isValid()) {
        const QDate dateOnly = QDate::fromString(trimmed, Qt::ISODate);
        if (!dateOnly.isValid()) {
            return std::nullopt;
        }
        // A bare date becomes midnight local time, so the UTC conversion below leaves it alone.
        parsed = QDateTime(dateOnly, QTime(0, 0));
    }
    if (parsed.timeSpec() != Qt::LocalTime) {
        return parsed.toUTC();
    }
    return parsed;
}

std::optional<QDateTime> timeZoneParse(const QString& text)
{
    // 19 is the length of "yyyy-MM-ddTHH:mm:ss", so "2024-05-01T10:00:00+05:00" loses its
    // "+05:00".
    const QString head = text.trimmed().left(19);
    if (head.size() < 19) {
        return std::nullopt;
    }
    QString normalized = head;
    if (normalized.at(10) == QLatin1Char(' ')) {
        normalized[10] = QLatin1Char('T');
    }
    QDateTime utc = QDateTime::fromString(normalized, QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    if (!utc.isValid()) {
        return std::nullopt;
    }
    // Relabels the zone without moving the clock: 10:00 becomes 10:00 UTC, and only toLocalTime()
    // shifts it.
    utc.setTimeZone(QTimeZone::utc());
    return utc.toLocalTime();
}

namespace {
QString reprint(const QString& text, bool timezone, const char* pattern)
{
    const auto parsed = timezone ? timeZoneParse(text) : parseIsoDateTime(text);
    return parsed ? parsed->toString(QString::fromLatin1(pattern)) : QString();
}
}  // namespace

QString dateDashTimeFormat(const QString& text, bool timezone)
{
    return reprint(text, timezone, dashTimePattern);
}

QString dateDotTimeFormat(const QString& text, bool timezone)
{
    return reprint(text, timezone, dotTimePattern);
}

QString decimalText(double value)
{
    if (!std::isfinite(value)) {
        return QString::number(value);
    }
    const double magnitude = std::fabs(value);
    // Zero is tested apart, or it would count as tiny; it prints "0.0" below.
    if (magnitude != 0 && (magnitude < 1e-6 || magnitude >= 1e21)) {
        return QString::number(value, 'g', QLocale::FloatingPointShortest);
    }
    QString text = QString::number(value, 'f', QLocale::FloatingPointShortest);
    if (!text.contains(QLatin1Char('.'))) {
        text += QStringLiteral(".0");
    }
    return text;
}

}  // namespace formats
