#pragma once

#include <QLayout>
#include <QList>

// Lays its widgets out in rows, left to right, starting a new row where the next does not fit:
// the wrap of tiles of the menu and tables pages. Its height follows its width.
class TileWrap : public QLayout {
public:
    explicit TileWrap(QWidget* parent = nullptr, int spacing = 12);
    ~TileWrap() override;

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    // Removes and deletes every widget, later (one of them may be running the click that got here).
    void clear();

    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

private:
    int arrange(const QRect& rect, bool place) const;

    QList<QLayoutItem*> items_;
    int gap_;
};
