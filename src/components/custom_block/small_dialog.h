#pragma once

#include <QString>

class QWidget;

// Lays out a small dialog that asks for one value: its title on top, then the input and the
// button, centred in a column. The dialog takes the three over.
void layOutSmallDialog(QWidget* dialog, const QString& title, QWidget* input, QWidget* button);
