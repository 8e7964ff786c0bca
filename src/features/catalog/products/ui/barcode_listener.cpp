#include "features/catalog/products/ui/barcode_listener.h"

#include <QCoreApplication>
#include <QKeyEvent>

BarcodeListener::BarcodeListener(QObject* parent) : QObject(parent)
{
    QCoreApplication::instance()->installEventFilter(this);
}

BarcodeListener::~BarcodeListener()
{
    if (QCoreApplication::instance()) {
        QCoreApplication::instance()->removeEventFilter(this);
    }
}

bool BarcodeListener::eventFilter(QObject* watched, QEvent* event)
{
    // A key reaches the window once and then each widget it propagates to: count it at the window.
    if (event->type() != QEvent::KeyPress || !watched->isWindowType()) {
        return false;
    }
    if (listening_ && !listening_()) {
        // Nothing gathered here may join a code once the list is uncovered.
        gathered_.clear();
        sinceLastKey_.invalidate();
        return false;
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool quick = sinceLastKey_.isValid() && sinceLastKey_.elapsed() < kLargestGapMs;
    sinceLastKey_.start();
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        const QString code = quick ? gathered_ : QString();
        gathered_.clear();
        if (code.isEmpty()) {
            return false;
        }
        emit scanned(code);
        return true;
    }
    const QString text = key->text();
    if (text.isEmpty() || !text.at(0).isPrint()) {
        return false;
    }
    gathered_ = quick ? gathered_ + text : text;
    return false;
}
