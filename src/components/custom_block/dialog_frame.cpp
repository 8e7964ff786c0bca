#include "components/custom_block/dialog_frame.h"

#include <QFrame>
#include <QVBoxLayout>

DialogFrame::DialogFrame(QWidget* inside, QWidget* content)
    : WindowOverlay(inside), box_(new QFrame(this)), boxLayout_(new QVBoxLayout(box_))
{
    setObjectName(QStringLiteral("dialogOverlay"));
    box_->setObjectName(QStringLiteral("dialogBox"));
    boxLayout_->setContentsMargins(0, 0, 0, 0);
    boxLayout_->setSpacing(0);
    if (content) {
        boxLayout_->addWidget(content);
    }
}

bool DialogFrame::close(QWidget* content, const QVariant& value)
{
    for (QWidget* widget = content; widget; widget = widget->parentWidget()) {
        if (auto* frame = qobject_cast<DialogFrame*>(widget)) {
            frame->closeWith(value);
            return true;
        }
    }
    return false;
}

DialogFrame* DialogFrame::topmost(QWidget* inside)
{
    if (!inside) {
        return nullptr;
    }
    DialogFrame* top = nullptr;
    // Children are kept in stacking order, the last one on top.
    for (QObject* child : inside->window()->children()) {
        auto* frame = qobject_cast<DialogFrame*>(child);
        if (frame && frame->isVisible() && !frame->closing_) {
            top = frame;
        }
    }
    return top;
}

void DialogFrame::closeWith(const QVariant& value)
{
    if (closing_) {
        return;
    }
    closing_ = true;
    hideOverlay();
    emit closed(value);
    deleteLater();
}

void DialogFrame::deliverResult(QObject* context, std::function<void(const QVariant& result)> done)
{
    const auto delivery = connect(this, &DialogFrame::closed, context, [done = std::move(done)](const QVariant& value) {
        done(value.isValid() ? value : QVariant(false));
    });
    // Nobody is left to take the answer (its page was left): the dialog goes too, rather than
    // stand over the next page. The answer is cut off first, as the context is half gone.
    connect(context, &QObject::destroyed, this, [this, delivery] {
        disconnect(delivery);
        closeWith({});
    });
}

void DialogFrame::layoutContent()
{
    box_->setGeometry(boxGeometry());
}

void DialogFrame::dismissRequested()
{
    if (dismissable_) {
        closeWith({});
    }
}

QRect DialogFrame::contentRect() const
{
    return box_->geometry();
}
