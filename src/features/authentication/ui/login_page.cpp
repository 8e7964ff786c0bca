/*
 * Holds the sign-in card in the middle of the page and connects it to a LoginController. A
 * submission goes from the card to the controller; when that ends, the page reads the controller's
 * state and either returns the message to the card or lets it play its closing animation. Only
 * after the animation is the navigator asked to go to home.
 */
#include "features/authentication/ui/login_page.h"

#include "utils/service_locator.h"
#include "features/authentication/authentication_controller.h"
#include "features/authentication/ui/login_card.h"
#include "features/authentication/login_controller.h"
#include "features/home/home_controller.h"
#include "ports/navigator.h"
#include "utils/route_table.h"

#include <QDebug>

LoginPage::LoginPage(QWidget* parent) : QWidget(parent), card_(new LoginCard(this))
{
    setObjectName(QStringLiteral("loginPage"));
    setAttribute(Qt::WA_StyledBackground, true);
    services().put(std::make_unique<HomeController>(), false, this);
    if (auto* authentication = services().find<AuthenticationController>()) {
        // A new form gets a new controller: remove one a previous form may have left.
        services().remove<LoginController>();
        controller_ = services().put(std::make_unique<LoginController>(*authentication), false, this);
    }
    card_->setOnSubmit([this](const QString& username, const QString& password) { submitted(username, password); });
}

void LoginPage::submitted(const QString& username, const QString& password)
{
    if (!controller_) {
        return;
    }
    controller_->login(username, password, [this, guard = QPointer<LoginPage>(this)] {
        if (!guard || !controller_) {
            return;
        }
        const LoginState& state = controller_->state();
        if (state.kind == LoginState::Kind::Failure) {
            card_->submissionFailed(state.message);
            return;
        }
        card_->submissionSucceeded([guard] {
            if (!guard) {
                return;
            }
            // The animation took time, so the state is looked at once more before leaving the
            // page.
            if (guard->controller_ && guard->controller_->state().kind == LoginState::Kind::Failure) {
                qInfo().noquote() << guard->controller_->state().message;
                return;
            }
            if (auto* navigator = services().find<Navigator>()) {
                navigator->offAll(routes::home);
            }
        });
    });
}

void LoginPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    placeCard();
    // Show events can come again, for example after the window was minimised, but the entrance
    // plays once. The card is placed first because the animation reads its position.
    if (!entered_) {
        entered_ = true;
        card_->playEntrance();
    }
}

void LoginPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeCard();
}

void LoginPage::placeCard()
{
    card_->adjustSize();
    // The size must be settled first; with the card's fixed width of 380, a page 1280 wide puts it
    // at x = 450.
    card_->move((width() - card_->width()) / 2, (height() - card_->height()) / 2);
}
