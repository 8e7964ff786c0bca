#include "features/catalog/ui/catalog_form_view.h"

#include "utils/service_locator.h"
#include "components/button/remove_button.h"
#include "components/input/custom_checkbox.h"
#include "components/input/dropdown_input.h"
#include "components/input/file_picker_input.h"
#include "components/input/input_title.h"
#include "components/input/number_input.h"
#include "components/input/password_input.h"
#include "components/input/phone_input.h"
#include "components/input/text_area.h"
#include "components/input/text_input.h"
#include "components/theme/theme.h"
#include "components/theme/tinted_icon.h"
#include "config/globals.h"
#include "features/catalog/catalog_controller.h"
#include "utils/translations.h"

#include <QFileDialog>
#include <QPushButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QSize actionIconSize(20, 20);

// The texts and indexes of dropdown choices, to tell whether they changed since the last redraw.
QStringList describe(const QList<OptionEntry>& entries)
{
    QStringList description;
    for (const OptionEntry& entry : entries) {
        description << OptionEntry::indexText(entry.index) << entry.valueText();
    }
    return description;
}

} // namespace

CatalogFormView::CatalogFormView(const CatalogMember& member, Page mode, QWidget* parent)
    : QWidget(parent), mode_(mode)
{
    controller_ = CatalogController::registerFor(member, this, &ownsController_);

    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(24, 16, 24, 16);
    column_->setSpacing(8);
    for (const CatalogField& field : member.fields) {
        addField(field);
    }
    column_->addStretch(1);

    connect(controller_.data(), &CatalogController::changed, this, &CatalogFormView::redraw);
    redraw();
}

CatalogFormView::~CatalogFormView()
{
    // A controller the form brought goes with it; a list page's stays with that page.
    services().removeScope(this);
}

void CatalogFormView::addCaption(const CatalogField& field)
{
    const bool asWritten = mode_ == Page::edit && field.editCaption;
    column_->addWidget(new InputTitle(asWritten ? *field.editCaption : i18n::tr(field.captionKey)));
}

void CatalogFormView::addField(const CatalogField& field)
{
    using Kind = CatalogField::Kind;
    if (field.createOnly && mode_ != Page::create) {
        return;
    }
    switch (field.kind) {
    case Kind::names:
        addNames(field);
        return;
    case Kind::pair:
        addPair(field);
        return;
    case Kind::values:
        addValues(field);
        return;
    case Kind::image:
        addImage(field);
        return;
    default:
        break;
    }
    addCaption(field);
    const QString hint = i18n::tr(field.hintKey);
    switch (field.kind) {
    case Kind::text:
        addBound(new TextInput(hint, field.key, true), field);
        break;
    case Kind::barcode: {
        auto* generate = actionButton(QStringLiteral("barcode"));
        generate->setObjectName(QStringLiteral("barcodeGenerate"));
        addBound(new TextInput(hint, field.key, true, {.icon = generate}), field);
        connect(generate, &QToolButton::clicked, this, [this] {
            if (controller_) {
                controller_->generateCode();
            }
        });
        break;
    }
    case Kind::textAndButton: {
        auto* input = new TextInput(hint, field.key, true);
        auto* button = new QPushButton;
        button->setObjectName(field.key + QStringLiteral("Action"));
        button->setProperty("round", true);
        button->setFixedSize(48, 48);
        button->setCursor(Qt::PointingHandCursor);
        button->setIconSize(actionIconSize);
        button->setIcon(TintedIcon::icon(field.actionIcon, Theme::color(Theme::background), actionIconSize));
        auto* row = new QHBoxLayout;
        row->setSpacing(12);
        row->addWidget(input, 1);
        row->addWidget(button);
        column_->addLayout(row);
        bind(input, field.key, field.required);
        connect(button, &QPushButton::clicked, this, [this, action = field.action] {
            if (controller_ && action) {
                action(*controller_);
            }
        });
        break;
    }
    case Kind::textAndCheck: {
        auto* input = new TextInput(hint, field.key, true);
        auto* check = new CustomCheckbox(field.secondKey, QString(), false);
        // Without a caption it needs only the box's room.
        check->setFixedWidth(32);
        auto* row = new QHBoxLayout;
        row->setSpacing(12);
        row->addWidget(input, 1);
        row->addWidget(check);
        column_->addLayout(row);
        bind(input, field.key, field.required);
        connect(check, &CustomCheckbox::changed, this, [this, key = field.secondKey](bool checked) {
            const QString text = checked ? QStringLiteral("true") : QStringLiteral("false");
            if (controller_ && controller_->form().text(key) != text) {
                controller_->setText(key, text);
            }
        });
        redraws_ << [check, key = field.secondKey](const CatalogForm& form) {
            const bool checked = form.text(key) == QLatin1String("true");
            if (check->isChecked() != checked) {
                check->setChecked(checked);
            }
        };
        break;
    }
    case Kind::number:
        addBound(new NumberInput(hint, field.key, true), field);
        break;
    case Kind::phone:
        addBound(new PhoneInput(hint, field.key), field);
        break;
    case Kind::password:
        addBound(new PasswordInput(hint, field.key), field);
        break;
    case Kind::textArea: {
        auto* area = new TextArea(hint);
        area->editor()->setObjectName(field.key);
        column_->addWidget(area);
        connect(area->editor(), &QPlainTextEdit::textChanged, this, [this, area, key = field.key] {
            if (controller_ && controller_->form().text(key) != area->text()) {
                controller_->setText(key, area->text());
            }
        });
        redraws_ << [area, key = field.key](const CatalogForm& form) {
            if (area->text() != form.text(key)) {
                area->setText(form.text(key));
            }
        };
        break;
    }
    case Kind::dropdown: {
        const QList<OptionEntry> entries = field.options();
        auto* dropdown =
            new DropdownInput(field.key, hint, entries, controller_->form().text(field.key), field.required);
        column_->addWidget(dropdown);
        connect(dropdown, &DropdownInput::chosen, this, [this, key = field.key](const QVariant& index) {
            if (controller_) {
                controller_->setText(key, index.toString());
            }
        });
        // The choices are asked for on every redraw: a list they come from may have changed.
        redraws_ << [dropdown, field, shown = describe(entries)](const CatalogForm& form) mutable {
            const QList<OptionEntry> now = field.options();
            if (describe(now) != shown) {
                shown = describe(now);
                dropdown->setEntries(now, form.text(field.key));
            } else {
                dropdown->setValue(form.text(field.key));
            }
            dropdown->setRequired((field.required || field.flagsEmptyChoice) &&
                                  dropdown->value().toString().isEmpty());
        };
        break;
    }
    default:
        break;
    }
}

void CatalogFormView::addNames(const CatalogField& field)
{
    struct NameInput {
        QString key;
        QString fieldName;
        QString captionKey;
        QString hintKey;
    };
    // One input for the Uzbek name in single-title mode (copied into the other two), else three.
    const QList<NameInput> inputs =
        globals().singleTitle
            ? QList<NameInput>{{QStringLiteral("name_uz"), field.singleTitle.fieldName, field.singleTitle.captionKey,
                                field.singleTitle.hintKey}}
            : QList<NameInput>{
                  {QStringLiteral("name_uz"), QStringLiteral("name_uz"), QStringLiteral("name uz"),
                   QStringLiteral("name uz")},
                  {QStringLiteral("name_ru"), QStringLiteral("name_ru"), QStringLiteral("name ru"),
                   QStringLiteral("name ru")},
                  {QStringLiteral("name_en"), QStringLiteral("name_en"), QStringLiteral("name en"), field.englishHintKey}};
    for (const NameInput& name : inputs) {
        column_->addWidget(new InputTitle(i18n::tr(name.captionKey)));
        auto* input = new TextInput(i18n::tr(name.hintKey), name.fieldName, true);
        column_->addWidget(input);
        bind(input, name.key, field.required, true);
    }
}

void CatalogFormView::addPair(const CatalogField& field)
{
    addCaption(field);
    const bool create = mode_ == Page::create;
    auto* first = new TextInput(i18n::tr(field.hintKey), field.key, true,
                                {.maxLength = create ? std::optional(field.createMaxLength) : std::nullopt});
    auto* second = new NumberInput(i18n::tr(field.secondHintKey), field.secondKey, true,
                                   {.maxLength = create ? std::optional(field.secondCreateMaxLength) : std::nullopt});
    if (create) {
        auto* row = new QHBoxLayout;
        row->setSpacing(12);
        row->addWidget(first, 1);
        row->addWidget(second, 3);
        column_->addLayout(row);
    } else {
        column_->addWidget(first);
        column_->addWidget(second);
    }
    bind(first, field.key, field.required);
    bind(second, field.secondKey, field.required);
}

QToolButton* CatalogFormView::actionButton(const QString& icon)
{
    auto* button = new QToolButton;
    button->setObjectName(QStringLiteral("inputAction"));
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::NoFocus);
    button->setIconSize(actionIconSize);
    button->setIcon(TintedIcon::icon(icon, Theme::color(Theme::primary), actionIconSize));
    return button;
}

void CatalogFormView::addImage(const CatalogField& field)
{
    auto* picker = new FilePickerInput(std::nullopt);
    picker->setObjectName(field.key);
    column_->addWidget(picker, 0, Qt::AlignLeft);
    connect(picker, &FilePickerInput::tapped, this, [this, key = field.key] {
        const QString file = QFileDialog::getOpenFileName(this, QString(), QString(),
                                                          QStringLiteral("*.png *.jpg *.jpeg *.gif *.bmp *.webp"));
        // Cancelling forgets the chosen picture.
        if (controller_) {
            controller_->setText(key, file);
        }
    });
    redraws_ << [picker, key = field.key](const CatalogForm& form) {
        const QString file = form.text(key);
        picker->setFile(file.isEmpty() ? std::nullopt : std::optional<QString>(file));
    };
}

void CatalogFormView::addValues(const CatalogField& field)
{
    addCaption(field);
    auto* add = actionButton(QStringLiteral("plus"));
    auto* input = new TextInput(i18n::tr(field.hintKey), field.key, false, {.icon = add});
    column_->addWidget(input);
    bind(input, field.key, field.required);
    connect(add, &QToolButton::clicked, controller_.data(), &CatalogController::addValue);

    auto* list = new QWidget;
    list->setObjectName(QStringLiteral("valueList"));
    auto* lines = new QVBoxLayout(list);
    lines->setContentsMargins(24, 4, 0, 4);
    lines->setSpacing(6);
    column_->addWidget(list);
    redraws_ << [this, list, lines, shown = QStringList(), first = true](const CatalogForm& form) mutable {
        if (!first && form.values == shown) {
            return;
        }
        first = false;
        shown = form.values;
        // Later, not now: the line going may hold the remove button whose click got us here.
        while (QLayoutItem* item = lines->takeAt(0)) {
            if (QWidget* line = item->widget()) {
                line->hide();
                line->deleteLater();
            }
            delete item;
        }
        for (int index = 0; index < shown.size(); ++index) {
            auto* line = new QWidget(list);
            line->setObjectName(QStringLiteral("valueLine"));
            auto* row = new QHBoxLayout(line);
            row->setContentsMargins(0, 0, 0, 0);
            row->addWidget(new QLabel(shown.at(index)), 1);
            auto* remove = new RemoveButton;
            row->addWidget(remove);
            connect(remove, &QPushButton::clicked, controller_.data(), [this, index] {
                if (controller_) {
                    controller_->removeValue(index);
                }
            });
            lines->addWidget(line);
        }
    };
}

void CatalogFormView::addBound(LineInput* input, const CatalogField& field)
{
    column_->addWidget(input);
    bind(input, field.key, field.required);
}

void CatalogFormView::bind(LineInput* input, const QString& key, bool required, bool copiesNames)
{
    connect(input, &LineInput::changed, this, [this, key, copiesNames](const QString& text) {
        if (!controller_) {
            return;
        }
        controller_->setText(key, text);
        if (copiesNames) {
            controller_->validate();
        }
    });
    redraws_ << [input, key, required](const CatalogForm& form) {
        const QString text = form.text(key);
        if (input->text() != text) {
            input->setText(text);
        }
        input->setRequired(required && text.isEmpty());
    };
}

void CatalogFormView::redraw()
{
    if (!controller_) {
        return;
    }
    const CatalogForm& form = controller_->form();
    for (const auto& redrawOne : redraws_) {
        redrawOne(form);
    }
}

void CatalogFormView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!readySent_ && ownsController_ && controller_) {
        readySent_ = true;
        controller_->readyAfterThisTurn();
    }
}
