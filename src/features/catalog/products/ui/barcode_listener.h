#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>

// Hears a keyboard-wedge barcode scanner anywhere in the program while it lives: keys that come
// less than 100 ms after the one before are gathered, Enter ends the code. A slow Enter gives
// the empty code. A scanned code's Enter goes no further, so a focused input does not take the
// same code a second time.
class BarcodeListener : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kLargestGapMs = 100;

    explicit BarcodeListener(QObject* parent = nullptr);
    ~BarcodeListener() override;

signals:
    void scanned(const QString& code);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString gathered_;
    QElapsedTimer sinceLastKey_;
};
