#pragma once

#include "components/input/scan_guard.h"
#include "features/quick_open/quick_open_filter.h"

#include <QWidget>

#include <functional>

class QLineEdit;
class QListWidget;

// The quick-open palette: an input and the pages that match it, best first. Up and Down move,
// Enter takes the marked page, Escape (or a press outside) closes without one.
//
// A scanner is a keyboard too: a code typed by one while the palette is open is ignored. Keys
// that come at the scanner's pace and end in an Enter at that pace are taken back out of the
// input, and that Enter opens nothing, so the palette stays as the user left it. (The products
// page does not hear the scan either: the palette is a dialog over it.)
class QuickOpenPalette : public QWidget {
    Q_OBJECT
public:
    static constexpr qint64 kScanGapMs = ScanGuard::kScanGapMs;
    static constexpr int kShortestScan = ScanGuard::kShortestScan;
    static constexpr int kWidth = 560;

    QuickOpenPalette(QuickOpenFilter filter, QStringList recent, QWidget* parent = nullptr);

    // Shows a palette over the window of `inside`; `open` gets the chosen route, unless
    // `context` is gone by then. Nothing is called when it closes without a choice.
    static QuickOpenPalette* show(QWidget* inside, QuickOpenFilter filter, QStringList recent, QObject* context,
                                  std::function<void(const QString& route)> open);

    QLineEdit* input() const { return input_; }
    QListWidget* list() const { return list_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();
    void move(int rows);
    void choose();

    QuickOpenFilter filter_;
    QStringList recent_;
    QLineEdit* input_;
    QListWidget* list_;
};
