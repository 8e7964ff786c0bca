#pragma once

#include <QString>

#include <initializer_list>

class BaseUtils;
class QPushButton;
class QWidget;

// The round button of the warehouse pages (send, pick, edit a level), a tinted icon on the
// primary colour.
QPushButton* roundButton(const QString& icon, const QString& objectName, QWidget* parent = nullptr);

// Runs the controller's onReady once the page's first frame is on screen, unless either is gone.
void readyAfterFirstFrame(QWidget* page, BaseUtils* controller);

// Floating buttons one above the other, for a page frame that takes one floating widget.
QWidget* buttonColumn(std::initializer_list<QWidget*> buttons);
