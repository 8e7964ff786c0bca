/*
 * Turns a catalog member's field list into input widgets and keeps them in step with the form held
 * by the controller. The add overloads build the widgets of one field kind, send the user's edits
 * to the controller and append to redraws_ a function that copies the form's value back into the
 * widget. The controller's changed signal runs redraw, which calls these functions in order. The
 * form is the source of the values, so several of them compare before writing to keep the two
 * directions from answering each other.
 */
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
    // An entry adds its index text and its value text, so two entries give four strings, and a
    // renamed, reordered or added entry makes the lists unequal.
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
    // Comes first: the add overloads below connect to the controller and the dropdown reads its
    // form at once. ownsController_ records whether this view brought the controller or found one
    // already registered.
    controller_ = CatalogController::registerFor(member, this, &ownsController_);

    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(24, 16, 24, 16);
    column_->setSpacing(8);
    for (const CatalogField& field : member.fields) {
        // Picks the add overload for the kind the field holds; a kind without an overload does not
        // compile.
        std::visit([this](const auto& kind) { add(kind); }, field.kind());
    }
    column_->addStretch(1);

    // Connected once the fields exist; the direct call then fills them from what the form already
    // holds, without waiting for a change.
    connect(controller_.data(), &CatalogController::changed, this, &CatalogFormView::redraw);
    redraw();
}

CatalogFormView::~CatalogFormView()
{
    // A controller the form brought goes with it; a list page's stays with that page.
    services().removeScope(this);
}

void CatalogFormView::addCaption(const QString& captionKey, const std::optional<QString>& editCaption)
{
    const bool asWritten = mode_ == Page::edit && editCaption;
    column_->addWidget(new InputTitle(asWritten ? *editCaption : i18n::tr(captionKey)));
}

void CatalogFormView::addLine(LineInput* input, const CatalogField::Line& line)
{
    addCaption(line.captionKey);
    column_->addWidget(input);
    bind(input, line.key, line.required);
}

void CatalogFormView::addTextWith(const CatalogField::Line& line, QWidget* beside, Beside where, bool moreFields)
{
    addCaption(line.captionKey);
    // The widget goes to one place: inside the input as its icon, or next to it in a row where the
    // input takes the spare width.
    const bool atEnd = where == Beside::atInputEnd;
    auto* input = new TextInput(i18n::tr(line.hintKey), line.key, moreFields, {.icon = atEnd ? beside : nullptr});
    if (atEnd) {
        column_->addWidget(input);
    } else {
        auto* row = new QHBoxLayout;
        row->setSpacing(12);
        row->addWidget(input, 1);
        row->addWidget(beside);
        column_->addLayout(row);
    }
    bind(input, line.key, line.required);
}

void CatalogFormView::add(const CatalogField::Text& text)
{
    addLine(new TextInput(i18n::tr(text.line.hintKey), text.line.key, true), text.line);
}

void CatalogFormView::add(const CatalogField::Barcode& barcode)
{
    auto* generate = actionButton(QStringLiteral("barcode"));
    generate->setObjectName(QStringLiteral("barcodeGenerate"));
    addTextWith(barcode.line, generate, Beside::atInputEnd);
    connect(generate, &QToolButton::clicked, this, [this] {
        if (controller_) {
            controller_->generateCode();
        }
    });
}

void CatalogFormView::add(const CatalogField::TextAndButton& field)
{
    auto* button = new QPushButton;
    button->setObjectName(field.line.key + QStringLiteral("Action"));
    button->setProperty("round", true);
    button->setFixedSize(48, 48);
    button->setCursor(Qt::PointingHandCursor);
    button->setIconSize(actionIconSize);
    button->setIcon(TintedIcon::icon(field.icon, Theme::color(Theme::background), actionIconSize));
    addTextWith(field.line, button, Beside::inRow);
    connect(button, &QPushButton::clicked, this, [this, action = field.action] {
        // The action may be empty, and then the button does nothing. It gets the base controller,
        // so the member's callback does the cast it needs.
        if (controller_ && action) {
            action(*controller_);
        }
    });
}

void CatalogFormView::add(const CatalogField::TextAndCheck& field)
{
    auto* check = new CustomCheckbox(field.checkKey, QString(), false);
    // Without a caption it needs only the box's room.
    check->setFixedWidth(32);
    addTextWith(field.line, check, Beside::inRow);
    connect(check, &CustomCheckbox::changed, this, [this, key = field.checkKey](bool checked) {
        const QString text = checked ? QStringLiteral("true") : QStringLiteral("false");
        // The flag lives in the form as text. Comparing first stops a box set by a redraw from
        // writing the same value back.
        if (controller_ && controller_->form().text(key) != text) {
            controller_->setText(key, text);
        }
    });
    redraws_ << [check, key = field.checkKey](const CatalogForm& form) {
        const bool checked = form.text(key) == QLatin1String("true");
        if (check->isChecked() != checked) {
            check->setChecked(checked);
        }
    };
}

void CatalogFormView::add(const CatalogField::Number& number)
{
    addLine(new NumberInput(i18n::tr(number.line.hintKey), number.line.key, true), number.line);
}

void CatalogFormView::add(const CatalogField::Phone& phone)
{
    addLine(new PhoneInput(i18n::tr(phone.line.hintKey), phone.line.key), phone.line);
}

void CatalogFormView::add(const CatalogField::Password& password)
{
    // A record's password is never read back, so there is nothing to show on its edit page.
    if (mode_ != Page::create) {
        return;
    }
    addLine(new PasswordInput(i18n::tr(password.line.hintKey), password.line.key), password.line);
}

void CatalogFormView::add(const CatalogField::TextArea& field)
{
    addCaption(field.captionKey);
    auto* area = new TextArea(i18n::tr(field.hintKey));
    area->editor()->setObjectName(field.key);
    column_->addWidget(area);
    connect(area->editor(), &QPlainTextEdit::textChanged, this, [this, area, key = field.key] {
        // textChanged also fires when a redraw sets the text, and it carries no text of its own;
        // the comparison ends that round trip.
        if (controller_ && controller_->form().text(key) != area->text()) {
            controller_->setText(key, area->text());
        }
    });
    redraws_ << [area, key = field.key](const CatalogForm& form) {
        if (area->text() != form.text(key)) {
            area->setText(form.text(key));
        }
    };
}

void CatalogFormView::add(const CatalogField::Dropdown& field)
{
    addCaption(field.captionKey, field.editCaption);
    const QList<OptionEntry> entries = field.options();
    auto* dropdown = new DropdownInput(field.key, i18n::tr(field.hintKey), entries, controller_->form().text(field.key),
                                       field.required);
    column_->addWidget(dropdown);
    connect(dropdown, &DropdownInput::chosen, this, [this, key = field.key](const QVariant& index) {
        if (controller_) {
            controller_->setText(key, index.toString());
        }
    });
    // The choices are asked for on every redraw: a list they come from may have changed.
    redraws_ << [dropdown, field, shown = describe(entries)](const CatalogForm& form) mutable {
        const QList<OptionEntry> now = field.options();
        // The list is replaced, together with its value, only when an index or text differs; shown
        // lives in the function object and so lasts from one redraw to the next.
        if (describe(now) != shown) {
            shown = describe(now);
            dropdown->setEntries(now, form.text(field.key));
        } else {
            dropdown->setValue(form.text(field.key));
        }
        // Comes after the value was set, since it reads the dropdown. The mark shows while the
        // choice is empty, and flagsEmptyChoice asks for it even on a field that is not required.
        dropdown->setRequired((field.required || field.flagsEmptyChoice) && dropdown->value().toString().isEmpty());
    };
}

void CatalogFormView::add(const CatalogField::Names& names)
{
    // key says which form text the input edits, while fieldName only goes to the input. In
    // single-title mode the input can thus carry another name and still write name_uz.
    struct NameInput {
        QString key;
        QString fieldName;
        QString captionKey;
        QString hintKey;
    };
    // One input for the Uzbek name in single-title mode (copied into the other two), else three.
    const QList<NameInput> inputs =
        globals().singleTitle
            ? QList<NameInput>{{QStringLiteral("name_uz"), names.singleTitle.fieldName, names.singleTitle.captionKey,
                                names.singleTitle.hintKey}}
            : QList<NameInput>{
                  {QStringLiteral("name_uz"), QStringLiteral("name_uz"), QStringLiteral("name uz"),
                   QStringLiteral("name uz")},
                  {QStringLiteral("name_ru"), QStringLiteral("name_ru"), QStringLiteral("name ru"),
                   QStringLiteral("name ru")},
                  {QStringLiteral("name_en"), QStringLiteral("name_en"), QStringLiteral("name en"), names.englishHintKey}};
    for (const NameInput& name : inputs) {
        column_->addWidget(new InputTitle(i18n::tr(name.captionKey)));
        auto* input = new TextInput(i18n::tr(name.hintKey), name.fieldName, true);
        column_->addWidget(input);
        bind(input, name.key, true, true);
    }
}

void CatalogFormView::add(const CatalogField::Pair& pair)
{
    addCaption(pair.captionKey);
    // On the create page both inputs have a length limit and share a row; on the edit page they
    // have no limit and stand one above the other.
    const bool create = mode_ == Page::create;
    auto* first = new TextInput(i18n::tr(pair.hintKey), pair.key, true,
                                {.maxLength = create ? std::optional(pair.createMaxLength) : std::nullopt});
    auto* second = new NumberInput(i18n::tr(pair.secondHintKey), pair.secondKey, true,
                                   {.maxLength = create ? std::optional(pair.secondCreateMaxLength) : std::nullopt});
    if (create) {
        auto* row = new QHBoxLayout;
        row->setSpacing(12);
        row->addWidget(first, 1);
        // Shares of 1 and 3: with 400 pixels left after the gap the first gets 100 and the second
        // 300, as far as their size limits allow.
        row->addWidget(second, 3);
        column_->addLayout(row);
    } else {
        column_->addWidget(first);
        column_->addWidget(second);
    }
    bind(first, pair.key, pair.required);
    bind(second, pair.secondKey, pair.required);
}

QToolButton* CatalogFormView::actionButton(const QString& icon)
{
    auto* button = new QToolButton;
    button->setObjectName(QStringLiteral("inputAction"));
    button->setCursor(Qt::PointingHandCursor);
    // A click must not take the focus from the input beside it, so typing can go on.
    button->setFocusPolicy(Qt::NoFocus);
    button->setIconSize(actionIconSize);
    button->setIcon(TintedIcon::icon(icon, Theme::color(Theme::primary), actionIconSize));
    return button;
}

void CatalogFormView::add(const CatalogField::Image& image)
{
    auto* picker = new FilePickerInput(std::nullopt);
    picker->setObjectName(image.key);
    column_->addWidget(picker, 0, Qt::AlignLeft);
    connect(picker, &FilePickerInput::tapped, this, [this, key = image.key] {
        // Runs its own event loop until the user is done, so the controller is checked afterwards,
        // not before. A cancelled dialog gives an empty name.
        const QString file = QFileDialog::getOpenFileName(this, QString(), QString(),
                                                          QStringLiteral("*.png *.jpg *.jpeg *.gif *.bmp *.webp"));
        // Cancelling forgets the chosen picture.
        if (controller_) {
            controller_->setText(key, file);
        }
    });
    redraws_ << [picker, key = image.key](const CatalogForm& form) {
        const QString file = form.text(key);
        picker->setFile(file.isEmpty() ? std::nullopt : std::optional<QString>(file));
    };
}

void CatalogFormView::add(const CatalogField::Values& values)
{
    auto* plus = actionButton(QStringLiteral("plus"));
    // Enter keeps the focus here: values are typed one after another.
    addTextWith(values.line, plus, Beside::atInputEnd, false);
    // The click passes no text; what was typed is already in the form, put there by the binding
    // made in addTextWith.
    connect(plus, &QToolButton::clicked, controller_.data(), &CatalogController::addValue);

    auto* list = new QWidget;
    list->setObjectName(QStringLiteral("valueList"));
    auto* lines = new QVBoxLayout(list);
    lines->setContentsMargins(24, 4, 0, 4);
    lines->setSpacing(6);
    column_->addWidget(list);
    redraws_ << [this, list, lines, shown = QStringList(), first = true](const CatalogForm& form) mutable {
        // Rebuilds the lines only when the values differ from the ones shown, so redraws caused by
        // other fields leave them alone. first lets the first run through.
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
            // The captured index stays right because a changed list rebuilds the lines: after
            // removing 0 from a, b, c the list is b, c, and the new button of b holds 0.
            connect(remove, &QPushButton::clicked, controller_.data(), [this, index] {
                if (controller_) {
                    controller_->removeValue(index);
                }
            });
            lines->addWidget(line);
        }
    };
}

// Ties an input to one form text in both directions. Edits go to the controller under key; redraws
// bring the form's text back.
void CatalogFormView::bind(LineInput* input, const QString& key, bool required, bool copiesNames)
{
    connect(input, &LineInput::changed, this, [this, key, copiesNames](const QString& text) {
        if (!controller_) {
            return;
        }
        controller_->setText(key, text);
        // Runs after setText, so that validation sees the new text.
        if (copiesNames) {
            controller_->validate();
        }
    });
    redraws_ << [input, key, required](const CatalogForm& form) {
        const QString text = form.text(key);
        // Typed text that comes back unchanged from the form is skipped here, which leaves the
        // cursor in place. Text the controller changed itself is written.
        if (input->text() != text) {
            input->setText(text);
        }
        // The required mark follows the text: shown while it is empty, gone after the first
        // character.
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
    // A widget can be shown many times, so the flag lets the controller be told once. A controller
    // this view did not bring is left alone. Waiting for the first show gives the code that built
    // the form time to connect to the controller, as the stuffs form does.
    if (!readySent_ && ownsController_ && controller_) {
        readySent_ = true;
        controller_->readyAfterThisTurn();
    }
}
