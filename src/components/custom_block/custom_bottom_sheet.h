#pragma once

#include "components/custom_block/dialog_frame.h"

#include <functional>

class QScrollArea;
class QVariantAnimation;

// A sheet that slides up from the bottom of the window, as wide as the window and 50 pixels lower
// than it, its content scrolling inside. Closed like Modal: by the content with a value, or by a
// press outside (the 50 pixels above it) without one.
//
//   auto* sheet = CustomBottomSheet::customBottomSheet(this, new StuffPicker, this, [this](const QVariant& result) {
//       if (result != QVariant(false)) { ... }
//   });
//   sheet->scrollArea()->verticalScrollBar()->setValue(0);   // scroll it from the caller
class CustomBottomSheet : public DialogFrame {
    Q_OBJECT
public:
    using Done = std::function<void(const QVariant& result)>;

    static constexpr int topGap = 50;

    static CustomBottomSheet* customBottomSheet(QWidget* parent, QWidget* child, QObject* context, Done done);

    QScrollArea* scrollArea() const { return scrollArea_; }

protected:
    QRect boxGeometry() const override;

private:
    CustomBottomSheet(QWidget* parent, QWidget* child);

    QScrollArea* scrollArea_;
    QVariantAnimation* slide_;
    // 0 while below the window, 1 when fully up.
    double shown_ = 0;
};
