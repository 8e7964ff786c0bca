// Draws every shared component on a window the size of the program's and saves a picture of each
// scene, so that a person can look at them: scripts/screenshots runs it offscreen.
//
//   component_gallery OUTPUT_FOLDER [LANGUAGE]

#include "components/button/main_button.h"
#include "components/button/remove_button.h"
#include "components/button/secondary_button.h"
#include "components/custom_block/app_text.h"
#include "components/custom_block/custom_bottom_sheet.h"
#include "components/custom_block/modal.h"
#include "components/fab/floating_action_menu.h"
#include "components/input/custom_checkbox.h"
#include "components/input/custom_date_time_picker.h"
#include "components/input/custom_radio.h"
#include "components/input/dropdown_input.h"
#include "components/input/file_picker_input.h"
#include "components/input/input_title.h"
#include "components/input/number_input.h"
#include "components/input/password_input.h"
#include "components/input/phone_input.h"
#include "components/input/text_area.h"
#include "components/input/text_input.h"
#include "components/loading/error_notice.h"
#include "components/loading/window_notices.h"
#include "components/table/data_table.h"
#include "components/theme/theme.h"
#include "utils/forms/ip_address_input_formatter.h"
#include "utils/translations.h"

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTest>
#include <QVBoxLayout>

namespace {

// Windows of every scene get this size, so the pictures can be compared with each other.
const QSize windowSize(1024, 768);

// Puts a title above an input. The box has no parent yet; the layout it is added to gives it one,
// and from then on the page owns it and both its children.
QWidget* field(const QString& title, QWidget* input)
{
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(new InputTitle(title));
    column->addWidget(input);
    return box;
}

// One list for the dropdowns and the radio buttons. The numbers start at 1 and are what the
// callers below name a branch by, not its place in the list.
QList<OptionEntry> branches()
{
    return OptionEntry::fromMaps({
        {{QStringLiteral("index"), 1}, {QStringLiteral("value"), QStringLiteral("Chilonzor")}},
        {{QStringLiteral("index"), 2}, {QStringLiteral("value"), QStringLiteral("Yunusobod")}},
        {{QStringLiteral("index"), 3}, {QStringLiteral("value"), QStringLiteral("Mirzo Ulug'bek")}},
        {{QStringLiteral("index"), 4}, {QStringLiteral("value"), QStringLiteral("Sergeli")}},
    });
}

// A form with every input and button, the way a create page lays them out.
QWidget* formPage()
{
    auto* page = new QWidget;
    auto* columns = new QHBoxLayout(page);
    columns->setContentsMargins(32, 28, 32, 28);
    columns->setSpacing(32);
    QVBoxLayout* column[3];
    // Taken by reference so that the loop fills the array itself. Equal stretch shares the width
    // evenly as long as no column needs more: 1024 less 64 of margins and 64 of gaps leaves 896,
    // about 298 for each.
    for (QVBoxLayout*& each : column) {
        each = new QVBoxLayout;
        each->setSpacing(14);
        columns->addLayout(each, 1);
    }

    auto* add = new QLabel(QStringLiteral("+"));
    add->setAlignment(Qt::AlignCenter);
    // Filled and with an icon; the address below stays empty, so its hint can be seen next to a
    // field that has text.
    auto* name = new TextInput(i18n::tr("name"), QStringLiteral("name"), true, {.icon = add});
    name->setText(QStringLiteral("Cappuccino"));
    column[0]->addWidget(field(i18n::tr("name"), name));
    column[0]->addWidget(
        field(i18n::tr("address") + QStringLiteral(" *"),
              new TextInput(i18n::tr("address"), QStringLiteral("address"), true, {.isRequired = true})));
    auto* price = new NumberInput(i18n::tr("price"), QStringLiteral("price"), true);
    price->setText(QStringLiteral("24000.5"));
    column[0]->addWidget(field(i18n::tr("price"), price));
    // The formatter is handed in by the caller, so this number field takes an address in place of
    // a plain number.
    column[0]->addWidget(
        field(QStringLiteral("IP"), new NumberInput(QStringLiteral("192.168.0.10"), QStringLiteral("ip"), true,
                                                    {.inputFormatters = {IpAddressInputFormatter{}}})));
    auto* phone = new PhoneInput(QStringLiteral("99 999 99 99"));
    phone->setText(QStringLiteral("90 123 45 67"));
    column[0]->addWidget(field(i18n::tr("phone"), phone));
    auto* password = new PasswordInput(i18n::tr("password"), QStringLiteral("password"));
    password->setText(QStringLiteral("secret"));
    column[0]->addWidget(field(i18n::tr("password"), password));
    // The same dropdown twice: here with an empty string for the choice, then with 2, the index of
    // Yunusobod.
    column[0]->addWidget(
        field(i18n::tr("filial"),
              new DropdownInput(QStringLiteral("filial"), i18n::tr("select filial"), branches(), QString(), true)));
    column[0]->addWidget(field(i18n::tr("filial"),
                               new DropdownInput(QStringLiteral("filial"), i18n::tr("select filial"), branches(), 2)));

    auto* description = new TextArea(i18n::tr("description"));
    description->setText(QStringLiteral("Двойной эспрессо с молоком и пенкой."));
    column[1]->addWidget(field(i18n::tr("description"), description));
    // The range runs from the morning of 1 March to the last second of 31 March, so both ends
    // carry a time of day.
    column[1]->addWidget(field(
        i18n::tr("date"), new CustomDateTimePicker(DateTimeRange{QDateTime(QDate(2024, 3, 1), QTime(8, 0)),
                                                                 QDateTime(QDate(2024, 3, 31), QTime(23, 59, 59))})));
    column[1]->addWidget(new CustomCheckbox(QStringLiteral("refuse"), i18n::tr("refuse"), true));
    column[1]->addWidget(field(i18n::tr("filial"), new CustomRadio(branches(), QStringLiteral("2"))));

    column[2]->addWidget(new InputTitle(i18n::tr("image")));
    // Once with no file and once with a long Windows path, which has to fit into a third of the
    // page.
    column[2]->addWidget(new FilePickerInput(std::nullopt));
    column[2]->addWidget(new FilePickerInput(QStringLiteral("C:\\Users\\kassa\\Documents\\labels\\price_label.btw")));
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    buttons->addWidget(new MainButton(i18n::tr("save"), Theme::color(Theme::primary)));
    buttons->addWidget(new RemoveButton);
    buttons->addStretch();
    column[2]->addSpacing(8);
    column[2]->addLayout(buttons);
    column[2]->addWidget(new SecondaryButton(i18n::tr("add"), Theme::color(Theme::primary)));
    column[2]->addSpacing(24);
    column[2]->addWidget(new AppText(QStringLiteral("Zentrova")));

    // The stretch at the end takes the spare height; without it the fields would be spread over
    // the whole column.
    for (QVBoxLayout* each : column) {
        each->addStretch();
    }
    return page;
}

QWidget* tablePage()
{
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(32, 28, 32, 28);
    column->setSpacing(16);
    auto* heading = new QLabel(i18n::tr("providers"));
    heading->setProperty("textStyle", QStringLiteral("headlineMedium"));
    column->addWidget(heading);

    // A view does not take ownership of its model, so the page is made its parent and deletes it.
    auto* model = new QStandardItemModel(0, 4, page);
    model->setHorizontalHeaderLabels(
        QStringList{QStringLiteral("№"), i18n::tr("name"), i18n::tr("phone"), i18n::tr("address")});
    const QStringList names{QStringLiteral("Coca-Cola Uzbekistan"),
                            QStringLiteral("Nestle"),
                            QStringLiteral("Lactalis"),
                            QStringLiteral("Ooo \"Sut Dunyosi\""),
                            QStringLiteral("Кофейный дом"),
                            QStringLiteral("Tashkent Bakery"),
                            QStringLiteral("Agromir"),
                            QStringLiteral("Green Tea Co")};
    // Each row is made from its number: the first gets 101, a phone with 120 in it and Chilonzor
    // 3, the eighth 108, 127 and Chilonzor 10.
    for (int i = 0; i < names.size(); ++i) {
        model->appendRow({new QStandardItem(QString::number(101 + i)), new QStandardItem(names.at(i)),
                          new QStandardItem(QStringLiteral("998 90 %1 45 67").arg(120 + i)),
                          new QStandardItem(QStringLiteral("Toshkent, Chilonzor %1").arg(i + 3))});
    }
    auto* table = new DataTable;
    table->setModel(model);
    table->setSelectedRow(2);
    // Has to follow setModel, since the header has no sections before that. Fixed keeps the first
    // column at the 70 pixels set next.
    table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
    table->setColumnWidth(0, 70);
    column->addWidget(table);

    // A child of the page but not part of its layout, so it lies over the table and takes no room
    // from it.
    auto* menu = new FloatingActionMenu(page);
    menu->addAction(i18n::tr("delete"), Theme::color(Theme::error));
    menu->addAction(i18n::tr("edit"));
    menu->addAction(i18n::tr("add"));
    // Opened from code, so that the picture shows the actions without a click.
    menu->setExpanded(true);
    return page;
}

// Made without a parent, as is the sheet's content below; main hands each to the call that shows
// it.
QWidget* modalContent()
{
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(32, 24, 32, 24);
    column->setSpacing(12);
    column->addWidget(new AppText(i18n::tr("income")));
    column->addWidget(field(i18n::tr("amount"), new NumberInput(i18n::tr("amount"), QStringLiteral("amount"), true)));
    column->addWidget(field(i18n::tr("price"), new NumberInput(i18n::tr("set price"), QStringLiteral("price"), false)));
    column->addStretch();
    auto* button = new MainButton(i18n::tr("income"), Theme::color(Theme::primary));
    column->addWidget(button, 0, Qt::AlignRight);
    return content;
}

QWidget* sheetContent()
{
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(32, 24, 32, 24);
    column->setSpacing(10);
    auto* heading = new QLabel(i18n::tr("products"));
    heading->setProperty("textStyle", QStringLiteral("headlineMedium"));
    column->addWidget(heading);
    column->addWidget(new TextInput(i18n::tr("search"), QStringLiteral("search"), false));
    // Thirty rows of at least 32 pixels with 10 between them need 1250, more than the window's
    // 768, so the sheet is shown with content that cannot fit.
    for (int i = 1; i <= 30; ++i) {
        // One arg fills both places: "7. Product 7".
        auto* row = new QLabel(QStringLiteral("%1. Product %1").arg(i));
        row->setMinimumHeight(32);
        column->addWidget(row);
    }
    return content;
}

// Saves the pictures and remembers whether one could not be written. A failure does not stop the
// run: the later scenes are still drawn, and main turns failed() into the exit code at the end.
class Gallery {
public:
    explicit Gallery(QString folder) : folder_(std::move(folder)) {}

    // Draws the widget with its children, so a dialog or notice is in the picture when it is a
    // child of that window. The widget is drawn directly, not copied from the screen, so another
    // window in front does not matter.
    void shoot(const QString& name, QWidget* window)
    {
        // Let animations (the sheet's slide) finish and every pending layout run.
        QTest::qWait(450);
        const QString path = QDir(folder_).filePath(name + QStringLiteral(".png"));
        if (!window->grab().save(path)) {
            qWarning("could not write %s", qPrintable(path));
            // Never set back, so one lost picture is enough to fail the run.
            failed_ = true;
            return;
        }
        qInfo("%s", qPrintable(path));
    }

    bool failed() const { return failed_; }

private:
    QString folder_;
    bool failed_ = false;
};

// Adding the page to the layout makes the window its parent. The window deletes itself when
// closed, so the pointer returned must not be used after close().
QWidget* newWindow(QWidget* page)
{
    auto* window = new QWidget;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->resize(windowSize);
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(page);
    window->show();
    return window;
}

} // namespace

// Builds the scenes one after another on two windows. Those on the form share it, so each has to
// be taken away before the next is shot, or it would appear in the later pictures too. Returns 2
// for missing arguments, 1 when the theme does not apply or a picture was not saved, and 0
// otherwise.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Asked of the application, not read from argv, because QApplication first takes out its own
    // options, such as -platform; the folder is then at 1 and the language at 2.
    const QStringList arguments = app.arguments();
    if (arguments.size() < 2) {
        qCritical("usage: component_gallery OUTPUT_FOLDER [LANGUAGE]");
        return 2;
    }
    QDir().mkpath(arguments.at(1));
    // Set before any page is built, since the pages fetch their texts while being built. Russian
    // when no language is given.
    Languages::instance().setCurrent(arguments.value(2, QStringLiteral("ru")));
    if (!Theme::apply(app)) {
        return 1;
    }
    Gallery gallery(arguments.at(1));

    QWidget* form = newWindow(formPage());
    gallery.shoot(QStringLiteral("form"), form);

    WindowNotices notices(form);
    notices.showSpinner();
    gallery.shoot(QStringLiteral("spinner"), form);
    notices.hideSpinner();

    notices.showError(QStringLiteral("Не удалось сохранить: поле «name» обязательно для заполнения"));
    gallery.shoot(QStringLiteral("error_notice"), form);
    // Dismissed by hand so that the confirmation is not drawn together with the error.
    notices.currentNotice()->dismiss();

    // The answer is of no interest here, so the callback does nothing.
    notices.confirm(i18n::tr("delete"), true, [](std::optional<bool>) {});
    gallery.shoot(QStringLiteral("confirmation"), form);
    // Closes the dialog with an empty result, as after each dialog below. There has to be one
    // open, because the pointer is used unchecked.
    DialogFrame::topmost(form)->closeWith({});

    // Opens the picker the way a user does. The form holds a single field of this type, so looking
    // it up by type is enough.
    form->findChild<CustomDateTimePicker*>()->click();
    gallery.shoot(QStringLiteral("date_range_picker"), form);
    DialogFrame::topmost(form)->closeWith({});

    Modal::customDialog(form, modalContent(), 0.5, form, [](const QVariant&) {});
    gallery.shoot(QStringLiteral("modal"), form);
    DialogFrame::topmost(form)->closeWith({});

    CustomBottomSheet::customBottomSheet(form, sheetContent(), form, [](const QVariant&) {});
    gallery.shoot(QStringLiteral("bottom_sheet"), form);
    DialogFrame::topmost(form)->closeWith({});

    // Gets a window of its own, as the form's window already has its page; the form stays open
    // behind it.
    QWidget* table = newWindow(tablePage());
    gallery.shoot(QStringLiteral("table_and_menu"), table);

    form->close();
    table->close();
    // Closing only schedules the deletion of the windows; this turn of the event loop carries it
    // out while the application still exists.
    QTest::qWait(50);
    return gallery.failed() ? 1 : 0;
}
