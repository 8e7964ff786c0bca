#pragma once

#include <QPushButton>

// A rounded button filled with a colour its owner chooses. The colour goes into the button's
// palette (button, and lighter and darker shades for hover and press), which the style sheet
// paints with palette(button), so the owner's colour and the theme's shape meet in one place.
class FilledButton : public QPushButton {
    Q_OBJECT
public:
    FilledButton(const QString& label, const QColor& fill, QWidget* parent = nullptr);

    void setFill(const QColor& fill);
    QColor fill() const { return fill_; }

private:
    QColor fill_;
};
