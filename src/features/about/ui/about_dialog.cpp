/*
 * Lays out the About box in its constructor and shows it through a modal window. The static open()
 * takes the support address from the installation settings and hands it to the widget, which keeps
 * its own copy for as long as it lives. Pressing support passes that copy to launchURL, and a
 * returned text goes to the loading controller as an error.
 */
#include "features/about/ui/about_dialog.h"

#include "components/button/main_button.h"
#include "components/custom_block/dialog_frame.h"
#include "components/custom_block/modal.h"
#include "components/theme/theme.h"
#include "constants/installation_settings.h"
#include "features/about/support_link.h"
#include "features/loading/loading_controller.h"
#include "features/update/version_service.h"
#include "utils/assets.h"
#include "utils/translations.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSvgRenderer>
#include <QSvgWidget>
#include <QVBoxLayout>

AboutDialog::AboutDialog(QString supportAddress, QWidget* parent)
    : QWidget(parent), supportAddress_(std::move(supportAddress))
{
    setObjectName(QStringLiteral("aboutDialog"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(20);

    auto* title = new QHBoxLayout;
    title->setSpacing(12);
    auto* logo = new QSvgWidget(Assets::image(QStringLiteral("logo-vertical")));
    logo->setObjectName(QStringLiteral("aboutLogo"));
    logo->renderer()->setAspectRatioMode(Qt::KeepAspectRatio);
    const QSize natural = logo->renderer()->defaultSize();
    // The logo is 40 pixels high and its width follows the drawing's proportions: a natural size
    // of 120 by 80 gives 120 * 40 / 80 = 60. A drawing without a positive height gets a 40 by 40
    // square, which also avoids a division by zero.
    logo->setFixedSize(natural.height() > 0 ? natural.width() * 40 / natural.height() : 40, 40);
    auto* name = new QLabel(QStringLiteral("Zentrova Dashboard"));
    name->setObjectName(QStringLiteral("aboutName"));
    name->setProperty("textStyle", QStringLiteral("headlineMedium"));
    title->addWidget(logo);
    title->addWidget(name, 1);
    layout->addLayout(title);

    // Empty until asked, as the version comes from the platform when the dialog opens.
    version_ = new QLabel;
    version_->setObjectName(QStringLiteral("aboutVersion"));
    version_->setProperty("textStyle", QStringLiteral("titleMedium"));
    layout->addWidget(version_);
    layout->addStretch();

    auto* actions = new QHBoxLayout;
    actions->addStretch();
    support_ = new MainButton(i18n::tr("support"), Theme::color(Theme::error));
    support_->setObjectName(QStringLiteral("aboutSupport"));
    close_ = new MainButton(i18n::tr("close"), Theme::color(Theme::primary));
    close_->setObjectName(QStringLiteral("aboutClose"));
    actions->addWidget(support_);
    actions->addWidget(close_);
    layout->addLayout(actions);

    connect(support_, &QPushButton::clicked, this, [this] {
        // A value here means failure; after a successful launch the optional is empty and nothing
        // is shown.
        if (const std::optional<QString> failure = launchURL(supportAddress_)) {
            loadingController()->showError(*failure);
        }
    });
    connect(close_, &QPushButton::clicked, this, [this] { DialogFrame::close(this); });
    // Needs version_, so it comes after the label is created.
    showVersion();
}

void AboutDialog::showVersion()
{
    version_->setText(i18n::tr("version") + QLatin1Char(' ') + VersionService().getCurrentVersion());
}

void AboutDialog::open(QWidget* inside)
{
    if (!inside) {
        return;
    }
    Modal* modal = Modal::customDialog(inside, new AboutDialog(installationSettings().supportChat), 0.35, inside,
                                       [](const QVariant&) {});
    modal->setBoxWidth(480);
}
