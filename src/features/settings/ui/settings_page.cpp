/*
 * Builds the settings page and ties its inputs to the settings controller. Each input sends its
 * value to a setter, and the controller's changed signal brings redraw(), which writes the
 * controller's values back into the inputs, so the controller holds the state and the page mirrors
 * it. The floating button starts the save. The inputs must exist before their signals are
 * connected and before the first redraw() at the end of the constructor.
 */
#include "features/settings/ui/settings_page.h"

#include "components/input/custom_checkbox.h"
#include "components/input/dropdown_input.h"
#include "components/input/file_picker_input.h"
#include "components/input/line_input.h"
#include "components/input/text_input.h"
#include "components/theme/theme.h"
#include "components/theme/tinted_icon.h"
#include "features/settings/settings_controller.h"
#include "features/settings/ui/settings_widgets.h"
#include "utils/service_locator.h"
#include "utils/translations.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QPushButton* checkButton()
{
    auto* button = new QPushButton;
    button->setObjectName(QStringLiteral("settingsSave"));
    button->setProperty("round", true);
    button->setFixedSize(56, 56);
    button->setCursor(Qt::PointingHandCursor);
    button->setIconSize(QSize(26, 26));
    button->setIcon(TintedIcon::icon(QStringLiteral("check"), Theme::color(Theme::background), QSize(26, 26)));
    button->setToolTip(i18n::tr("save"));
    return button;
}

// Each code is both the translation key of its option and the value that setLang() receives.
const QStringList languageCodes = {QStringLiteral("uz"), QStringLiteral("ru"), QStringLiteral("en")};

// The frame places its floating widget by its size hint, which a fixed-size button does not give:
// a box of the button's own size does.
QWidget* floatingBox(QPushButton* button)
{
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(button);
    return box;
}

} // namespace

// The body and the button are made here, as arguments, because the frame's constructor takes them
// before any member of the page exists; the private constructor can then keep the button in save_.
SettingsPage::SettingsPage(QWidget* parent) : SettingsPage(new QWidget, checkButton(), parent) {}

SettingsPage::SettingsPage(QWidget* body, QPushButton* save, QWidget* parent)
    : MainLayout(body, floatingBox(save), parent), save_(save)
{
    // After the frame: the frame registers the HomeController the title goes to.
    controller_ = services().put(std::make_unique<SettingsController>(), false, this);

    auto* sheet = new QWidget;
    sheet->setObjectName(QStringLiteral("settingsSheet"));
    auto* rows = new QVBoxLayout(sheet);
    rows->setContentsMargins(0, 24, 0, 24);
    rows->setSpacing(16);

    // It gets no text of its own: settingRow() puts the label beside it.
    singleTitle_ = new CustomCheckbox(QStringLiteral("singleTitle"), QString(), controller_->singleTitle());
    QList<OptionEntry> languages;
    for (const QString& code : languageCodes) {
        languages.append(OptionEntry{code, i18n::tr(code)});
    }
    language_ = new DropdownInput(QStringLiteral("lang"), i18n::tr("lang"), languages, controller_->lang());
    language_->setFixedWidth(200);
    logo_ = new FilePickerInput(std::nullopt);
    logo_->setObjectName(QStringLiteral("logo"));
    percent_ = new TextInput(i18n::tr("percent"), QStringLiteral("percent"), true);
    waiterPercent_ = new TextInput(i18n::tr("percent for waiter"), QStringLiteral("waiterPercent"), false);
    percent_->setMinimumWidth(280);
    waiterPercent_->setMinimumWidth(280);

    rows->addLayout(settingRow(QStringLiteral("single title"), singleTitle_));
    rows->addLayout(settingRow(QStringLiteral("lang"), language_));
    rows->addLayout(settingRow(QStringLiteral("logo"), logo_));
    rows->addLayout(settingRow(QStringLiteral("percent"), percent_));
    rows->addLayout(settingRow(QStringLiteral("percent for waiter"), waiterPercent_));
    rows->addStretch();

    // Sixty percent of the window wide, centred.
    auto* centre = new QHBoxLayout(body);
    centre->setContentsMargins(24, 0, 24, 80);
    // Stretches of 2, 6 and 2 share what the margins leave: of a body 1048 wide 1000 remain, about
    // 600 for the sheet and 200 on either side, provided the sheet's minimum width fits.
    centre->addStretch(2);
    centre->addWidget(sheet, 6);
    centre->addStretch(2);

    // The connections that name the controller as receiver or context end with it, so the language
    // lambda may hold a plain pointer.
    SettingsController* controller = controller_;
    connect(singleTitle_, &CustomCheckbox::changed, controller, &SettingsController::setSingleTitle);
    connect(language_, &DropdownInput::chosen, controller,
            [controller](const QVariant& index) { controller->setLang(index.toString()); });
    connect(logo_, &FilePickerInput::tapped, this, [this] {
        const auto file = chooseFile(this, QStringLiteral("*.png *.jpg *.jpeg *.gif *.bmp *.webp"));
        // The platform's chooser runs its own event loop, so the controller can be gone by the
        // time it returns.
        if (controller_) {
            controller_->setLogo(file);
        }
    });
    connect(percent_, &LineInput::changed, controller, &SettingsController::setPercent);
    connect(waiterPercent_, &LineInput::changed, controller, &SettingsController::setWaiterPercent);
    connect(save_, &QPushButton::clicked, controller, &SettingsController::saveSettings);
    connect(controller, &SettingsController::changed, this, &SettingsPage::redraw);
    // Locks the percents until the settings arrive, without waiting for the first changed signal.
    redraw();
}

void SettingsPage::redraw()
{
    if (!controller_) {
        return;
    }
    singleTitle_->setChecked(controller_->singleTitle());
    language_->setValue(controller_->lang());
    logo_->setFile(controller_->logo());
    // The percents cannot be changed until they came: a save never sends what was not loaded.
    for (auto [input, text] : {std::pair{percent_, controller_->percent()},
                               std::pair{waiterPercent_, controller_->waiterPercent()}}) {
        input->lineEdit()->setReadOnly(!controller_->settingsLoaded());
        // A text that already matches is left alone, so a redraw set off by another input does not
        // disturb the cursor or the selection.
        if (input->text() != text) {
            input->setText(text);
        }
    }
}
