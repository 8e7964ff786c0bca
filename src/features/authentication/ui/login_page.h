#pragma once

#include <QPointer>
#include <QWidget>

class LoginCard;
class LoginController;

// The sign-in page: the card over the program's background. A successful sign-in opens the home
// page in place of every page once the card has played its closing animation.
class LoginPage : public QWidget {
    Q_OBJECT
public:
    explicit LoginPage(QWidget* parent = nullptr);

    LoginCard* card() const { return card_; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void submitted(const QString& username, const QString& password);
    void placeCard();

    LoginCard* card_;
    QPointer<LoginController> controller_;
    bool entered_ = false;
};
