/*
 * Offers the branches as a searchable list in a bottom sheet and reports the one clicked. filter
 * rebuilds the list widget and shown_ side by side, so a list row is also an index into shown_,
 * and tap relies on that. open holds the clicked branch until the sheet delivers its result, then
 * calls picked.
 */
#include "features/warehouse/ui/filial_screen.h"

#include "components/custom_block/custom_bottom_sheet.h"
#include "components/custom_block/dialog_frame.h"
#include "components/input/text_input.h"
#include "config/globals.h"
#include "utils/translations.h"

#include <QListWidget>
#include <QVBoxLayout>

#include <memory>
#include <optional>

QString filialName(const Filial& filial)
{
    return filial.getProp(QStringLiteral("name_") + globals().lang).value_or(QString());
}

FilialScreen::FilialScreen(QWidget* parent)
    : QWidget(parent), search_(new TextInput(i18n::tr("select filial"), QStringLiteral("filial"), false)),
      list_(new QListWidget)
{
    setObjectName(QStringLiteral("filialScreen"));
    list_->setObjectName(QStringLiteral("filialScreenList"));
    list_->setAlternatingRowColors(true);
    list_->setCursor(Qt::PointingHandCursor);
    list_->setMinimumHeight(240);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 16, 24, 16);
    column->setSpacing(12);
    column->addWidget(search_);
    column->addWidget(list_, 1);
    connect(search_, &LineInput::changed, this, &FilialScreen::filter);
    connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { tap(list_->row(item)); });
    // Fills the list at the start, since the empty text is contained in every name.
    filter(QString());
}

void FilialScreen::filter(const QString& text)
{
    // Both sides are compared in lower case, so "MAIN" finds "Main street". Each change of the
    // text starts again from the full branch list.
    const QString wanted = text.toLower();
    shown_.clear();
    list_->clear();
    for (const Filial& filial : globals().filialList) {
        if (filialName(filial).toLower().contains(wanted)) {
            shown_.append(filial);
            auto* item = new QListWidgetItem(filialName(filial), list_);
            item->setSizeHint(QSize(0, 40));
        }
    }
}

void FilialScreen::tap(int row)
{
    // QListWidget::row gives -1 for an item it does not hold, which ends here.
    if (row < 0 || row >= shown_.size()) {
        return;
    }
    // Sent before the close, so the branch is already stored when the sheet's result arrives.
    emit tapped(shown_.at(row));
    DialogFrame::close(this, true);
}

void FilialScreen::open(QWidget* parent, QObject* context, std::function<void(const Filial&)> picked)
{
    auto* screen = new FilialScreen;
    // Shared by two callbacks that run after this function has returned: the tap writes it and the
    // sheet's result reads it.
    auto chosen = std::make_shared<std::optional<Filial>>();
    connect(screen, &FilialScreen::tapped, screen, [chosen](const Filial& filial) { *chosen = filial; });
    CustomBottomSheet::customBottomSheet(parent, screen, context,
                                         [chosen, picked = std::move(picked)](const QVariant&) {
                                             // The result value itself is ignored: chosen stays
                                             // empty when no branch was clicked. An empty picked
                                             // function is skipped too, as calling it would throw.
                                             if (*chosen && picked) {
                                                 picked(**chosen);
                                             }
                                         });
}
