/*
 * Runs the window notices against a real, exposed window: the spinner overlay, the error notice
 * that closes by itself and the confirmation dialog. Each test builds its own WindowNotices over
 * the one shared window, triggers a notice, then looks up the resulting widget and drives it with
 * real mouse and key events. Because the window outlives the single test, a dialog left open would
 * be found by the next one, so tests that leave a question unanswered close it themselves.
 */
#include "components/button/main_button.h"
#include "components/custom_block/dialog_frame.h"
#include "components/loading/confirmation_dialog.h"
#include "components/loading/dual_ring_spinner.h"
#include "components/loading/error_notice.h"
#include "components/loading/spinner_overlay.h"
#include "components/loading/window_notices.h"
#include "components/theme/theme.h"
#include "utils/translations.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace std::chrono_literals;

class NoticesTest : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the tests. The Russian language set here is what the expected button and
    // question texts of the confirmation tests rely on. The button's centre is (511, 383), the
    // same point as the centre of the 1024 by 768 window, so it lies right under the spinner.
    void initTestCase()
    {
        Theme::apply(*qApp);
        Languages::instance().setCurrent(QStringLiteral("ru"));
        window.resize(1024, 768);
        button = new QPushButton(QStringLiteral("save"), &window);
        button->setGeometry(462, 364, 100, 40);
        field = new QLineEdit(&window);
        field->setGeometry(10, 10, 200, 30);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }

    // Goes through one full cycle: while the spinner shows, neither click nor typing may reach the
    // widgets below, and after hiding both focus and clicks must work again.
    void spinnerCoversTheWindowAndBlocksInput()
    {
        WindowNotices notices(&window);
        // Driven as the loading controller drives it: through its port.
        Notices& port = notices;
        QSignalSpy clicked(button, &QPushButton::clicked);
        // The field gets the focus before the spinner shows, so that the check after hiding can
        // tell that the focus came back to it.
        field->setFocus();
        port.showSpinner();
        QVERIFY(notices.isSpinnerShown());
        auto* overlay = window.findChild<SpinnerOverlay*>();
        QCOMPARE(overlay->geometry(), window.rect());
        QVERIFY(overlay->spinner()->isTurning());
        QCOMPARE(overlay->spinner()->size(), QSize(50, 50));
        QCOMPARE(overlay->spinner()->geometry().center(), window.rect().center());

        // The click lands on the overlay, the keys too.
        QTest::mouseClick(&window, Qt::LeftButton, {}, button->geometry().center());
        // Keys go to whichever widget holds the focus at this moment, as real typing would.
        // Sending them to the field directly would bypass the overlay and prove nothing.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("abc"));
        QCOMPARE(clicked.count(), 0);
        QCOMPARE(field->text(), QString());

        port.hideSpinner();
        QVERIFY(!notices.isSpinnerShown());
        QVERIFY(!overlay->spinner()->isTurning());
        QVERIFY(field->hasFocus());
        // The same button now counts one click, which shows that the zero above came from the
        // overlay and not from a button that never reacts.
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(clicked.count(), 1);
    }

    // A null window is allowed: the calls do nothing visible, and the state afterwards reads as no
    // spinner and no notice.
    void withoutAWindowNothingShows()
    {
        WindowNotices notices(nullptr);
        notices.showSpinner();
        notices.showError(QStringLiteral("failed"));
        QVERIFY(!notices.isSpinnerShown());
        QVERIFY(!notices.currentNotice());
    }

    void errorNoticeShowsTheMessageAndClosesByItself()
    {
        // The third argument shortens the display time to 200 ms, so the test need not wait out
        // the default.
        WindowNotices notices(&window, nullptr, 200ms);
        notices.showError(QStringLiteral("Недостаточно товара на складе"));
        QPointer<ErrorNotice> notice = notices.currentNotice();
        QVERIFY(notice && notice->isVisible());
        QCOMPARE(notice->message(), QStringLiteral("Недостаточно товара на складе"));
        QCOMPARE(notice->geometry(), window.rect());
        auto* icon = notice->findChild<QLabel*>(QStringLiteral("noticeIcon"));
        // The pixmap's size is divided by its device pixel ratio, so the comparison also holds on
        // a scaled screen, where the pixmap has more real pixels than the icon's size.
        QCOMPARE(icon->pixmap().deviceIndependentSize().toSize(), QSize(ErrorNotice::iconSize, ErrorNotice::iconSize));
        // A QPointer turns null only when its object is destroyed, so this waits for deletion and
        // not merely for hiding.
        QTRY_VERIFY_WITH_TIMEOUT(!notice, 5000);
    }

    void aSecondNoticeReplacesTheFirstAndStaysItsFullTime()
    {
        // The real three seconds, with a second of margin on each side of every check.
        WindowNotices notices(&window);
        notices.showError(QStringLiteral("first"));
        QPointer<ErrorNotice> first = notices.currentNotice();
        QTest::qWait(1500);
        notices.showError(QStringLiteral("second"));
        QPointer<ErrorNotice> second = notices.currentNotice();
        // The replaced notice may be deleted at once or only hidden until its deletion; both are
        // accepted here.
        QVERIFY(!first || !first->isVisible());
        QVERIFY(second->isVisible());
        int visible = 0;
        for (ErrorNotice* notice : window.findChildren<ErrorNotice*>()) {
            visible += notice->isVisible() ? 1 : 0;
        }
        QCOMPARE(visible, 1);
        // Past the end of the first one's time, the second still shows.
        QTest::qWait(2000);
        // About 3.5 seconds have passed since the first notice and 2 since the second. A timer
        // carried over from the first would have closed the second at 3 seconds; its own ends at
        // about 4.5.
        QVERIFY(!first);
        QVERIFY(second && second->isVisible());
        QCOMPARE(second->message(), QStringLiteral("second"));
        QTRY_VERIFY_WITH_TIMEOUT(!second, 3000);
    }

    void confirmationAnswers_data()
    {
        QTest::addColumn<bool>("dismissable");
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("answer"); // -1 none, 0 false, 1 true, 2 no answer yet
        QTest::newRow("confirm gives true") << false << "confirm" << 1;
        QTest::newRow("cancel gives false") << false << "cancel" << 0;
        QTest::newRow("outside, not dismissable: stays open") << false << "outside" << 2;
        QTest::newRow("outside, dismissable: none") << true << "outside" << -1;
        QTest::newRow("escape, not dismissable: stays open") << false << "escape" << 2;
    }
    void confirmationAnswers()
    {
        QFETCH(bool, dismissable);
        QFETCH(QString, action);
        QFETCH(int, answer);
        WindowNotices notices(&window);
        // The count is kept beside the value because an answer of none equals the initial state of
        // the optional. Only the count tells "answered with none" from "not answered yet".
        int calls = 0;
        std::optional<bool> got;
        notices.confirm(QStringLiteral("Удалить"), dismissable, [&](std::optional<bool> value) {
            ++calls;
            got = value;
        });
        auto* dialog = qobject_cast<ConfirmationDialog*>(DialogFrame::topmost(&window));
        QVERIFY(dialog);
        QVERIFY(dialog->findChild<QLabel*>(QStringLiteral("confirmationTitle")));
        QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("confirmationText"))->text(),
                 QString::fromUtf8("Вы уверены?"));
        QCOMPARE(dialog->confirmButton()->text(), QString::fromUtf8("Подтвердить"));
        QCOMPARE(dialog->confirmButton()->fill(), Theme::color(Theme::primary));
        QCOMPARE(dialog->cancelButton()->text(), QString::fromUtf8("Отменить"));
        QCOMPARE(dialog->cancelButton()->fill(), Theme::color(Theme::error));

        if (action == QLatin1String("confirm")) {
            QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
        } else if (action == QLatin1String("cancel")) {
            QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
        } else if (action == QLatin1String("outside")) {
            // A point near the top left corner of the dialog, away from the box in the middle,
            // stands for a click outside.
            QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(5, 5));
        } else {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        }

        if (answer == 2) {
            QCOMPARE(calls, 0);
            QVERIFY(dialog->isVisible());
            // The question is still open in these rows. It is closed here while the locals that
            // the callback refers to still exist, and so that the next row starts without a dialog
            // on the shared window.
            dialog->closeWith(false);
            return;
        }
        QCOMPARE(calls, 1);
        // Maps the column to the optional: -1 becomes nullopt, 0 becomes false and 1 becomes true.
        QCOMPARE(got, answer < 0 ? std::nullopt : std::optional<bool>(answer == 1));
        QVERIFY(!DialogFrame::topmost(&window));
    }

    void confirmationWithoutTitleShowsOnlyTheQuestion()
    {
        WindowNotices notices(&window);
        // An empty title means that the title label is not created at all, rather than created
        // with empty text.
        notices.confirm(QString(), false, [](std::optional<bool>) {});
        auto* dialog = qobject_cast<ConfirmationDialog*>(DialogFrame::topmost(&window));
        QVERIFY(!dialog->findChild<QLabel*>(QStringLiteral("confirmationTitle")));
        QVERIFY(window.rect().contains(dialog->box()->geometry()));
        dialog->closeWith(false);
    }

private:
    // Shared by the tests. The button and the field are its children, so they are deleted with it
    // and the pointers below own nothing.
    QWidget window;
    QPushButton* button = nullptr;
    QLineEdit* field = nullptr;
};

QTEST_MAIN(NoticesTest)
#include "notices_test.moc"
