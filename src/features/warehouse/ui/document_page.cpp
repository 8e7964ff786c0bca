#include "features/warehouse/ui/document_page.h"

#include "components/button/filled_button.h"
#include "components/theme/theme.h"
#include "components/theme/tinted_icon.h"
#include "features/base/base_utils.h"

#include <QTimer>

namespace {
constexpr int buttonSize = 56;
} // namespace

FilledButton* DocumentPage::floatingButton(const QString& iconName)
{
    auto* button = new FilledButton(QString(), Theme::color(Theme::primary));
    button->setObjectName(QStringLiteral("fabToggle"));
    button->setFixedSize(buttonSize, buttonSize);
    button->setCursor(Qt::PointingHandCursor);
    button->setIconSize(QSize(26, 26));
    button->setIcon(TintedIcon::icon(iconName, Qt::white, QSize(26, 26)));
    return button;
}

DocumentPage::DocumentPage(QWidget* body, FilledButton* action, QWidget* parent)
    : MainLayout(body, action, parent), action_(action)
{}

void DocumentPage::showEvent(QShowEvent* event)
{
    MainLayout::showEvent(event);
    if (!readySent_ && controller_) {
        readySent_ = true;
        QTimer::singleShot(0, controller_.data(), [controller = controller_] {
            if (controller) {
                controller->onReady();
            }
        });
    }
}
