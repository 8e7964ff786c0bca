#pragma once

#include <QAbstractButton>

// An on/off switch: a rounded track with a knob, the primary colour when on. The owner hears the
// user's flips with toggled(); setChecked() from the owner is silent only when it blocks signals.
class ToggleSwitch : public QAbstractButton {
    Q_OBJECT
public:
    explicit ToggleSwitch(QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};
