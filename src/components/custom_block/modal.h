#pragma once

#include "components/custom_block/dialog_frame.h"

#include <functional>

// A centred white box, as high as the window times a height factor and as wide as the window (or
// the window times a width factor), that the user may close by a press outside it.
//
//   Modal::customDialog(this, new ProductPicker, 0.7, this, [this](const QVariant& result) {
//       if (result != QVariant(false)) { ... use the chosen product ... }
//   });
//
// The content closes the box with DialogFrame::close(this, value).
class Modal : public DialogFrame {
    Q_OBJECT
public:
    // result: the value the content closed the box with, or false when it closed without one.
    using Done = std::function<void(const QVariant& result)>;

    // Shows `child` over the window of `parent` and calls `done` once it closes, unless `context`
    // is gone by then. The box takes `child` over and deletes it when it closes.
    static Modal* customDialog(QWidget* parent, QWidget* child, double heightFactor, QObject* context, Done done,
                               double widthFactor = 1.0);

    // A box of this many pixels wide instead of a share of the window.
    void setBoxWidth(int pixels);

protected:
    QRect boxGeometry() const override;

private:
    Modal(QWidget* parent, QWidget* child, double heightFactor, double widthFactor);

    double heightFactor_;
    double widthFactor_;
    int boxWidth_ = 0;
};
