#pragma once

#include <QWidget>

class FilledButton;

// The two round buttons at the foot of a form dialog: cancel (a cross on the error colour) and
// save (a check mark on the primary colour), at the end of their row.
class DialogButtons : public QWidget {
    Q_OBJECT
public:
    static constexpr int side = 48;

    explicit DialogButtons(QWidget* parent = nullptr);

    FilledButton* cancel() const { return cancel_; }
    FilledButton* save() const { return save_; }

private:
    FilledButton* cancel_;
    FilledButton* save_;
};
