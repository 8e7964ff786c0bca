#pragma once

#include "components/input/line_input.h"

#include <QList>
#include <optional>

// The named arguments of the field, all optional.
struct NumberInputOptions {
    // Run after the length cut and the filter, in their order.
    QList<InputFormatter> inputFormatters;
    bool isRequired = false;
    std::optional<int> maxLength;
};

// A field for numbers typed with a point: anything but digits and points disappears as it is
// typed (12,5 reads 125), after the length cut and before the owner's formatters. A second point
// is allowed: the owner parses the text.
//   auto* address = new NumberInput(i18n::tr("ip address"), "ip", false, {.inputFormatters =
//   {IpAddressInputFormatter{}}});
class NumberInput : public LineInput {
    Q_OBJECT
public:
    using Options = NumberInputOptions;

    NumberInput(const QString& hint, const QString& fieldName, bool moreFields, const Options& options = {},
                QWidget* parent = nullptr);
};
