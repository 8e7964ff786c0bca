/*
 * Lays an icon label and a name label on a push button and fills both from one file path. setFile
 * does this for the constructor and the owner alike. The path itself is not kept: only the
 * displayed text can be read back, through shownText.
 */
#include "components/input/file_picker_input.h"

#include "utils/forms/input_texts.h"
#include "components/theme/theme.h"
#include "components/theme/tinted_icon.h"

#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

FilePickerInput::FilePickerInput(const std::optional<QString>& file, QWidget* parent)
    : QPushButton(parent), icon_(new QLabel(this)), name_(new QLabel(this))
{
    setFixedSize(200, 100);
    setCursor(Qt::PointingHandCursor);
    icon_->setObjectName(QStringLiteral("filePickerIcon"));
    icon_->setAlignment(Qt::AlignCenter);
    // Mouse events pass through the label to the button beneath it.
    icon_->setAttribute(Qt::WA_TransparentForMouseEvents);
    name_->setObjectName(QStringLiteral("filePickerName"));
    name_->setAlignment(Qt::AlignCenter);
    name_->setWordWrap(true);
    // A file name containing markup characters is shown as it is, not read as rich text.
    name_->setTextFormat(Qt::PlainText);
    name_->setAttribute(Qt::WA_TransparentForMouseEvents);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(4);
    layout->addStretch();
    layout->addWidget(icon_);
    layout->addWidget(name_);
    layout->addStretch();

    connect(this, &QPushButton::clicked, this, &FilePickerInput::tapped);
    setFile(file);
}

void FilePickerInput::setFile(const std::optional<QString>& file)
{
    name_->setText(file ? inputTexts::fileName(*file) : QStringLiteral("choose file"));
    // A chosen picture shows itself; anything else keeps the file icon.
    const QPixmap picture = file ? QPixmap(*file) : QPixmap();
    // The pixmap is null for a missing file and for one that cannot be read as a picture. Others
    // are scaled to fit 120 by 56 with their proportions kept: 1200 by 800 becomes 84 by 56, and
    // smaller ones are enlarged.
    icon_->setPixmap(picture.isNull()
                         ? TintedIcon::pixmap(QStringLiteral("file-add"), Theme::color(Theme::primary), QSize(28, 28))
                         : picture.scaled(QSize(120, 56), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

QString FilePickerInput::shownText() const
{
    return name_->text();
}
