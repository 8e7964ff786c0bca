/*
 * Puts a branch dropdown and a clear button in one row and turns their events into two signals.
 * The dropdown's variant leaves as an optional id, and setFilial converts the other way. A click
 * on the cross only emits cleared; the selection shown here is not touched by it.
 */
#include "features/front/ui/filial_filter.h"

#include "components/input/dropdown_input.h"
#include "components/theme/theme.h"
#include "components/theme/tinted_icon.h"
#include "features/catalog/catalog_filials.h"
#include "utils/translations.h"

#include <QHBoxLayout>
#include <QToolButton>

FilialFilter::FilialFilter(QWidget* parent)
    : QWidget(parent), input_(new DropdownInput(QStringLiteral("filial"), i18n::tr("select filial"),
                                                catalog_filials::choices(), QVariant())),
      clear_(new QToolButton)
{
    clear_->setObjectName(QStringLiteral("filialClear"));
    clear_->setCursor(Qt::PointingHandCursor);
    const QSize iconSize(20, 20);
    clear_->setIconSize(iconSize);
    clear_->setIcon(TintedIcon::icon(QStringLiteral("cross"), Theme::color(Theme::error), iconSize));

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(input_, 1);
    row->addWidget(clear_);

    // An invalid variant stands for no branch, while an id of 0 is still passed on as a branch.
    connect(input_, &DropdownInput::chosen, this, [this](const QVariant& id) {
        emit chosen(id.isValid() ? std::optional(id.toInt()) : std::nullopt);
    });
    connect(clear_, &QToolButton::clicked, this, &FilialFilter::cleared);
}

void FilialFilter::setFilial(std::optional<int> filialId)
{
    // No id becomes an invalid QVariant, the same value the dropdown is built with.
    input_->setValue(filialId ? QVariant(*filialId) : QVariant());
}
