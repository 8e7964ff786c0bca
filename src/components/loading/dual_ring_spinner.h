#pragma once

#include <QWidget>

class QVariantAnimation;

// Two opposite arcs of one ring turning once a second, in the secondary container colour. It
// turns only while shown, so a hidden spinner costs nothing.
class DualRingSpinner : public QWidget {
    Q_OBJECT
public:
    static constexpr int diameter = 50;
    static constexpr int lineWidth = 7;
    static constexpr int turnMilliseconds = 1000;

    explicit DualRingSpinner(QWidget* parent = nullptr);

    bool isTurning() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QVariantAnimation* turn_;
    qreal angle_ = 0;
};
