/*
 * Builds the scale settings page around a LibraSettingsController. The list button opens LibraView
 * in a bottom sheet, and the name it returns is looked up in globals().libraList and passed to
 * choose(). Text edits go straight to the controller, and the save button sends them from there.
 * The controller's changed signal runs redraw(), which shows the chosen name and the result of the
 * check and decides whether the text fields are visible.
 */
#include "features/settings/scales/ui/libra_settings.h"

#include "components/button/main_button.h"
#include "components/custom_block/custom_bottom_sheet.h"
#include "components/input/text_input.h"
#include "components/theme/theme.h"
#include "config/globals.h"
#include "features/settings/scales/libra_settings_controller.h"
#include "features/settings/scales/ui/libra_view.h"
#include "features/settings/ui/settings_widgets.h"
#include "utils/service_locator.h"
#include "utils/translations.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

// The body has to exist before the base is built, since MainLayout takes it and the private
// constructor then puts its layout on it.
LibraSettings::LibraSettings(QWidget* parent) : LibraSettings(new QWidget, parent) {}

LibraSettings::LibraSettings(QWidget* body, QWidget* parent) : MainLayout(body, nullptr, parent)
{
    controller_ = services().put(std::make_unique<LibraSettingsController>(), false, this);

    list_ = new MainButton(i18n::tr("libra list"), Theme::color(Theme::primary));
    list_->setObjectName(QStringLiteral("libraList"));
    chosen_ = new QLabel;
    chosen_->setObjectName(QStringLiteral("libraChosen"));
    check_ = new MainButton(i18n::tr("check Shtrix Print libra"), Theme::color(Theme::primary));
    check_->setObjectName(QStringLiteral("shtrixCheck"));
    mark_ = new StatusMark(false);

    // The three inputs and the save button sit in one widget, so redraw() shows or hides them
    // together.
    texts_ = new QWidget;
    texts_->setObjectName(QStringLiteral("labelTexts"));
    labelTitle_ = new TextInput(i18n::tr("label title"), QStringLiteral("labelTitle"), true);
    reclameString_ = new TextInput(i18n::tr("reclame string"), QStringLiteral("reclameString"), true);
    shopName_ = new TextInput(i18n::tr("shop name"), QStringLiteral("shopName"), false);
    save_ = new MainButton(i18n::tr("save"), Theme::color(Theme::primary));
    save_->setObjectName(QStringLiteral("libraSettingsSave"));
    auto* fields = new QVBoxLayout(texts_);
    fields->setContentsMargins(0, 8, 0, 0);
    fields->setSpacing(12);
    fields->addWidget(labelTitle_);
    fields->addWidget(reclameString_);
    fields->addWidget(shopName_);
    fields->addWidget(save_, 0, Qt::AlignLeft);

    auto* column = new QVBoxLayout;
    column->setSpacing(16);
    auto* first = new QHBoxLayout;
    first->setSpacing(16);
    first->addWidget(list_);
    first->addWidget(chosen_, 1);
    auto* second = new QHBoxLayout;
    second->setSpacing(16);
    second->addWidget(check_);
    second->addWidget(mark_);
    second->addStretch(1);
    column->addLayout(first);
    column->addLayout(second);
    column->addWidget(texts_);
    column->addStretch(1);

    auto* centre = new QHBoxLayout(body);
    centre->setContentsMargins(24, 24, 24, 24);
    centre->addStretch(2);
    centre->addLayout(column, 6);
    centre->addStretch(2);

    LibraSettingsController* controller = controller_;
    connect(list_, &QPushButton::clicked, this, &LibraSettings::openList);
    connect(check_, &QPushButton::clicked, controller, &LibraSettingsController::checkShtrixPrint);
    // Each edit is stored at once, so saveLibraSettings() reads the controller's copies and needs
    // nothing from the widgets.
    connect(labelTitle_, &LineInput::changed, controller, &LibraSettingsController::setLabelTitle);
    connect(reclameString_, &LineInput::changed, controller, &LibraSettingsController::setReclameString);
    connect(shopName_, &LineInput::changed, controller, &LibraSettingsController::setShopName);
    connect(save_, &QPushButton::clicked, controller, &LibraSettingsController::saveLibraSettings);
    connect(controller, &LibraSettingsController::changed, this, &LibraSettings::redraw);
    // Sets the first state without waiting for a changed signal; a new controller has no chosen
    // scale, so the text fields start hidden.
    redraw();
}

void LibraSettings::openList()
{
    CustomBottomSheet::customBottomSheet(this, new LibraView, this, [this](const QVariant& result) {
        // A result that is not a QString, such as an invalid QVariant, leaves the earlier choice
        // alone.
        if (!controller_ || result.typeId() != QMetaType::QString) {
            return;
        }
        for (const Libra& scale : globals().libraList) {
            // LibraController refuses a second scale of the same name, so the first match is
            // enough. A name that is not in the list changes nothing.
            if (scale.name == result.toString()) {
                controller_->choose(scale);
                return;
            }
        }
    });
}

void LibraSettings::redraw()
{
    if (!controller_) {
        return;
    }
    const auto& chosen = controller_->chosen();
    chosen_->setText(chosen ? chosen->name : i18n::tr("libra not selected"));
    mark_->setFound(controller_->shtrixPrintFound());
    // Both conditions are needed: a found utility alone gives no scale to send the texts to, and a
    // chosen scale alone keeps the fields hidden until the check succeeds.
    texts_->setVisible(controller_->shtrixPrintFound() && chosen);
}
