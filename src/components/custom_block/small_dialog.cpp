/*
 * Stacks a caption made from the title, the input and the button in one centred column.
 */
#include "components/custom_block/small_dialog.h"

#include <QLabel>
#include <QVBoxLayout>

void layOutSmallDialog(QWidget* dialog, const QString& title, QWidget* input, QWidget* button)
{
    auto* caption = new QLabel(title);
    caption->setObjectName(QStringLiteral("dialogTitle"));
    auto* column = new QVBoxLayout(dialog);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(16);
    column->addWidget(caption, 0, Qt::AlignHCenter);
    column->addWidget(input, 0, Qt::AlignHCenter);
    column->addWidget(button, 0, Qt::AlignHCenter);
    // Takes the spare height, so the three stay together at the top.
    column->addStretch(1);
}
