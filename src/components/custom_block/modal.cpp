#include "components/custom_block/modal.h"

#include <QFrame>

Modal::Modal(QWidget* parent, QWidget* child, double heightFactor)
    : DialogFrame(parent, child), heightFactor_(heightFactor)
{
    box()->setProperty("dialogShape", QStringLiteral("modal"));
}

Modal* Modal::customDialog(QWidget* parent, QWidget* child, double heightFactor, QObject* context, Done done)
{
    auto* modal = new Modal(parent, child, heightFactor);
    modal->deliverResult(context, std::move(done));
    modal->showOverlay();
    return modal;
}

QRect Modal::boxGeometry() const
{
    const int height = qRound(this->height() * heightFactor_);
    return QRect(0, (this->height() - height) / 2, width(), height);
}
