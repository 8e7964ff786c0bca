#pragma once

#include "components/button/filled_button.h"

// The small square with a cross at the end of each pending row: removes that row.
//   connect(new RemoveButton(row), &QPushButton::clicked, controller, [=] { controller->removeRow(index); });
class RemoveButton : public FilledButton {
    Q_OBJECT
public:
    static constexpr int side = 32;

    explicit RemoveButton(QWidget* parent = nullptr);
};
