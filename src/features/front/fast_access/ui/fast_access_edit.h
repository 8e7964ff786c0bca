#pragma once

#include "features/front/fast_access/fast_access_controller.h"
#include "screen/main_layout.h"

#include <QList>
#include <QPointer>

#include <functional>

class QGridLayout;
class QLabel;
class QPushButton;
struct Product;

// "/fastaccess/edit/": the chosen branch's fast-access buttons as tiles, a last tile that adds
// one, and the save button.
class FastAccessEdit : public MainLayout {
    Q_OBJECT
public:
    explicit FastAccessEdit(QWidget* parent = nullptr);

    FastAccessController* controller() const { return controller_; }
    QPushButton* filialButton() const { return filialButton_; }
    QLabel* filialName() const { return filial_; }
    QPushButton* saveButton() const { return save_; }
    // The tiles in order, the adding one last.
    QList<QWidget*> tiles() const { return tiles_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // As many tiles to a row as the board's width holds; placed again when that changes.
    int tilesPerRow() const;
    void placeTiles();
    explicit FastAccessEdit(QWidget* body, QPushButton* save, QWidget* parent);
    void redraw();
    QWidget* entryTile(int index);
    QWidget* addingTile();
    // The "products" and "stuff" buttons over a tile, extra (the remove button) beside the first;
    // `chosen` gets the item picked.
    QWidget* pickButtons(std::function<void(const Product&)> chosen, QWidget* extra = nullptr);

    QPointer<FastAccessController> controller_;
    QPushButton* filialButton_;
    QLabel* filial_;
    QWidget* board_;
    QGridLayout* grid_;
    int placedPerRow_ = 0;
    QPushButton* save_;
    QList<QWidget*> tiles_;
};
