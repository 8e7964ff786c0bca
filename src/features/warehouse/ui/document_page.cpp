#include "features/warehouse/ui/document_page.h"

#include "components/button/filled_button.h"
#include "components/theme/theme.h"
#include "components/theme/tinted_icon.h"
#include "features/base/base_utils.h"

#include <QTimer>
#include <QVBoxLayout>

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

namespace {
// The frame places its floating widget by the widget's size hint, which a button without a label
// makes smaller than the button: a holder of the button's size keeps it inside the window.
QWidget* holderOf(FilledButton* button)
{
    auto* holder = new QWidget;
    // The button's size whether it shows or not: a view that shows its button only once its
    // record is in (the invoice's decision, its labels) must not find it placed in a box of none.
    holder->setFixedSize(button->minimumSize());
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(button);
    return holder;
}
} // namespace

DocumentPage::DocumentPage(QWidget* body, FilledButton* action, QWidget* parent)
    : MainLayout(body, holderOf(action), parent), action_(action)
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
