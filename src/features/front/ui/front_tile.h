#pragma once

#include <QFrame>
#include <QString>

#include <optional>

class QLabel;
class QPushButton;
class QVBoxLayout;
class RemoveButton;
class ToggleSwitch;

// A tile of the menu and tables pages: a picture on top (the server's, fetched without waiting,
// or the program's "no_image" when there is none or it cannot be had), lines of text under it,
// and optionally a button, a switch over the picture's top left and a delete button over its top
// right. A press anywhere else is a tap.
class FrontTile : public QFrame {
    Q_OBJECT
public:
    FrontTile(QSize size, int pictureHeight, QWidget* parent = nullptr);

    // The tile that adds: a large plus sign.
    static FrontTile* addTile(QSize size, QWidget* parent = nullptr);

    void setPicture(const std::optional<QString>& address);
    QLabel* addLine(const QString& text, const QString& name);
    QPushButton* addButton(const QString& caption);
    ToggleSwitch* addSwitch(bool on);
    RemoveButton* addRemove();

    // Whether the picture shown is the program's own "no_image".
    bool showsNoImage() const { return noImage_; }

signals:
    void tapped();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void showPicture(const QPixmap& picture);
    void placeOverlays();

    QLabel* picture_ = nullptr;
    QVBoxLayout* column_;
    QWidget* topLeft_ = nullptr;
    QWidget* topRight_ = nullptr;
    QString address_;
    bool noImage_ = false;
};
