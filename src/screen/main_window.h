#pragma once

#include <QWidget>

class QStackedLayout;

// The one window of the program: frameless (the app bar carries its own controls), 1024 by 768
// at first, centred on the screen. Closing it ends the program without a question.
class MainWindow : public QWidget {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);

    // Shows the given page in place of the current one; the window owns it from then on.
    void showPage(QWidget* page);
    QWidget* currentPage() const;

    void centreOnScreen();

private:
    QStackedLayout* stack_;
};
