/*
 * Opens modals and bottom sheets over one shared window, closes them in the ways a user or a page
 * can, and checks what reaches the caller. A Picker is the content put inside a dialog, and a
 * Result supplies the continuation handed to it, so a test reads back how often the dialog
 * answered and with what. Answers are compared straight after the closing action, because the
 * continuation runs within it, while the dialog object itself may go later and is waited for
 * through a QPointer. The window outlives the single tests, so each one has to leave it without a
 * dialog and at 1024 by 768.
 */
#include "components/custom_block/app_text.h"
#include "components/custom_block/custom_bottom_sheet.h"
#include "components/custom_block/modal.h"
#include "components/theme/theme.h"

#include <QApplication>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

namespace {

// Content that closes its dialog from a widget nested inside it, as a picker's row would.
class Picker : public QWidget {
public:
    // Without an argument the value is an invalid QVariant, which the caller is expected to
    // receive as false.
    explicit Picker(QVariant value = {})
    {
        auto* layout = new QVBoxLayout(this);
        auto* inner = new QWidget(this);
        auto* innerLayout = new QVBoxLayout(inner);
        choose = new QPushButton(QStringLiteral("choose"), inner);
        innerLayout->addWidget(choose);
        field = new QLineEdit(inner);
        innerLayout->addWidget(field);
        layout->addWidget(inner);
        // Passes the button and not the dialog, so close() has to find the enclosing dialog from a
        // widget several levels down. The value is captured by copy and stays fixed for the
        // picker's life.
        connect(choose, &QPushButton::clicked, this, [this, value] { DialogFrame::close(choose, value); });
    }
    QPushButton* choose = nullptr;
    QLineEdit* field = nullptr;
};

// Counts the answers as well as keeping the last one, so that a dialog answering twice, or not at
// all, shows up.
struct Result {
    int calls = 0;
    QVariant value;
    Modal::Done record()
    {
        // The lambda holds a pointer to this Result, so the Result must stay alive until the
        // dialog has answered or dropped its continuation.
        return [this](const QVariant& result) {
            ++calls;
            value = result;
        };
    }
};

} // namespace

class DialogsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        Theme::apply(*qApp);
        window.resize(1024, 768);
        window.show();
        // Focus and mouse tests need a window that is really on screen. A failure here makes Qt
        // Test skip the remaining tests.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }

    void modalResult_data()
    {
        // The content's value is 42 in the dismissing rows too, which shows that a dismissal
        // answers false instead of passing on what the content held.
        QTest::addColumn<QString>("closedBy");
        QTest::addColumn<QVariant>("contentValue");
        QTest::addColumn<QVariant>("result");
        QTest::newRow("a press outside leaves false") << "outside" << QVariant(42) << QVariant(false);
        QTest::newRow("escape leaves false") << "escape" << QVariant(42) << QVariant(false);
        QTest::newRow("the content's value") << "content" << QVariant(42) << QVariant(42);
        QTest::newRow("the content without a value gives false") << "content" << QVariant() << QVariant(false);
    }
    void modalResult()
    {
        QFETCH(QString, closedBy);
        QFETCH(QVariant, contentValue);
        QFETCH(QVariant, result);
        Result got;
        auto* picker = new Picker(contentValue);
        QPointer<Modal> modal = Modal::customDialog(&window, picker, 0.5, this, got.record());
        QCOMPARE(DialogFrame::topmost(&window), modal.data());
        // A press inside the box closes nothing.
        QTest::mouseClick(modal, Qt::LeftButton, {}, modal->box()->geometry().center());
        QCOMPARE(got.calls, 0);

        if (closedBy == QLatin1String("outside")) {
            // At factor 0.5 the box is 384 high and starts at y 192, so a point at y 5 lies above
            // it.
            QTest::mouseClick(modal, Qt::LeftButton, {}, QPoint(5, 5));
        } else if (closedBy == QLatin1String("escape")) {
            // Escape goes to a field inside the content, so the key has to get from there to the
            // dialog.
            picker->field->setFocus();
            QTest::keyClick(picker->field, Qt::Key_Escape);
        } else {
            QTest::mouseClick(picker->choose, Qt::LeftButton);
        }
        QCOMPARE(got.calls, 1);
        QCOMPARE(got.value, result);
        QVERIFY(!DialogFrame::topmost(&window));
        // The dialog has already stopped being the topmost one, but its object may be deleted only
        // once the event loop runs, hence the retry.
        QTRY_VERIFY(!modal);
    }

    void modalBoxIsWindowWideAndFactorHigh()
    {
        Result got;
        QPointer<Modal> modal = Modal::customDialog(&window, new Picker, 0.3, this, got.record());
        QCOMPARE(modal->geometry(), window.rect());
        // 0.3 of 768 is 230.4, cut to 230, and (768 - 230) / 2 puts the top at 269. After the
        // resize below, 0.3 of 600 gives 180 and a top of 210.
        QCOMPARE(modal->box()->geometry(), QRect(0, 269, 1024, 230));
        window.resize(800, 600);
        QApplication::processEvents();
        QCOMPARE(modal->box()->geometry(), QRect(0, 210, 800, 180));
        // Puts the shared window back, since the positions in the other tests assume this size.
        window.resize(1024, 768);
        modal->closeWith({});
        QCOMPARE(got.value, QVariant(false));
    }

    void aNotDismissableModalStaysOnAPressOutside()
    {
        Result got;
        QPointer<Modal> modal = Modal::customDialog(&window, new Picker(7), 0.5, this, got.record());
        // This blocks the press outside, but closeWith() below still closes the dialog and
        // delivers its value.
        modal->setDismissable(false);
        QTest::mouseClick(modal, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(got.calls, 0);
        QVERIFY(modal->isVisible());
        modal->closeWith(7);
        QCOMPARE(got.value, QVariant(7));
    }

    void aGoneContextClosesTheDialogAndDropsTheContinuation()
    {
        Result got;
        // Stands for the page that opened the dialog. It is passed as the context, so its
        // destruction must both close the dialog and keep the continuation from running.
        auto* page = new QObject;
        QPointer<Modal> modal = Modal::customDialog(&window, new Picker(1), 0.5, page, got.record());
        // The page left while its dialog was open: the dialog does not stay over the next one.
        delete page;
        QVERIFY(!DialogFrame::topmost(&window));
        QTRY_VERIFY(!modal);
        QCOMPARE(got.calls, 0);
    }

    void focusComesBackAfterTheDialog()
    {
        QLineEdit field(&window);
        field.show();
        field.setFocus();
        // Focus arrives only once the window is active, which can take a few rounds of the event
        // loop.
        QTRY_VERIFY(field.hasFocus());
        Result got;
        auto* picker = new Picker(3);
        Modal::customDialog(&window, picker, 0.5, this, got.record());
        picker->field->setFocus();
        // Tab stays inside the dialog.
        for (int i = 0; i < 4; ++i) {
            // The picker has two controls, so four presses run past the last one and show that the
            // focus wraps round inside the dialog.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QVERIFY(picker->isAncestorOf(QApplication::focusWidget()));
        }
        QTest::mouseClick(picker->choose, Qt::LeftButton);
        QVERIFY(field.hasFocus());
    }

    void bottomSheetSlidesUpFiftyBelowTheTop()
    {
        Result got;
        auto* picker = new Picker(QStringLiteral("4006381333931"));
        // Much taller than the 718 pixels the sheet has, which forces the scroll bar to have a
        // range.
        picker->setMinimumHeight(2000);
        QPointer<CustomBottomSheet> sheet = CustomBottomSheet::customBottomSheet(&window, picker, this, got.record());
        // The sheet leaves 50 pixels free at the top, so its height is 768 - 50 = 718. The retry
        // waits for the slide to end.
        QTRY_COMPARE(sheet->box()->geometry(), QRect(0, 50, 1024, 718));
        // The content is taller than the sheet: it scrolls, and the caller can scroll it.
        QVERIFY(sheet->scrollArea()->verticalScrollBar()->maximum() > 0);
        // A press inside does nothing; the content closes it with its value.
        QTest::mouseClick(sheet, Qt::LeftButton, {}, QPoint(500, 300));
        QCOMPARE(got.calls, 0);
        // click() works even if the button is scrolled out of view, where a mouse press could miss
        // it.
        picker->choose->click();
        QCOMPARE(got.value, QVariant(QStringLiteral("4006381333931")));
    }

    void bottomSheetPressAboveLeavesFalse()
    {
        Result got;
        QPointer<CustomBottomSheet> sheet =
            CustomBottomSheet::customBottomSheet(&window, new Picker(5), this, got.record());
        // The press below aims at the free strip above the sheet, so the sheet must have reached
        // its final place first.
        QTRY_COMPARE(sheet->box()->y(), 50);
        QTest::mouseClick(sheet, Qt::LeftButton, {}, QPoint(500, 25));
        QCOMPARE(got.calls, 1);
        QCOMPARE(got.value, QVariant(false));
    }

    void contentOutsideAnyDialogClosesNothing()
    {
        QWidget loose;
        // With no dialog among its ancestors there is nothing to close, and close() reports that
        // by returning false.
        QVERIFY(!DialogFrame::close(&loose, 1));
    }

    void theTopmostDialogIsTheNewest()
    {
        Result first;
        Result second;
        // The lower box is the taller one, yet (5, 5) is outside both, so the press would dismiss
        // either dialog if it reached it.
        QPointer<Modal> lower = Modal::customDialog(&window, new Picker, 0.8, this, first.record());
        QPointer<Modal> upper = Modal::customDialog(&window, new Picker, 0.4, this, second.record());
        QCOMPARE(DialogFrame::topmost(&window), upper.data());
        // A press outside the upper box closes only the upper one.
        QTest::mouseClick(upper, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(second.calls, 1);
        QCOMPARE(first.calls, 0);
        QCOMPARE(DialogFrame::topmost(&window), lower.data());
        lower->closeWith({});
        QCOMPARE(first.value, QVariant(false));
    }

    void appTextIsCentredInTheDisplayFace()
    {
        AppText text(QStringLiteral("Приход"));
        // Makes Qt apply the style and font now; a widget that is never shown would otherwise not
        // be polished yet.
        text.ensurePolished();
        QCOMPARE(text.alignment(), Qt::AlignCenter);
        QCOMPARE(text.font().family(), Theme::headlineFamily());
    }

private:
    // A plain member works because QTEST_MAIN creates the application before the test object.
    QWidget window;
};

// The include below brings in the moc output that a Q_OBJECT class declared in a .cpp file needs.
QTEST_MAIN(DialogsTest)
#include "dialogs_test.moc"
