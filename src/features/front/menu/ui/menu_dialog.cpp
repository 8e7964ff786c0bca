/*
 * Shows the controller's form and writes each input straight back to it; the dialog keeps no copy
 * of the values. The controller's changed signal runs redraw, which copies the form into the
 * widgets, so the form must be filled before the dialog is built. Cancel closes at once, while
 * save leaves the closing to a callback that the controller runs when the entry has been stored.
 */
#include "features/front/menu/ui/menu_dialog.h"

#include "components/button/dialog_buttons.h"
#include "components/button/secondary_button.h"
#include "components/custom_block/dialog_frame.h"
#include "components/custom_block/modal.h"
#include "components/input/dropdown_input.h"
#include "components/input/input_title.h"
#include "components/input/number_input.h"
#include "components/input/toggle_switch.h"
#include "components/theme/theme.h"
#include "features/catalog/catalog_filials.h"
#include "features/catalog/products/product_texts.h"
#include "features/catalog/products/ui/search_products.h"
#include "features/catalog/ui/pickers/search_stuff.h"
#include "features/front/menu/menu_controller.h"
#include "utils/translations.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// These two values are compared with the type of the form's item to decide which picker button is
// lit.
constexpr int productType = 2;
constexpr int stuffType = 1;

// Keeps the order of the departments. The captions are fixed in the language in use at the time of
// the call.
QList<OptionEntry> departmentChoices(const QList<Department>& departments)
{
    QList<OptionEntry> entries;
    for (const Department& department : departments) {
        entries.append({department.id, LocalizedNames{department.nameUz, department.nameRu, department.nameEn}
                                            .inInterfaceLanguage()});
    }
    return entries;
}

// No id becomes an invalid QVariant, the same sign the department's handler reads back as "none";
// an id of 0 would remain a valid choice.
QVariant chosen(std::optional<int> id)
{
    return id ? QVariant(*id) : QVariant();
}

} // namespace

void MenuDialog::open(QWidget* parent, MenuController* controller, bool editing)
{
    Modal* modal = Modal::customDialog(parent, new MenuDialog(controller, editing), 0.8, parent,
                                       [](const QVariant&) {}, 0.8);
    // Without this a press outside could close the dialog and skip the controller's cancel.
    modal->setDismissable(false);
}

// The department choices are read once, from the branch the form has at this moment. Later redraws
// change only which of them is chosen, not the list.
MenuDialog::MenuDialog(MenuController* controller, bool editing, QWidget* parent)
    : QWidget(parent), controller_(controller),
      products_(new SecondaryButton(i18n::tr("products"), Theme::color(Theme::hint))),
      stuffs_(new SecondaryButton(i18n::tr("stuff"), Theme::color(Theme::hint))), itemName_(new QLabel),
      price_(new NumberInput(i18n::tr("price"), QStringLiteral("price"), true)),
      department_(new DropdownInput(QStringLiteral("department"), i18n::tr("select department"),
                                    departmentChoices(controller->formDepartments()),
                                    chosen(controller->form().departmentId)))
{
    setObjectName(QStringLiteral("menuDialog"));
    products_->setObjectName(QStringLiteral("menuProducts"));
    stuffs_->setObjectName(QStringLiteral("menuStuffs"));
    itemName_->setObjectName(QStringLiteral("menuItemName"));
    auto* title = new QLabel(i18n::tr(editing ? "menu edit" : "menu create"));
    title->setObjectName(QStringLiteral("dialogTitle"));

    auto* pickers = new QHBoxLayout;
    pickers->setSpacing(16);
    pickers->addWidget(products_);
    pickers->addWidget(stuffs_);
    connect(products_, &QPushButton::clicked, this, [this] { pick(false); });
    connect(stuffs_, &QPushButton::clicked, this, [this] { pick(true); });

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(8);
    column->addWidget(title, 0, Qt::AlignHCenter);
    column->addLayout(pickers);
    column->addWidget(itemName_);
    column->addWidget(new InputTitle(i18n::tr("price")));
    column->addWidget(price_);
    column->addWidget(new InputTitle(i18n::tr("department")));
    column->addWidget(department_);
    // Only an existing entry gets the switch. For a new one status_ stays null, which redraw
    // checks before touching it.
    if (editing) {
        status_ = new ToggleSwitch;
        status_->setObjectName(QStringLiteral("menuStatus"));
        column->addWidget(status_);
        connect(status_, &ToggleSwitch::toggled, this, [this](bool on) {
            if (controller_) {
                controller_->setActive(on);
            }
        });
    }
    column->addStretch(1);
    auto* buttons = new DialogButtons;
    column->addWidget(buttons);

    connect(price_, &LineInput::changed, this, [this](const QString& text) {
        if (controller_) {
            controller_->setPrice(text);
        }
    });
    // An invalid value means that no department is chosen and is passed on as nullopt rather than
    // as 0, which toInt would give.
    connect(department_, &DropdownInput::chosen, this, [this](const QVariant& id) {
        if (controller_) {
            controller_->setDepartment(id.isValid() ? std::optional(id.toInt()) : std::nullopt);
        }
    });
    connect(buttons->cancel(), &QPushButton::clicked, this, [this] {
        if (controller_) {
            controller_->cancel();
        }
        DialogFrame::close(this);
    });
    connect(buttons->save(), &QPushButton::clicked, this, [this] {
        if (controller_) {
            // The callback runs after the server's answer, when the dialog may already be gone, so
            // it holds a guarded pointer instead of this. If the save does not go through, the
            // callback is not run and the dialog stays open with its input.
            controller_->save([dialog = QPointer<MenuDialog>(this)] {
                if (dialog) {
                    DialogFrame::close(dialog, true);
                }
            });
        }
    });
    connect(controller, &MenuController::changed, this, &MenuDialog::redraw);
    // The signal reports only later changes, so the first filling of the widgets has to be asked
    // for here.
    redraw();
}

void MenuDialog::pick(bool stuffs)
{
    // The cast gives both branches of the conditional a common type; pointers to two different
    // sheet classes have none of their own. Records from either sheet are read as Product below,
    // so both must deliver that type.
    SearchSheet* sheet = stuffs ? static_cast<SearchSheet*>(new SearchStuff) : new SearchProducts;
    SearchSheet::open(this, sheet, this, [this](const CatalogRecord& record) {
        if (controller_) {
            controller_->setItem(record.as<Product>());
        }
    });
}

void MenuDialog::redraw()
{
    if (!controller_) {
        return;
    }
    const MenuForm& form = controller_->form();
    // Without an item the type is empty and equals neither constant, so both buttons take the hint
    // colour. A type of 2 lights the products button, 1 the stuff button, and another number
    // neither.
    const std::optional<int> type = form.item ? std::optional(form.item->type) : std::nullopt;
    products_->setFill(Theme::color(type == productType ? Theme::primary : Theme::hint));
    stuffs_->setFill(Theme::color(type == stuffType ? Theme::primary : Theme::hint));
    itemName_->setText(form.item ? interfaceName(*form.item) : QString());
    // Written only when it differs, so that a redraw while the user is typing does not set the
    // text of the very input being typed in.
    if (price_->text() != form.price) {
        price_->setText(form.price);
    }
    price_->setRequired(form.price.isEmpty());
    department_->setValue(chosen(form.departmentId));
    if (status_) {
        // Showing the form's status must not count as a flip by the user: with signals on,
        // setChecked could emit toggled and call setActive from within the redraw.
        const QSignalBlocker quiet(status_);
        status_->setChecked(form.status == QLatin1String("active"));
    }
}
