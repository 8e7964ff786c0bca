#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>

#include <functional>

// Hears a keyboard-wedge barcode scanner anywhere in the program while it lives: keys that come
// less than 100 ms after the one before are gathered, Enter ends the code. A slow Enter ends
// nothing (a code is never empty). A scanned code's Enter goes no further, so a focused input
// does not take the same code a second time.
//
// While its owner says it is not listening (a form or a dialog covers the list), keys go where
// they would go anyway, Enter included: a scan types into the focused input.
class BarcodeListener : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kLargestGapMs = 100;

    explicit BarcodeListener(QObject* parent = nullptr);
    ~BarcodeListener() override;

    void setListening(std::function<bool()> listening) { listening_ = std::move(listening); }

signals:
    void scanned(const QString& code);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString gathered_;
    QElapsedTimer sinceLastKey_;
    std::function<bool()> listening_;
};
