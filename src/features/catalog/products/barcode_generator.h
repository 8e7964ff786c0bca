#pragma once

#include <QRandomGenerator>
#include <QString>

#include <optional>

// A text of length random digits.
QString getRandomString(int length, QRandomGenerator& random);

// A code for a product that has none: the prefix (the selected product's id), or a random digit
// from 0 to 8 when there is none, followed by 6 to 11 random digits.
QString generateBarcode(std::optional<int> prefix, QRandomGenerator& random);
