/*
 * Small building blocks for settings pages: a found or not found mark, a labelled row and a file
 * chooser. chooseFile() asks the function set by setFileChooser() if there is one, and the
 * platform's dialog otherwise.
 */
#include "features/settings/ui/settings_widgets.h"

#include "components/theme/theme.h"
#include "components/theme/tinted_icon.h"
#include "utils/translations.h"

#include <QFileDialog>
#include <QHBoxLayout>

namespace {

FileChooser& chooserOverride()
{
    // Empty until setFileChooser() fills it, and an empty std::function tests as false; setting an
    // empty one brings back the platform's dialog.
    static FileChooser chooser;
    return chooser;
}

} // namespace

StatusMark::StatusMark(bool found, QWidget* parent) : QLabel(parent)
{
    setObjectName(QStringLiteral("statusMark"));
    setFixedSize(32, 32);
    setAlignment(Qt::AlignCenter);
    // Starts from the opposite value, as setFound() returns early when nothing changes and would
    // leave a new mark without a picture.
    found_ = !found;
    setFound(found);
}

void StatusMark::setFound(bool found)
{
    if (found_ == found) {
        return;
    }
    found_ = found;
    setPixmap(TintedIcon::pixmap(found ? QStringLiteral("check") : QStringLiteral("cross"),
                                 Theme::color(found ? Theme::primary : Theme::error), QSize(24, 24)));
    setAccessibleName(found ? QStringLiteral("found") : QStringLiteral("not found"));
}

QHBoxLayout* settingRow(const QString& labelKey, QWidget* control)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(16);
    auto* label = new QLabel(i18n::tr(labelKey));
    label->setObjectName(QStringLiteral("settingLabel"));
    row->addWidget(label, 1);
    auto* right = new QHBoxLayout;
    right->setContentsMargins(0, 0, 0, 0);
    // Aligned left, the control keeps its own width instead of filling the two thirds.
    right->addWidget(control, 0, Qt::AlignLeft | Qt::AlignVCenter);
    right->addStretch();
    row->addLayout(right, 2);
    return row;
}

std::optional<QString> chooseFile(QWidget* parent, const QString& filter)
{
    if (chooserOverride()) {
        return chooserOverride()(parent, filter);
    }
    const QString file = QFileDialog::getOpenFileName(parent, QString(), QString(), filter);
    return file.isEmpty() ? std::nullopt : std::optional<QString>(file);
}

void setFileChooser(FileChooser chooser)
{
    chooserOverride() = std::move(chooser);
}
