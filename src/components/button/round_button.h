#pragma once

#include <QString>

class QPushButton;
class QWidget;

// The round action button beside a list (export, send to scales, pick, edit a level): a tinted
// icon on the primary colour, styled by the theme through its "round" property.
QPushButton* roundButton(const QString& icon, const QString& objectName, QWidget* parent = nullptr);
