/*
 * Keeps a spinner in the middle of an overlay; the spinner has a fixed size, so laying out only
 * moves it.
 */
#include "components/loading/spinner_overlay.h"

#include "components/loading/dual_ring_spinner.h"

SpinnerOverlay::SpinnerOverlay(QWidget* inside) : WindowOverlay(inside), spinner_(new DualRingSpinner(this))
{
    setObjectName(QStringLiteral("spinnerOverlay"));
}

void SpinnerOverlay::layoutContent()
{
    QRect area = spinner_->rect();
    area.moveCenter(rect().center());
    spinner_->move(area.topLeft());
}
