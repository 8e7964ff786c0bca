#pragma once

#include "components/custom_block/window_overlay.h"

class DualRingSpinner;

// The loading indicator: a veil over the whole window with the spinner in its middle. Nothing
// under it can be clicked or typed into while it shows.
class SpinnerOverlay : public WindowOverlay {
    Q_OBJECT
public:
    explicit SpinnerOverlay(QWidget* inside);

    DualRingSpinner* spinner() const { return spinner_; }

protected:
    void layoutContent() override;

private:
    DualRingSpinner* spinner_;
};
