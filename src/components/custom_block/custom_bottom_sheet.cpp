/*
 * Places a scrolling sheet by a single number, shown_, which the animation drives from 0 to 1.
 * Each step stores it and calls layoutContent(), which asks boxGeometry() for the new place.
 */
#include "components/custom_block/custom_bottom_sheet.h"

#include <QEasingCurve>
#include <QFrame>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace {
constexpr int slideMilliseconds = 250;
}

// The base class gets no content, because the child goes into the scroll area, which takes
// ownership of it, and not straight into the box.
CustomBottomSheet::CustomBottomSheet(QWidget* parent, QWidget* child)
    : DialogFrame(parent, nullptr), scrollArea_(new QScrollArea(box())), slide_(new QVariantAnimation(this))
{
    box()->setProperty("dialogShape", QStringLiteral("sheet"));
    scrollArea_->setObjectName(QStringLiteral("sheetScroll"));
    scrollArea_->setWidgetResizable(true);
    scrollArea_->setFrameShape(QFrame::NoFrame);
    scrollArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea_->setWidget(child);
    boxLayout()->addWidget(scrollArea_);

    slide_->setStartValue(0.0);
    slide_->setEndValue(1.0);
    slide_->setDuration(slideMilliseconds);
    slide_->setEasingCurve(QEasingCurve::OutCubic);
    connect(slide_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        shown_ = value.toDouble();
        layoutContent();
    });
}

CustomBottomSheet* CustomBottomSheet::customBottomSheet(QWidget* parent, QWidget* child, QObject* context, Done done)
{
    auto* sheet = new CustomBottomSheet(parent, child);
    // The result is connected before the sheet appears, so no closing can be missed.
    sheet->deliverResult(context, std::move(done));
    sheet->showOverlay();
    sheet->slide_->start();
    return sheet;
}

// The height stays the same while the top moves: in a window 800 high the sheet is 750 high, its
// top at 800 when shown_ is 0, 425 at one half and 50 at 1. A window lower than the gap gives
// height 0, not a negative one.
QRect CustomBottomSheet::boxGeometry() const
{
    const int height = qMax(0, this->height() - topGap);
    const int top = this->height() - qRound(height * shown_);
    return QRect(0, top, width(), height);
}
