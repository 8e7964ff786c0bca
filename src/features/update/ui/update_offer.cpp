/*
 * Shows that a newer version exists and carries the user's consent through to the installation.
 * startUpdateCheck() asks the service, open() puts the offer in a modal box, and the "Update"
 * button closes it with true, which starts the download and then the install. Version and change
 * lines are read from the service when the offer opens, so a check must have finished before.
 * Later steps use the service as their context, not the offer, which is closed by then.
 */
#include "features/update/ui/update_offer.h"

#include "components/button/main_button.h"
#include "components/custom_block/dialog_frame.h"
#include "components/custom_block/modal.h"
#include "components/theme/theme.h"
#include "features/update/ui/floating_notice.h"
#include "features/update/update_service.h"
#include "utils/translations.h"

#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

UpdateOffer::UpdateOffer(const QString& version, const QStringList& changes, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("updateOffer"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(16);

    auto* title = new QLabel(i18n::tr("Update Available") + QLatin1Char(' ') + version);
    title->setObjectName(QStringLiteral("updateTitle"));
    title->setProperty("textStyle", QStringLiteral("headlineMedium"));
    title->setWordWrap(true);
    layout->addWidget(title);

    if (!changes.isEmpty()) {
        auto* lines = new QWidget;
        auto* linesLayout = new QVBoxLayout(lines);
        linesLayout->setContentsMargins(0, 0, 0, 0);
        auto* heading = new QLabel(i18n::tr("changes") + QLatin1Char(' '));
        heading->setProperty("textStyle", QStringLiteral("titleMedium"));
        linesLayout->addWidget(heading);
        for (const QString& change : changes) {
            auto* line = new QLabel(change);
            line->setObjectName(QStringLiteral("updateChange"));
            line->setWordWrap(true);
            // Lines come from the manifest, so markup in them is shown as typed and not rendered.
            line->setTextFormat(Qt::PlainText);
            linesLayout->addWidget(line);
        }
        linesLayout->addStretch();
        auto* scroll = new QScrollArea;
        scroll->setObjectName(QStringLiteral("updateChanges"));
        scroll->setWidget(lines);
        // The content follows the width of the scroll area, so long lines wrap and the list
        // scrolls downwards.
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        layout->addWidget(scroll, 1);
    } else {
        // Without change lines the stretch takes the place of the list and keeps the button at the
        // bottom.
        layout->addStretch();
    }

    auto* update = new MainButton(i18n::tr("Update"), Theme::color(Theme::primary));
    update->setObjectName(QStringLiteral("updateButton"));
    connect(update, &QPushButton::clicked, this, [this] { DialogFrame::close(this, true); });
    layout->addWidget(update, 0, Qt::AlignRight);
}

void UpdateOffer::open(QWidget* inside, UpdateService* service)
{
    if (!inside || !service || !service->latestVersion()) {
        return;
    }
    // A language without an entry gives an empty list, and the offer then shows no changes block.
    const QStringList changes = service->changes().value(Languages::instance().current());
    QPointer<QWidget> window = inside->window();
    auto* offer = new UpdateOffer(*service->latestVersion(), changes);
    Modal* modal = Modal::customDialog(inside, offer, 0.45, service, [service, window](const QVariant& result) {
        // Any result other than true ends here without a download.
        if (result != QVariant(true)) {
            return;
        }
        auto failed = [window](const QString& error) {
            if (window) {
                FloatingNotice::show(window, i18n::tr("Failed to update") + QStringLiteral(": ") + error);
            }
        };
        // installUpdate() already begins its error with "Failed to install update: ", so the text
        // is shown as it comes, while a download error gets its prefix above.
        auto installFailed = [window](const QString& error) {
            if (window) {
                FloatingNotice::show(window, error);
            }
        };
        service->downloadUpdate(
            service, [service, installFailed](const QString& file) { service->installUpdate(file, service, installFailed); },
            failed);
    });
    modal->setBoxWidth(560);
}

void startUpdateCheck(QWidget* inside, UpdateService* service)
{
    if (!service) {
        return;
    }
    // The answer comes later, when the widget may be gone; the QPointer is then null and no offer
    // opens.
    QPointer<QWidget> window = inside;
    service->checkForUpdate(service, [window, service](bool offer) {
        if (offer && window) {
            UpdateOffer::open(window, service);
        }
    });
}
