#pragma once

#include "features/settings/scales/libra_controller.h"

#include <QPointer>
#include <QWidget>

class QVBoxLayout;

// The configured scales, shown in a bottom sheet. Each line: the edit button, the name with the
// address under it, the status button and the outcome of the last check. A tap on a line closes
// the sheet with that scale's name (names are unique); a long press (or the context menu)
// deletes it; the round button adds one.
class LibraView : public QWidget {
    Q_OBJECT
public:
    explicit LibraView(QWidget* parent = nullptr);

    LibraController* controller() const { return controller_; }
    QWidget* addButton() const { return add_; }

    void openDialog(int index);  // -1 adds

private:
    void redraw();

    QPointer<LibraController> controller_;
    QVBoxLayout* lines_;
    QWidget* add_;
};
