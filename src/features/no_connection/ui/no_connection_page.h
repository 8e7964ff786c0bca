#pragma once

#include <QPointer>
#include <QWidget>

class AppText;
class NoConnectionController;
class QPushButton;
class QSvgWidget;

// The page put over the screen when the network is gone: a caption, the picture and "refresh".
// Sizes follow the window: the content is 80% of its height, the caption 60% and the picture
// 30% of its width.
class NoConnectionPage : public QWidget {
    Q_OBJECT
public:
    explicit NoConnectionPage(NoConnectionController* controller, QWidget* parent = nullptr);

    QPushButton* refreshButton() const { return refresh_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QPointer<NoConnectionController> controller_;
    QWidget* content_ = nullptr;
    AppText* caption_ = nullptr;
    QSvgWidget* picture_ = nullptr;
    QPushButton* refresh_ = nullptr;
};

class Router;

// The route "/no-connection", built over the registered NoConnectionController.
void registerNoConnectionPages(Router& router);
