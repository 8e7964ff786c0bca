#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

// The sign-in card: logo, user name, password, submit. It slides and fades in when shown, refuses
// a password shorter than 3 characters without asking anybody, shows the failure of a submission
// in itself, and plays a closing animation after a successful one.
class LoginCard : public QWidget {
    Q_OBJECT
public:
    // The card's animation time.
    static constexpr int loginTime = 2250;

    explicit LoginCard(QWidget* parent = nullptr);

    // Called with the typed user name and password when a submission passes the card's checks.
    void setOnSubmit(std::function<void(const QString& username, const QString& password)> onSubmit);

    // The answer to a submission: a failure gives the card back and shows its message (none
    // when the request ended without an answer); a success plays the closing animation and then
    // calls closed.
    void submissionFailed(const QString& message);
    void submissionSucceeded(std::function<void()> closed);

    bool isWaiting() const { return waiting_; }

    // Plays the entrance; the page calls it when the card is first shown.
    void playEntrance(int milliseconds = loginTime);

private:
    void submit();
    void setWaiting(bool waiting);

    QLineEdit* user_;
    QLineEdit* password_;
    QLabel* passwordError_;
    QLabel* submissionError_;
    QPushButton* button_;
    std::function<void(const QString&, const QString&)> onSubmit_;
    bool waiting_ = false;
};
