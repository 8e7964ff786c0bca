/*
 * Drives the form inputs as a user would, with keys, clicks and pastes, and checks the text they
 * show, the signals they send and the dialogs they open. Each test builds its own Host, a visible
 * window that takes over the input, so no widget or open dialog carries over to the next test.
 * Signal spies tell apart what the user did from what the owner set in code. Several tables repeat
 * cases of the formatter tests, this time through a real line edit, where the filter, the owner's
 * formatters and the caret have to work together.
 */
#include "components/button/main_button.h"
#include "components/custom_block/dialog_frame.h"
#include "components/input/custom_checkbox.h"
#include "components/input/custom_date_time_picker.h"
#include "components/input/custom_radio.h"
#include "components/input/date_time_range_dialog.h"
#include "components/input/dropdown_input.h"
#include "components/input/file_picker_input.h"
#include "components/input/number_input.h"
#include "components/input/password_input.h"
#include "components/input/phone_input.h"
#include "components/input/text_area.h"
#include "components/input/text_input.h"
#include "components/theme/theme.h"
#include "utils/forms/ip_address_input_formatter.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A shown window of the program's size that the input under test lives in, so that keys, clicks
// and the dialogs the inputs open behave as on screen.
class Host {
public:
    Host()
    {
        window.resize(1024, 768);
        // The layout attaches itself to the window, which owns it; add() reaches it through
        // window.layout().
        new QVBoxLayout(&window);
        window.show();
        // QVERIFY can stand here because a constructor, like a test function, returns no value.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }

    // Hands the widget over to the window, which deletes it when the Host goes, and gives the same
    // pointer back with its own type so that a test can create and keep it in one line.
    template <typename T> T* add(T* widget)
    {
        window.layout()->addWidget(widget);
        // A widget added to the layout of a visible window is shown and given its place through
        // the event loop. Without this, clicks and size checks could come too early.
        QApplication::processEvents();
        return widget;
    }

    QWidget window;
};

// Sends one key at a time, so the formatters run after each character as they do for a user.
void type(QLineEdit* edit, const QString& text)
{
    edit->setFocus();
    QTest::keyClicks(edit, text);
}

// Brings the whole text in as a single edit, which is the case where a length limit has to cut
// instead of refusing. It replaces what the system clipboard held.
void paste(QLineEdit* edit, const QString& text)
{
    QApplication::clipboard()->setText(text);
    edit->setFocus();
    QTest::keySequence(edit, QKeySequence::Paste);
}

// Whether the icon is painted in this colour (our icons are one colour, fully opaque in the strokes).
bool iconHasColour(const QIcon& icon, QRgb colour)
{
    // 20 by 20 at a ratio of 2.0 asks for an image of 40 by 40 pixels, which gives thin strokes
    // some pixels of full colour.
    const QImage image = icon.pixmap(QSize(20, 20), 2.0).toImage();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The match is exact, alpha included, so the blended pixels at the edge of a stroke do
            // not count, and one solid pixel is enough.
            if (image.pixel(x, y) == colour) {
                return true;
            }
        }
    }
    return false;
}

// The tests lean on both the numbers and the order: 9 stands directly above 12, which is what one
// press of the Up key relies on.
QList<OptionEntry> branches()
{
    return {{7, QStringLiteral("Chilonzor")}, {9, QStringLiteral("Yunusobod")}, {12, QStringLiteral("Sergeli")}};
}

// The end has seconds other than zero, so a picker that lost them would be noticed.
const DateTimeRange march{QDateTime(QDate(2024, 3, 1), QTime(8, 0)), QDateTime(QDate(2024, 3, 31), QTime(23, 59, 59))};

} // namespace

class InputsTest : public QObject {
    Q_OBJECT
private slots:
    // Applied once before any input exists, as the inputs take their look, the icon colours among
    // it, from the theme.
    void initTestCase() { Theme::apply(*qApp); }

    void numberInputFiltersWhileTyping_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a comma disappears") << "12,5"
                                            << "125";
        QTest::newRow("points stay, a second one too") << "1.2.3"
                                                       << "1.2.3";
        QTest::newRow("letters disappear") << "4a0b"
                                           << "40";
    }
    void numberInputFiltersWhileTyping()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        Host host;
        auto* input = host.add(new NumberInput(QStringLiteral("price"), QStringLiteral("price"), false));
        QSignalSpy changed(input, &LineInput::changed);
        type(input->lineEdit(), typed);
        QCOMPARE(input->text(), shown);
        // The signal has to carry the text after filtering. For "12,5" the last one says 125, not
        // the raw text with the comma.
        QCOMPARE(changed.last().first().toString(), shown);
    }

    void ownerFormattersRunAfterTheFilter()
    {
        Host host;
        // The owner's formatter is added to the number filter and does not take its place.
        auto* address = host.add(new NumberInput(QStringLiteral("ip"), QStringLiteral("ip"), false,
                                                 {.inputFormatters = {IpAddressInputFormatter{}}}));
        // The comma is gone before the address formatter sees the text.
        type(address->lineEdit(), QStringLiteral("192,1681"));
        // With the comma filtered out the digits are 1921681, and the address formatter opens a
        // new group after 192 and again after 168.
        QCOMPARE(address->text(), QStringLiteral("192.168.1"));
        // The caret is at the end of the nine characters, so the points the formatter added did
        // not leave it behind.
        QCOMPARE(address->lineEdit()->cursorPosition(), 9);

        auto* limited = host.add(
            new NumberInput(QStringLiteral("passport"), QStringLiteral("passport num"), false, {.maxLength = 7}));
        // Ten digits are typed and the last three are refused one by one.
        type(limited->lineEdit(), QStringLiteral("1234567890"));
        QCOMPARE(limited->text(), QStringLiteral("1234567"));
    }

    void textInputLength_data()
    {
        QTest::addColumn<int>("maxLength");
        QTest::addColumn<int>("pasted");
        QTest::addColumn<int>("kept");
        QTest::newRow("cut to the limit") << 2 << 10 << 2;
        // QLineEdit stops at 32767 characters by default, so 40000 would be cut if the input left
        // that setting alone.
        QTest::newRow("no limit, past the line edit's own default") << 0 << 40000 << 40000;
    }
    void textInputLength()
    {
        QFETCH(int, maxLength);
        QFETCH(int, pasted);
        QFETCH(int, kept);
        Host host;
        TextInput::Options options;
        // A row with 0 leaves the option untouched, so it tests the input's own default and not a
        // limit of zero.
        if (maxLength > 0) {
            options.maxLength = maxLength;
        }
        auto* input =
            host.add(new TextInput(QStringLiteral("series"), QStringLiteral("passport series"), true, options));
        paste(input->lineEdit(), QString(pasted, u'A'));
        QCOMPARE(input->text().size(), kept);
    }

    void textInputRefusesACharacterAtTheLimit()
    {
        Host host;
        auto* input =
            host.add(new TextInput(QStringLiteral("series"), QStringLiteral("series"), true, {.maxLength = 2}));
        QSignalSpy submitted(input, &LineInput::submitted);
        type(input->lineEdit(), QStringLiteral("AB"));
        // With the caret between A and B, a limit that merely cut the result would turn "ACB" into
        // "AC" and lose the B. Refusing the key keeps both the text and the caret.
        input->lineEdit()->setCursorPosition(1);
        QTest::keyClicks(input->lineEdit(), QStringLiteral("C"));
        QCOMPARE(input->text(), QStringLiteral("AB"));
        QCOMPARE(input->lineEdit()->cursorPosition(), 1);
        // Return sends the text the field holds, not what was last typed.
        QTest::keyClick(input->lineEdit(), Qt::Key_Return);
        QCOMPARE(submitted.count(), 1);
        QCOMPARE(submitted.first().first().toString(), QStringLiteral("AB"));
    }

    void textInputIconTakesTheLastTenth()
    {
        Host host;
        auto* icon = new QToolButton;
        auto* input = host.add(new TextInput(QStringLiteral("value"), QStringLiteral("value"), false, {.icon = icon}));
        // At a width of 1000 the icon's tenth runs from 900 to 1000, so its centre is expected
        // near 950 and the line edit near 900 wide. The tolerances leave room for margins.
        input->resize(1000, DefaultInput::height);
        QApplication::processEvents();
        QVERIFY(qAbs(icon->geometry().center().x() - 950) <= 5);
        QVERIFY(qAbs(input->lineEdit()->width() - 900) <= 10);
    }

    void phoneInputGroupsTheDigits()
    {
        Host host;
        // The argument is the field's name and also looks like a number, so the test makes sure it
        // does not end up in the text.
        auto* phone = host.add(new PhoneInput(QStringLiteral("99 999 99 99")));
        type(phone->lineEdit(), QStringLiteral("(90) 123-45-67"));
        QCOMPARE(phone->text(), QStringLiteral("90 123 45 67"));
        // The blanks belong to the display only; the owner gets the nine bare digits.
        QCOMPARE(phone->unmaskedText(), QStringLiteral("901234567"));
        QCOMPARE(phone->fieldName(), QStringLiteral("99 999 99 99"));
    }

    void passwordToggleShowsAndHidesInTheItsColours()
    {
        Host host;
        auto* password = host.add(new PasswordInput(QStringLiteral("password"), QStringLiteral("password")));
        type(password->lineEdit(), QStringLiteral("s3cret"));
        QCOMPARE(password->lineEdit()->echoMode(), QLineEdit::Password);
        // The icon's colour tells the state: primary while the password is hidden, error while it
        // can be read. The test looks at painted pixels, so a wrong icon fails even if the echo
        // mode is right.
        QVERIFY(iconHasColour(password->toggle()->icon(), Theme::primary));

        QTest::mouseClick(password->toggle(), Qt::LeftButton);
        QCOMPARE(password->lineEdit()->echoMode(), QLineEdit::Normal);
        QVERIFY(iconHasColour(password->toggle()->icon(), Theme::error));
        QVERIFY(!iconHasColour(password->toggle()->icon(), Theme::primary));

        QTest::mouseClick(password->toggle(), Qt::LeftButton);
        QCOMPARE(password->lineEdit()->echoMode(), QLineEdit::Password);
        // Switching the echo mode back and forth must not touch the text.
        QCOMPARE(password->text(), QStringLiteral("s3cret"));
    }

    void textAreaCounter()
    {
        Host host;
        auto* area = host.add(new TextArea(QStringLiteral("description")));
        QCOMPARE(area->counterText(), QString::fromUtf8("осталось 1200 символов"));
        // Text the owner loads counts as well as typed text, and nothing caps it.
        area->setText(QString(1250, u'x'));
        // 1200 - 1250 = -50. The limit is only counted against and not enforced, so typing below
        // goes on past it.
        QCOMPARE(area->counterText(), QString::fromUtf8("осталось -50 символов"));
        area->editor()->setFocus();
        // Puts the caret behind the loaded text, so the two keys add to its end wherever setText()
        // left it.
        area->editor()->moveCursor(QTextCursor::End);
        QTest::keyClicks(area->editor(), QStringLiteral("yz"));
        QCOMPARE(area->text().size(), 1252);
        QCOMPARE(area->counterText(), QString::fromUtf8("осталось -52 символов"));
    }

    void dropdownInitialValue_data()
    {
        QTest::addColumn<QVariant>("initial");
        QTest::addColumn<QString>("shown");
        // An empty text and an invalid value both mean that nothing is chosen. The current text is
        // then empty and the hint comes from the placeholder.
        QTest::newRow("empty text shows the hint") << QVariant(QString()) << QString();
        QTest::newRow("none shows the hint") << QVariant() << QString();
        QTest::newRow("an index picks its entry") << QVariant(9) << QStringLiteral("Yunusobod");
        // The entry's index is the number 12, so it has to be found by its text form and not by
        // its type.
        QTest::newRow("an index given as text") << QVariant(QStringLiteral("12")) << QStringLiteral("Sergeli");
    }
    void dropdownInitialValue()
    {
        QFETCH(QVariant, initial);
        QFETCH(QString, shown);
        Host host;
        auto* dropdown =
            host.add(new DropdownInput(QStringLiteral("filial"), QStringLiteral("select filial"), branches(), initial));
        QCOMPARE(dropdown->comboBox()->currentText(), shown);
        QCOMPARE(dropdown->comboBox()->placeholderText(), QStringLiteral("select filial"));
    }

    void dropdownCallsBackOnlyOnTheUsersChoice()
    {
        Host host;
        auto* dropdown = host.add(
            new DropdownInput(QStringLiteral("filial"), QStringLiteral("select filial"), branches(), QString()));
        QSignalSpy chosen(dropdown, &DropdownInput::chosen);
        // Replacing the entries and setting a value are the owner's doing and must stay silent;
        // otherwise an owner that reacts to chosen by setting a value could go round in circles.
        dropdown->setEntries(branches(), 7);
        dropdown->setValue(12);
        QCOMPARE(chosen.count(), 0);

        dropdown->comboBox()->setFocus();
        // Moves from 12 to the entry above it, which is 9. This counts as the user's choice
        // although the list was never opened.
        QTest::keyClick(dropdown->comboBox(), Qt::Key_Up);
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(chosen.first().first(), QVariant(9));
        QCOMPARE(dropdown->value(), QVariant(9));
    }

    void checkboxCallsBackWithTheNewState()
    {
        Host host;
        auto* box = host.add(new CustomCheckbox(QStringLiteral("refuse"), QStringLiteral("refuse"), false));
        QSignalSpy changed(box, &CustomCheckbox::changed);
        // Aims near the left edge, where the box itself is drawn, as the widget can be wider than
        // the part that reacts to a click.
        const QPoint onTheBox(9, box->checkBox()->height() / 2);
        QTest::mouseClick(box->checkBox(), Qt::LeftButton, {}, onTheBox);
        QTest::mouseClick(box->checkBox(), Qt::LeftButton, {}, onTheBox);
        QCOMPARE(changed.count(), 2);
        QCOMPARE(changed.at(0).first().toBool(), true);
        QCOMPARE(changed.at(1).first().toBool(), false);
        // The size is fixed: the layout of the much larger window does not stretch it.
        QCOMPARE(box->size(), QSize(300, 50));
    }

    void radioStartsWithNothingChosenAndCallsBackBeforeMarking()
    {
        Host host;
        // "null" is the text form of a missing index. All the branches have one, so nothing
        // matches and nothing starts out marked.
        auto* radio = host.add(new CustomRadio(branches(), QStringLiteral("null")));
        // Reads the mark from the dynamic property of each button, in entry order, so a list of
        // flags shows at once whether exactly one is set.
        const auto chosenFlags = [radio] {
            QList<bool> flags;
            for (QPushButton* button : radio->entryButtons()) {
                flags.append(button->property("chosen").toBool());
            }
            return flags;
        };
        QCOMPARE(chosenFlags(), (QList<bool>{false, false, false}));

        QList<QVariant> calls;
        QList<QList<bool>> markedDuringCall;
        // Takes the flags inside the callback. This is the only way to see the order, because
        // after the click the mark is set in either case.
        connect(radio, &CustomRadio::chosen, this, [&](const QVariant& index) {
            calls.append(index);
            markedDuringCall.append(chosenFlags());
        });
        QTest::mouseClick(radio->entryButtons().at(1), Qt::LeftButton);
        QCOMPARE(calls, (QList<QVariant>{9}));
        // While the owner is being called the entry is still unmarked; the mark follows once the
        // call returns.
        QCOMPARE(markedDuringCall.last(), (QList<bool>{false, false, false}));
        QCOMPARE(chosenFlags(), (QList<bool>{false, true, false}));
        // The group keeps the choice as text, while the signal gave the owner the entry's index as
        // the number 9.
        QCOMPARE(radio->chosenIndex(), QStringLiteral("9"));

        // The chosen entry tapped again calls back again.
        QTest::mouseClick(radio->entryButtons().at(1), Qt::LeftButton);
        QCOMPARE(calls, (QList<QVariant>{9, 9}));
        QCOMPARE(chosenFlags(), (QList<bool>{false, true, false}));
    }

    void radioEntryStandingForNoneMatchesNull()
    {
        Host host;
        // An entry without an index has the text form "null", the same as the starting value, so
        // it is the one marked from the start.
        QList<OptionEntry> entries{{QVariant(), QString::fromUtf8("Основной склад")}};
        entries.append(branches());
        auto* radio = host.add(new CustomRadio(entries, QStringLiteral("null")));
        QVERIFY(radio->entryButtons().at(0)->property("chosen").toBool());
        QVERIFY(!radio->entryButtons().at(1)->property("chosen").toBool());
    }

    void dateTimePickerShowsTheRange()
    {
        Host host;
        auto* dotted = host.add(new CustomDateTimePicker(march));
        // Without a format both moments are shown with the day first and down to the second.
        QCOMPARE(dotted->text(), QStringLiteral("01.03.2024 08:00:00 - 31.03.2024 23:59:59"));
        QCOMPARE(dotted->size(), QSize(350, 40));
        // The format applies to both ends, and a format without a time simply leaves it out of the
        // text.
        auto* sendFormat = host.add(new CustomDateTimePicker(march, QStringLiteral("yyyy-MM-dd")));
        QCOMPARE(sendFormat->text(), QStringLiteral("2024-03-01 - 2024-03-31"));
        auto* empty = host.add(new CustomDateTimePicker(std::nullopt));
        // Without a range the picker uses a single moment for both ends, so an owner still gets a
        // usable range.
        QCOMPARE(empty->range().start, empty->range().end);
    }

    void dateTimePickerCallsBackWhenDismissedOrConfirmed()
    {
        Host host;
        auto* picker = host.add(new CustomDateTimePicker(march));
        QSignalSpy changed(picker, &CustomDateTimePicker::changed);

        // Dismissed by a press outside: called back with the range unchanged.
        QTest::mouseClick(picker, Qt::LeftButton);
        // The press returns while the dialog is still open, so the test can work on it. The cast
        // gives null if something else is on top.
        auto* dialog = qobject_cast<DateTimeRangeDialog*>(DialogFrame::topmost(&host.window));
        QVERIFY(dialog);
        QCOMPARE(dialog->startCalendar()->selectedDate(), QDate(2024, 3, 1));
        QCOMPARE(dialog->endTime()->time(), QTime(23, 59, 59));
        // Changes a date before dismissing, to show that the change is thrown away with the dialog
        // and does not reach the picker.
        dialog->endCalendar()->setSelectedDate(QDate(2024, 3, 20));
        QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(5, 5));
        // A dismissal still sends the signal, with the old range, so an owner must not take the
        // signal as proof of a change.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().first().value<DateTimeRange>(), march);
        QCOMPARE(picker->range(), march);

        // Confirmed: the picked moments, start first.
        QTest::mouseClick(picker, Qt::LeftButton);
        // Looks the dialog up again, because the second press opens a new one and the earlier
        // pointer must not be used any more.
        dialog = qobject_cast<DateTimeRangeDialog*>(DialogFrame::topmost(&host.window));
        QVERIFY(dialog);
        dialog->startCalendar()->setSelectedDate(QDate(2024, 4, 2));
        dialog->startTime()->setTime(QTime(9, 30));
        dialog->endCalendar()->setSelectedDate(QDate(2024, 4, 5));
        QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
        // The end time was not touched in the dialog, so 23:59:59 comes from the picker's range
        // and is joined with the new date.
        const DateTimeRange april{QDateTime(QDate(2024, 4, 2), QTime(9, 30)),
                                  QDateTime(QDate(2024, 4, 5), QTime(23, 59, 59))};
        QCOMPARE(changed.count(), 2);
        QCOMPARE(changed.last().first().value<DateTimeRange>(), april);
        QCOMPARE(picker->text(), QStringLiteral("02.04.2024 09:30:00 - 05.04.2024 23:59:59"));
    }

    void filePickerShowsTheFilesOwnName_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("shown");
        // An empty text in this column stands for no file at all and is turned into nullopt below,
        // which shows the hint.
        QTest::newRow("nothing chosen") << QString() << "choose file";
        QTest::newRow("nested Windows folders") << "C:\\Users\\kassa\\Documents\\labels\\price_label.btw"
                                                << "price_label.btw";
        QTest::newRow("nested Linux folders") << "/home/kassa/Pictures/menu/latte.png"
                                              << "latte.png";
    }
    void filePickerShowsTheFilesOwnName()
    {
        QFETCH(QString, file);
        QFETCH(QString, shown);
        Host host;
        auto* picker = host.add(new FilePickerInput(file.isEmpty() ? std::nullopt : std::optional(file)));
        QCOMPARE(picker->shownText(), shown);
        // The size stays the same whatever the length of the name or the space the window offers.
        QCOMPARE(picker->size(), QSize(200, 100));
        QSignalSpy tapped(picker, &FilePickerInput::tapped);
        QTest::mouseClick(picker, Qt::LeftButton);
        // One press gives exactly one signal, whether or not a file has been chosen.
        QCOMPARE(tapped.count(), 1);
    }
};

// Creates a full QApplication, which the widgets, the clipboard and the theme all depend on.
QTEST_MAIN(InputsTest)
#include "inputs_test.moc"
