#pragma once

#include "components/input/line_input.h"

#include <optional>

// The named arguments of the field, all optional.
struct TextInputOptions {
    // Takes the last tenth of the row (a button or an icon); the field takes the rest.
    QWidget* icon = nullptr;
    bool isRequired = false;
    // Longer text is cut to this length; no limit without it.
    std::optional<int> maxLength;
};

// A one-line text field.
//   auto* name = new TextInput(i18n::tr("enter name"), "name", true, {.isRequired = form.name.isEmpty(), .maxLength =
//   50}); connect(name, &LineInput::changed, controller, &ProvidersController::setName);
class TextInput : public LineInput {
    Q_OBJECT
public:
    using Options = TextInputOptions;

    TextInput(const QString& hint, const QString& fieldName, bool moreFields, const Options& options = {},
              QWidget* parent = nullptr);
};
