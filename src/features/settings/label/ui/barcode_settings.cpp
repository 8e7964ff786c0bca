/*
 * Builds the barcode printer page and ties it to a BarcodeSettingsController. The button and the
 * picker call the controller, whose changed signal runs redraw(), which copies the controller's
 * state into the widgets.
 */
#include "features/settings/label/ui/barcode_settings.h"

#include "components/button/main_button.h"
#include "components/input/file_picker_input.h"
#include "components/theme/theme.h"
#include "features/settings/label/barcode_settings_controller.h"
#include "features/settings/ui/settings_widgets.h"
#include "utils/service_locator.h"
#include "utils/translations.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

// Makes the body first, so that the same widget can go to MainLayout and receive the layout built
// in the private constructor.
BarcodeSettings::BarcodeSettings(QWidget* parent) : BarcodeSettings(new QWidget, parent) {}

BarcodeSettings::BarcodeSettings(QWidget* body, QWidget* parent) : MainLayout(body, nullptr, parent)
{
    controller_ = services().put(std::make_unique<BarcodeSettingsController>(), false, this);

    check_ = new MainButton(i18n::tr("check barcode printer"), Theme::color(Theme::primary));
    check_->setObjectName(QStringLiteral("bartenderCheck"));
    mark_ = new StatusMark(false);
    picker_ = new FilePickerInput(std::nullopt);
    picker_->setObjectName(QStringLiteral("labelTemplate"));
    path_ = new QLabel;
    path_->setObjectName(QStringLiteral("labelTemplatePath"));
    path_->setWordWrap(true);
    path_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    // Picker and path share a widget of their own, so redraw() can hide both with one call until
    // the label program is found.
    templateRow_ = new QWidget;
    templateRow_->setObjectName(QStringLiteral("templateRow"));
    auto* templateLine = new QHBoxLayout(templateRow_);
    templateLine->setContentsMargins(0, 0, 0, 0);
    templateLine->setSpacing(16);
    templateLine->addWidget(picker_);
    templateLine->addWidget(path_, 1);

    auto* column = new QVBoxLayout;
    column->setSpacing(16);
    auto* first = new QHBoxLayout;
    first->setSpacing(16);
    first->addWidget(check_);
    first->addWidget(mark_);
    first->addStretch(1);
    column->addLayout(first);
    column->addWidget(templateRow_);
    column->addStretch(1);

    // Sixty percent of the window wide, centred.
    auto* centre = new QHBoxLayout(body);
    centre->setContentsMargins(24, 24, 24, 24);
    // The stretches 2, 6 and 2 add up to 10, so the column gets 6/10 of the width inside the
    // margins: a body 1048 wide leaves 1000, and the column about 600.
    centre->addStretch(2);
    centre->addLayout(column, 6);
    centre->addStretch(2);

    BarcodeSettingsController* controller = controller_;
    connect(check_, &QPushButton::clicked, controller, &BarcodeSettingsController::checkBartender);
    connect(picker_, &FilePickerInput::tapped, this, [this] {
        const auto file = chooseFile(this, QStringLiteral("*.btw"));
        // Checked after the chooser returns, since the controller may be gone by then. An absent
        // file is passed on too, as the controller handles a cancelled choice.
        if (controller_) {
            controller_->templateChosen(file);
        }
    });
    connect(controller, &BarcodeSettingsController::changed, this, &BarcodeSettings::redraw);
    redraw();
}

void BarcodeSettings::redraw()
{
    if (!controller_) {
        return;
    }
    mark_->setFound(controller_->bartenderFound());
    templateRow_->setVisible(controller_->bartenderFound());
    picker_->setFile(controller_->pickedFile());
    path_->setText(controller_->storedPath());
}
