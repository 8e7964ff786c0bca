/*
 * Takes an order through HTML to a PNG picture. The constructor settles on a renderer, showReciept
 * builds the page and hands it over, and the answer comes back in a callback that ends the loading
 * sign and then either passes the picture on or reports the failure.
 */
#include "features/reports/receipt/receipt_maker.h"

#include "config/globals.h"
#include "features/loading/loading_controller.h"
#include "features/reports/receipt/receipt_document.h"
#include "platform/html_renderer.h"
#include "utils/service_locator.h"
#include "utils/translations.h"

#include <QDateTime>
#include <QDebug>

ReceiptMaker::ReceiptMaker(QObject* parent)
    : QObject(parent), renderer_(services().find<HtmlRenderer>()), loading_(services().find<LoadingController>())
{
    if (!renderer_) {
        // A registered renderer is only pointed to, while one made here is owned by ownRenderer_
        // and lives as long as this object.
        ownRenderer_ = HtmlRenderer::forThisMachine();
        renderer_ = ownRenderer_.get();
    }
}

// Defined here because the header only declares HtmlRenderer, and unique_ptr needs the full type
// to delete it.
ReceiptMaker::~ReceiptMaker() = default;

// Ten items give 900 + 70 × 10 = 1600 pixels; from 216 items on the height stays at 16000.
QSize ReceiptMaker::viewportFor(const Orders& order)
{
    constexpr int frame = 900;
    constexpr int perLine = 70;
    constexpr int tallest = 16000;
    return {ReceiptDocument::width, std::min<int>(tallest, frame + perLine * static_cast<int>(order.items.size()))};
}

void ReceiptMaker::showReciept(const Orders& order, std::function<void(const QByteArray& png)> show)
{
    if (!renderer_) {
        if (loading_) {
            loading_->showError(i18n::tr("no browser for the receipt"));
        }
        return;
    }
    const QString html =
        ReceiptDocument::getReceiptContent(order, QDateTime::currentDateTime(), globals().waiterPercent);
    if (loading_) {
        loading_->showLoading();
    }
    // The rendering may outlast this object, so the callback checks a guarded pointer before it
    // touches a member.
    QPointer<ReceiptMaker> self(this);
    renderer_->render(html, viewportFor(order),
                      [self, show = std::move(show)](const std::optional<QByteArray>& png, const QString& error) {
                          if (!self) {
                              return;
                          }
                          if (self->loading_) {
                              self->loading_->hideLoading();
                          }
                          if (!png) {
                              qWarning().noquote() << "receipt:" << error;
                              if (self->loading_) {
                                  self->loading_->showError(i18n::tr("receipt could not be shown"));
                              }
                              return;
                          }
                          show(*png);
                      });
}
