#pragma once

#include "components/button/round_button.h"

#include <QString>

#include <initializer_list>

class BaseUtils;
class QPushButton;
class QWidget;

// Runs the controller's onReady once the page's first frame is on screen, unless either is gone.
void readyAfterFirstFrame(QWidget* page, BaseUtils* controller);

// The round button that exports a list to a spreadsheet: the spreadsheet icon, "export" as its
// tooltip.
QPushButton* exportButton(const QString& objectName);

// Floating buttons one above the other, for a page frame that takes one floating widget.
QWidget* buttonColumn(std::initializer_list<QWidget*> buttons);
