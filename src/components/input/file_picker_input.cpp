#include "components/input/file_picker_input.h"

#include "components/input/input_texts.h"
#include "components/theme/theme.h"
#include "components/theme/tinted_icon.h"

#include <QLabel>
#include <QVBoxLayout>

FilePickerInput::FilePickerInput(const std::optional<QString>& file, QWidget* parent)
    : QPushButton(parent), name_(new QLabel(this))
{
    setFixedSize(200, 100);
    setCursor(Qt::PointingHandCursor);
    auto* icon = new QLabel(this);
    icon->setPixmap(TintedIcon::pixmap(QStringLiteral("file-add"), Theme::color(Theme::primary), QSize(28, 28)));
    icon->setAlignment(Qt::AlignCenter);
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    name_->setObjectName(QStringLiteral("filePickerName"));
    name_->setAlignment(Qt::AlignCenter);
    name_->setWordWrap(true);
    name_->setTextFormat(Qt::PlainText);
    name_->setAttribute(Qt::WA_TransparentForMouseEvents);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(4);
    layout->addStretch();
    layout->addWidget(icon);
    layout->addWidget(name_);
    layout->addStretch();

    connect(this, &QPushButton::clicked, this, &FilePickerInput::tapped);
    setFile(file);
}

void FilePickerInput::setFile(const std::optional<QString>& file)
{
    name_->setText(file ? inputTexts::fileName(*file) : QStringLiteral("choose file"));
}

QString FilePickerInput::shownText() const
{
    return name_->text();
}
