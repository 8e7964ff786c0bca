/*
 * Keeps a column of buttons whose bottom right corner stays fixed in the page. setExpanded shows
 * or hides the actions, swaps the toggle's icon and calls place; insertAction and the page's
 * resize events call place too, since they change the menu's size or the corner it hangs on. An
 * action has the same position in the column and in actions_.
 */
#include "components/fab/floating_action_menu.h"

#include "components/button/filled_button.h"
#include "components/theme/theme.h"
#include "components/theme/tinted_icon.h"

#include <QEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QSize toggleIconSize(24, 24);
}

FloatingActionMenu::FloatingActionMenu(QWidget* page)
    : QWidget(page), column_(new QVBoxLayout(this)),
      toggle_(new FilledButton(QString(), Theme::color(Theme::primary), this))
{
    setObjectName(QStringLiteral("floatingActionMenu"));
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(10);
    toggle_->setObjectName(QStringLiteral("fabToggle"));
    toggle_->setFixedSize(toggleSize, toggleSize);
    toggle_->setIconSize(toggleIconSize);
    toggle_->setCursor(Qt::PointingHandCursor);
    column_->addWidget(toggle_, 0, Qt::AlignRight);
    connect(toggle_, &QPushButton::clicked, this, [this] { setExpanded(!expanded_); });
    if (page) {
        page->installEventFilter(this);
    }
    // Gives the toggle its first icon and the menu its first position, so it runs once the toggle
    // is built.
    setExpanded(false);
}

FilledButton* FloatingActionMenu::addAction(const QString& label, const QColor& fill)
{
    return insertAction(int(actions_.size()), label, fill);
}

FilledButton* FloatingActionMenu::addActionOnTop(const QString& label, const QColor& fill)
{
    return insertAction(0, label, fill);
}

FilledButton* FloatingActionMenu::insertAction(int position, const QString& label, const QColor& fill)
{
    // An invalid colour, the default of both public methods, stands for the primary one.
    auto* action = new FilledButton(label, fill.isValid() ? fill : Theme::color(Theme::primary), this);
    action->setObjectName(QStringLiteral("fabAction"));
    // A new action follows the current state: shown at once in an open menu, hidden in a closed
    // one.
    action->setVisible(expanded_);
    // The actions stand before the toggle, which is the column's last widget.
    column_->insertWidget(position, action, 0, Qt::AlignRight);
    // Connected before the owner's handler, so the menu is closed by the time the action runs.
    connect(action, &QPushButton::clicked, this, [this] { setExpanded(false); });
    actions_.insert(position, action);
    place();
    return action;
}

void FloatingActionMenu::setExpanded(bool expanded)
{
    expanded_ = expanded;
    for (FilledButton* action : actions_) {
        action->setVisible(expanded);
    }
    toggle_->setIcon(TintedIcon::icon(expanded ? QStringLiteral("cross") : QStringLiteral("plus"),
                                      Theme::color(Theme::background), toggleIconSize));
    // Hidden buttons take no room in the layout, so the menu's size has just changed.
    place();
    // Keeps the menu above page widgets that were created after it.
    raise();
}

bool FloatingActionMenu::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        place();
    }
    return QWidget::eventFilter(watched, event);
}

void FloatingActionMenu::place()
{
    // The size must be settled first, because the move is counted from width() and height().
    adjustSize();
    if (parentWidget()) {
        const QRect area = parentWidget()->rect();
        // QRect::right() is one less than the width, hence the + 1. In a page 800 wide, a menu 56
        // wide goes to 799 - 56 - 24 + 1 = 720 and ends at 776, leaving the margin of 24.
        move(area.right() - width() - margin + 1, area.bottom() - height() - margin + 1);
    }
}
