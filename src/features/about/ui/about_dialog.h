#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

// About: the vertical logo and "Zentrova Dashboard", the program's version, "support" (the support
// chat in the browser; a failure shows as an error notice) and "close".
class AboutDialog : public QWidget {
    Q_OBJECT
public:
    explicit AboutDialog(QString supportAddress, QWidget* parent = nullptr);

    // Opens About over the window of `inside` with the installation's support chat.
    static void open(QWidget* inside);

    QLabel* versionLabel() const { return version_; }
    QPushButton* supportButton() const { return support_; }
    QPushButton* closeButton() const { return close_; }

private:
    void showVersion();

    QString supportAddress_;
    QLabel* version_ = nullptr;
    QPushButton* support_ = nullptr;
    QPushButton* close_ = nullptr;
};
