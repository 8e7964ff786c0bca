#pragma once

#include "components/button/filled_button.h"

// A full-width button with a label in the background colour on the fill colour.
class SecondaryButton : public FilledButton {
    Q_OBJECT
public:
    SecondaryButton(const QString& label, const QColor& fill, QWidget* parent = nullptr);
};
