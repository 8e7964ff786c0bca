/*
 * Builds the quick-open dialog's contents and turns keys or a click into a chosen route. show()
 * wraps the palette in a modal; each text change runs refresh(), which rebuilds the rows from the
 * filter and marks the first. The input holds the focus, and eventFilter() passes its navigation
 * keys to move() and choose(). choose() closes the dialog with the route as its result, which
 * comes back to the callback given to show().
 */
#include "features/quick_open/ui/quick_open_palette.h"

#include "components/custom_block/modal.h"
#include "components/theme/theme.h"
#include "utils/translations.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {

constexpr int kSectionRole = Qt::UserRole + 1;
constexpr int kRouteRole = Qt::UserRole;

// A row: the page's title, its drawer section in a quieter colour at the right.
class EntryDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The base class draws the background, the selection mark and the title; the section text
        // must follow, or it would be painted over.
        QStyledItemDelegate::paint(painter, option, index);
        painter->save();
        painter->setPen(Theme::color(Theme::hint));
        painter->drawText(option.rect.adjusted(0, 0, -12, 0), Qt::AlignRight | Qt::AlignVCenter,
                          index.data(kSectionRole).toString());
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), 40};
    }
};

}  // namespace

QuickOpenPalette::QuickOpenPalette(QuickOpenFilter filter, QStringList recent, QWidget* parent)
    : QWidget(parent),
      filter_(std::move(filter)),
      recent_(std::move(recent)),
      input_(new QLineEdit(this)),
      list_(new QListWidget(this))
{
    setObjectName(QStringLiteral("quickOpen"));
    input_->setObjectName(QStringLiteral("quickOpenInput"));
    input_->setPlaceholderText(i18n::tr("search"));
    input_->setClearButtonEnabled(true);
    input_->installEventFilter(this);
    new ScanGuard(input_);
    list_->setObjectName(QStringLiteral("quickOpenList"));
    list_->setItemDelegate(new EntryDelegate(list_));
    list_->setUniformItemSizes(true);
    list_->setFocusPolicy(Qt::NoFocus);  // the keys stay in the input
    list_->setFrameShape(QFrame::NoFrame);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(8);
    layout->addWidget(input_);
    layout->addWidget(list_, 1);

    connect(input_, &QLineEdit::textChanged, this, &QuickOpenPalette::refresh);
    connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        list_->setCurrentItem(item);
        choose();
    });
    refresh();
}

QuickOpenPalette* QuickOpenPalette::show(QWidget* inside, QuickOpenFilter filter, QStringList recent, QObject* context,
                                         std::function<void(const QString& route)> open)
{
    auto* palette = new QuickOpenPalette(std::move(filter), std::move(recent));
    Modal* modal = Modal::customDialog(inside, palette, 0.6, context, [open = std::move(open)](const QVariant& result) {
        // choose() closes with a QString; a result of another type means no page was picked, so
        // open is not called.
        if (result.typeId() == QMetaType::QString) {
            open(result.toString());
        }
    });
    modal->setBoxWidth(kWidth);
    palette->input_->setFocus(Qt::ShortcutFocusReason);
    return palette;
}

void QuickOpenPalette::refresh()
{
    list_->clear();
    for (const QuickOpenEntry& entry : filter_.match(input_->text(), recent_)) {
        // Built with list_ as its parent, the item adds itself to the end of the list, which owns
        // it and frees it in clear().
        auto* item = new QListWidgetItem(entry.title, list_);
        item->setData(kRouteRole, entry.route);
        item->setData(kSectionRole, entry.section);
    }
    // Keeps a row marked whenever there is one, so Enter takes the best match without an arrow key
    // first.
    list_->setCurrentRow(list_->count() > 0 ? 0 : -1);
}

void QuickOpenPalette::move(int rows)
{
    // With no rows the upper bound below would be -1, under the lower bound 0, which std::clamp
    // does not allow.
    if (list_->count() == 0) {
        return;
    }
    // Stops at the ends rather than wrapping: Page Up from row 2 gives -3, held to 0.
    list_->setCurrentRow(std::clamp(list_->currentRow() + rows, 0, list_->count() - 1));
}

void QuickOpenPalette::choose()
{
    const QListWidgetItem* item = list_->currentItem();
    if (item) {
        DialogFrame::close(this, item->data(kRouteRole).toString());
    }
}

bool QuickOpenPalette::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != input_ || event->type() != QEvent::KeyPress) {
        return QWidget::eventFilter(watched, event);
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    // Returning true swallows the key before the line edit handles it; false lets the other keys
    // go on to it.
    switch (key->key()) {
    case Qt::Key_Up:
        move(-1);
        return true;
    case Qt::Key_Down:
        move(1);
        return true;
    case Qt::Key_PageUp:
        move(-5);
        return true;
    case Qt::Key_PageDown:
        move(5);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        choose();
        return true;
    default:
        return false;
    }
}
