/*
 * Makes up digit-only codes from the caller's random generator, so a generator with a fixed seed
 * gives the same codes again.
 */
#include "features/catalog/products/barcode_generator.h"

QString getRandomString(int length, QRandomGenerator& random)
{
    static const QString digits = QStringLiteral("1234567890");
    QString text;
    text.reserve(length);
    for (int i = 0; i < length; ++i) {
        text += digits.at(int(random.bounded(digits.size())));
    }
    return text;
}

QString generateBarcode(std::optional<int> prefix, QRandomGenerator& random)
{
    const int head = prefix ? *prefix : int(random.bounded(9));
    // The tail's length is 6 plus a draw from 0 to 5. With prefix 42 and a draw of 2, the code is
    // "42" followed by 8 digits.
    return QString::number(head) + getRandomString(6 + int(random.bounded(6)), random);
}
