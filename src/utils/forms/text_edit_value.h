#pragma once

#include <QString>

#include <functional>

// The text of a one-line field and where its caret stands, before or after an edit.
struct TextEditValue {
    QString text;
    int cursor = 0;

    bool operator==(const TextEditValue&) const = default;
};

// Rewrites an edit while the user types: given the value before the edit and the value the edit
// produced, gives the value the field keeps. Fields run their formatters in order, each one
// seeing the previous one's result.
using InputFormatter = std::function<TextEditValue(const TextEditValue& oldValue, const TextEditValue& newValue)>;
