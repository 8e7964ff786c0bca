/*
 * Builds the storage chooser for a new count and passes the choice to the controller as an
 * optional branch id, where no value means the main storage. The choice is kept in the controller
 * and not in the dialog, so newInventory takes no storage argument.
 */
#include "features/warehouse/inventory/ui/new_count_dialog.h"

#include "components/button/main_button.h"
#include "components/custom_block/dialog_frame.h"
#include "components/custom_block/modal.h"
#include "components/input/custom_radio.h"
#include "components/theme/theme.h"
#include "features/warehouse/document_texts.h"
#include "features/warehouse/inventory/inventory_controller.h"
#include "utils/translations.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace {
constexpr double heightFactor = 0.7;
constexpr double widthFactor = 0.5;
const QString mainStorage = QStringLiteral("Основной склад");
} // namespace

NewCountDialog::NewCountDialog(InventoryController* controller, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("newCountDialog"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(28, 20, 28, 20);
    layout->setSpacing(12);
    auto* title = new QLabel(QStringLiteral("Выберите склад"));
    title->setProperty("textStyle", QStringLiteral("displayLarge"));
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);

    // The main storage has no id, so its entry carries an invalid QVariant, which the handler
    // below turns into std::nullopt.
    QList<OptionEntry> entries{OptionEntry{QVariant(), mainStorage}};
    for (const Filial& filial : globals().filialList) {
        entries.append(OptionEntry{filial.id, documents::interfaceName(filial)});
    }
    // Resets the controller to match the entry selected at first; otherwise a branch chosen in an
    // earlier dialog could still be set when nothing is touched here.
    controller->chooseStorage(std::nullopt);
    storages_ = new CustomRadio(entries, QStringLiteral("null"));
    layout->addWidget(storages_);
    connect(storages_, &CustomRadio::chosen, controller, [controller](const QVariant& index) {
        controller->chooseStorage(index.isValid() && !index.isNull() ? std::optional<int>(index.toInt()) : std::nullopt);
    });

    create_ = new MainButton(i18n::tr("Создать"), Theme::color(Theme::primary));
    layout->addStretch();
    layout->addWidget(create_);
    connect(create_, &QPushButton::clicked, controller, [this, controller] {
        // The controller may call back after the dialog has been dismissed, so the callback holds
        // a QPointer and closes the dialog only if it still exists.
        controller->newInventory([dialog = QPointer<NewCountDialog>(this)] {
            if (dialog) {
                DialogFrame::close(dialog, true);
            }
        });
    });
}

void NewCountDialog::open(QWidget* parent, InventoryController* controller)
{
    Modal::customDialog(parent, new NewCountDialog(controller), heightFactor, controller, [](const QVariant&) {},
                        widthFactor);
}
