#pragma once

#include <QWidget>

class QStackedWidget;

// The one window of the program: frameless (the app bar carries its own controls), 1024 by 768
// at first, centred on the screen. Closing it ends the program without a question. Pages live in
// its stack; a click outside an input takes the keyboard focus away from that input.
class MainWindow : public QWidget {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    QStackedWidget* pages() const { return pages_; }
    void centreOnScreen();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QStackedWidget* pages_;
};
