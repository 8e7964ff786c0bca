#pragma once

#include <QString>

#include <stdexcept>

// Thrown by a record reader when a required member is missing or of the wrong type. One such
// member fails the reading of the whole answer.
class JsonReadError : public std::runtime_error {
public:
    explicit JsonReadError(const QString& what) : std::runtime_error(what.toStdString()) {}
};
