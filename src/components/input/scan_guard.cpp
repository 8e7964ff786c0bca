#include "components/input/scan_guard.h"

#include <QKeyEvent>
#include <QLineEdit>

ScanGuard::ScanGuard(QLineEdit* input) : QObject(input), input_(input)
{
    // Installed last, it sees a key before the input's other filters: a scan's Enter reaches none.
    input->installEventFilter(this);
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
    if (watched != input_ || event->type() != QEvent::KeyPress) {
        return false;
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    return endsScan(key->key(), !key->text().isEmpty() && key->text().at(0).isPrint());
}
