/*
 * Sizes a centred box from the overlay it lies on, so the factors are applied afresh at each
 * layout; opening and closing are left to DialogFrame.
 */
#include "components/custom_block/modal.h"

#include <QFrame>

Modal::Modal(QWidget* parent, QWidget* child, double heightFactor, double widthFactor)
    : DialogFrame(parent, child), heightFactor_(heightFactor), widthFactor_(widthFactor)
{
    box()->setProperty("dialogShape", QStringLiteral("modal"));
}

Modal* Modal::customDialog(QWidget* parent, QWidget* child, double heightFactor, QObject* context, Done done,
                           double widthFactor)
{
    auto* modal = new Modal(parent, child, heightFactor, widthFactor);
    modal->deliverResult(context, std::move(done));
    modal->showOverlay();
    return modal;
}

// With factors 0.7 and 1.0, an overlay of 1000 by 800 gives a box 560 high at top 120, over the
// full width; a boxWidth_ of 400 puts it at left 300.
QRect Modal::boxGeometry() const
{
    const int height = qRound(this->height() * heightFactor_);
    const int width = boxWidth_ > 0 ? boxWidth_ : qRound(this->width() * widthFactor_);
    return QRect((this->width() - width) / 2, (this->height() - height) / 2, width, height);
}

// Lays the box out at once, as customDialog() has already shown it. Zero or less goes back to the
// width factor.
void Modal::setBoxWidth(int pixels)
{
    boxWidth_ = pixels;
    layoutContent();
}
