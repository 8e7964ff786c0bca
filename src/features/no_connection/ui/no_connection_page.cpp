/*
 * Shows a caption, a picture and a refresh button in a centred column, and registers the page with
 * the router. The button only forwards to the controller; the page does not close itself. The
 * column's widget is in no layout of the page, so resizeEvent gives it its place and sizes the
 * caption and picture from the window.
 */
#include "features/no_connection/ui/no_connection_page.h"

#include "components/custom_block/app_text.h"
#include "features/no_connection/no_connection_controller.h"
#include "screen/router.h"
#include "utils/assets.h"
#include "utils/route_table.h"
#include "utils/service_locator.h"
#include "utils/translations.h"

#include <QPushButton>
#include <QResizeEvent>
#include <QSvgRenderer>
#include <QSvgWidget>
#include <QVBoxLayout>

NoConnectionPage::NoConnectionPage(NoConnectionController* controller, QWidget* parent)
    : QWidget(parent), controller_(controller)
{
    setObjectName(QStringLiteral("noConnectionPage"));
    // A plain QWidget subclass does not paint a style sheet background without this attribute.
    setAttribute(Qt::WA_StyledBackground, true);

    content_ = new QWidget(this);
    auto* layout = new QVBoxLayout(content_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(24);

    caption_ = new AppText(i18n::tr("no-connection"));
    caption_->setObjectName(QStringLiteral("noConnectionCaption"));
    caption_->setWordWrap(true);
    picture_ = new QSvgWidget(Assets::icon());
    picture_->setObjectName(QStringLiteral("noConnectionPicture"));
    // By default the drawing is stretched to fill its widget.
    picture_->renderer()->setAspectRatioMode(Qt::KeepAspectRatio);
    refresh_ = new QPushButton(i18n::tr("refresh"));
    refresh_->setObjectName(QStringLiteral("noConnectionRefresh"));
    refresh_->setCursor(Qt::PointingHandCursor);
    connect(refresh_, &QPushButton::clicked, this, [this] {
        // The page can exist without a controller, and the button then does nothing.
        if (controller_) {
            controller_->refreshNetworkStatus();
        }
    });

    // This stretch and the one at the end share the spare height, keeping the group in the middle.
    layout->addStretch();
    layout->addWidget(caption_, 0, Qt::AlignHCenter);
    layout->addWidget(picture_, 0, Qt::AlignHCenter);
    layout->addWidget(refresh_, 0, Qt::AlignHCenter);
    layout->addStretch();
}

void NoConnectionPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const QSize size = event->size();
    // Multiplying first matters in whole numbers, since 8 / 10 alone is 0. For a page of 1000x500
    // the content is 400 high and starts at 50, the caption is 600 wide, and the picture is
    // min(300, 200) = 200.
    const int contentHeight = size.height() * 8 / 10;
    content_->setGeometry(0, (size.height() - contentHeight) / 2, size.width(), contentHeight);
    caption_->setFixedWidth(size.width() * 6 / 10);
    const int side = size.width() * 3 / 10;
    // The picture is square; it never takes more than half the content's height.
    const int pictureSide = std::min(side, contentHeight / 2);
    picture_->setFixedSize(pictureSide, pictureSide);
}

void registerNoConnectionPages(Router& router)
{
    // The controller is looked up when the page is opened, not at registration, so it may be
    // registered later.
    router.registerPage(routes::noConnection, [](const RouteMatch&, const QVariantMap&) -> QWidget* {
        return new NoConnectionPage(services().find<NoConnectionController>());
    });
}
