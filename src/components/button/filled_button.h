#pragma once

#include <QPushButton>

// A rounded button filled with a colour its owner chooses (a lighter shade under the mouse, a
// darker one while pressed, the hint colour when disabled). The style sheet gives the label's
// font and colour, the padding and the corner radius (qproperty-radius); the fill is painted here
// because a style sheet cannot take a colour from the widget it styles.
class FilledButton : public QPushButton {
    Q_OBJECT
    Q_PROPERTY(int radius READ radius WRITE setRadius)
public:
    FilledButton(const QString& label, const QColor& fill, QWidget* parent = nullptr);

    void setFill(const QColor& fill);
    QColor fill() const { return fill_; }

    int radius() const { return radius_; }
    void setRadius(int radius);

    // A label longer than the button's room ends in "…", and the whole label becomes the
    // tooltip, rather than being cut off at both ends; the button may then be narrower than its
    // label. Off by default.
    void setElidesLabel(bool elides);
    // The label as drawn: text(), or its shortened form while it does not fit.
    QString shownLabel() const;

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    void updateTooltip();

    QColor fill_;
    int radius_ = 5;
    bool elides_ = false;
};
