#include "components/input/scan_guard.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

ScanGuard::ScanGuard(QLineEdit* input) : QObject(input), input_(input)
{
    // On the application, not the input: a page's barcode listener (an application filter too)
    // takes a scan's Enter at the window, before the input would see it; this one, installed
    // later, hears it first.
    QCoreApplication::instance()->installEventFilter(this);
}

bool ScanGuard::endsScan(int key, bool printable)
{
    if (!printable && key != Qt::Key_Return && key != Qt::Key_Enter) {
        // A scanner types characters only: a moving key, however quick, is a person.
        burst_ = 0;
        sinceLastKey_.invalidate();
        return false;
    }
    const bool quick = sinceLastKey_.isValid() && sinceLastKey_.elapsed() < kScanGapMs;
    sinceLastKey_.start();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        const bool scan = quick && burst_ >= kShortestScan;
        burst_ = 0;
        if (scan) {
            input_->setText(beforeBurst_);
        }
        return scan;
    }
    if (!quick) {
        beforeBurst_ = input_->text();
        burst_ = 0;
    }
    ++burst_;
    return false;
}

bool ScanGuard::eventFilter(QObject* watched, QEvent* event)
{
    // A key reaches the window once and then the widget with the focus: count it at the window.
    if (event->type() != QEvent::KeyPress || !watched->isWindowType() || !input_->hasFocus()) {
        return false;
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    return endsScan(key->key(), !key->text().isEmpty() && key->text().at(0).isPrint());
}
