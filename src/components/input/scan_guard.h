#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>

class QLineEdit;

// Keeps a keyboard-wedge scanner out of an input a person types in: keys that come at the
// scanner's pace and end in an Enter at that pace are taken back out of the input, and that Enter
// goes no further (it confirms nothing). Shorter or slower bursts are a person typing.
//
//   new ScanGuard(amount->lineEdit());   // lives as long as the input
class ScanGuard : public QObject {
public:
    // Keys closer than this belong to one scan, as the pages' barcode listener hears it; a scan is
    // at least kShortestScan keys long, shorter bursts are a quick typist.
    static constexpr qint64 kScanGapMs = 100;
    static constexpr int kShortestScan = 4;

    explicit ScanGuard(QLineEdit* input);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // True when the key ends a scan (and the scan was taken back out).
    bool endsScan(int key, bool printable);

    QLineEdit* input_;
    QElapsedTimer sinceLastKey_;
    QString beforeBurst_;
    int burst_ = 0;
};
