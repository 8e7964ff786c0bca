/*
 * Hands its arguments on to FilledButton and adds no behaviour.
 */
#include "components/button/main_button.h"

MainButton::MainButton(const QString& label, const QColor& fill, QWidget* parent) : FilledButton(label, fill, parent) {}
