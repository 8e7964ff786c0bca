#pragma once

#include <QPointer>
#include <QWidget>

class DropdownInput;
class FilledButton;
class MenuController;
class NumberInput;
class QLabel;
class ToggleSwitch;

// The menu entry's create and edit dialog: a product or a stuff picked from its search sheet, the
// price, the department of the entry's branch and, when editing, the status switch.
class MenuDialog : public QWidget {
    Q_OBJECT
public:
    // Opens the dialog over the window of parent, 80 % of it wide and high; a press outside does
    // not close it.
    static void open(QWidget* parent, MenuController* controller, bool editing);

    MenuDialog(MenuController* controller, bool editing, QWidget* parent = nullptr);

private:
    void redraw();
    void pick(bool stuffs);

    QPointer<MenuController> controller_;
    FilledButton* products_;
    FilledButton* stuffs_;
    QLabel* itemName_;
    NumberInput* price_;
    DropdownInput* department_;
    ToggleSwitch* status_ = nullptr;
};
