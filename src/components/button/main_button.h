#pragma once

#include "components/button/filled_button.h"

// The confirming button of forms, modals and dialogs: white semi-bold label on the fill colour.
//   auto* save = new MainButton(i18n::tr("save"), Theme::color(Theme::primary));
//   connect(save, &QPushButton::clicked, controller, &ProductsController::create);
class MainButton : public FilledButton {
    Q_OBJECT
public:
    MainButton(const QString& label, const QColor& fill, QWidget* parent = nullptr);
};
