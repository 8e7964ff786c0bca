#pragma once

#include "utils/forms/option_entry.h"
#include "features/catalog/catalog_form.h"
#include "features/catalog/catalog_operations.h"
#include "features/catalog/catalog_record.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <variant>

class CatalogController;

// The three names of a record that has one per interface language.
struct LocalizedNames {
    QString uz;
    QString ru;
    QString en;

    // The name in the language the interface speaks now.
    QString inInterfaceLanguage() const;
};

// A column of a member's list after the "№" column.
struct CatalogColumn {
    enum class Kind {
        text,  // one column: caption and text
        names, // the member's names: one "name" column in single-title mode, else one per language
    };
    Kind kind = Kind::text;
    QString captionKey;
    std::function<QString(const CatalogRecord&)> text;
};

// The one name input of single-title mode: its caption, hint and field name.
struct SingleTitleInput {
    QString captionKey = QStringLiteral("name");
    QString hintKey = QStringLiteral("name uz");
    QString fieldName = QStringLiteral("name_uz");
};

// One input (or group of inputs) of a member's form, in the order the form shows them. Each kind
// is made by its own constructor, which takes only what that kind shows: a phone input cannot be
// given choices, nor a dropdown a length limit.
class CatalogField {
public:
    // A one-line input: the form text it edits (also the input's field name), its caption and hint
    // (translation keys), and whether a save needs it filled (the input is flagged while empty).
    struct Line {
        QString key;
        QString captionKey;
        QString hintKey;
        bool required = false;
    };

    // "name_uz" alone in single-title mode (copied into the other two), else three inputs; all
    // three are needed for a save.
    struct Names {
        // The hint of the English input when three inputs show.
        QString englishHintKey;
        // The input that edits the Uzbek name in single-title mode.
        SingleTitleInput singleTitle;
    };
    struct Text {
        Line line;
    };
    // Digits and points.
    struct Number {
        Line line;
    };
    // Nine digits after "+998 ", grouped as typed.
    struct Phone {
        Line line;
    };
    // A text input whose button fills an empty input with a generated code.
    struct Barcode {
        Line line;
    };
    // An input whose add button appends its text to the form's values, each removable.
    struct Values {
        Line line;
    };
    // Hides what is typed until its eye is pressed. Shown, and checked, on the create page only:
    // a record's password is never read back (a new user's passwords).
    struct Password {
        Line line;
    };
    // Several lines.
    struct TextArea {
        QString key;
        QString captionKey;
        QString hintKey;
    };
    // One of the options; the form text is the chosen entry's index.
    struct Dropdown {
        QString key;
        QString captionKey;
        QString hintKey;
        bool required = false;
        // Flagged while nothing is chosen, though a save does not need a choice.
        bool flagsEmptyChoice = false;
        // Shown as written, not translated, as the caption of the edit page.
        std::optional<QString> editCaption;
        // Asked for each time the form draws: the list they come from may have changed.
        std::function<QList<OptionEntry>()> options;
    };
    // A text and a number input: side by side and limited on the create page, stacked on the edit
    // page. Required means both.
    struct Pair {
        QString key;
        QString captionKey;
        QString hintKey;
        bool required = false;
        QString secondKey;
        QString secondHintKey;
        int createMaxLength = 0;
        int secondCreateMaxLength = 0;
    };
    // A box showing the chosen picture file; a tap opens the system's file chooser.
    struct Image {
        QString key;
    };
    // A text input with a check box without caption at the end of its row, bound to the form text
    // `checkKey` ("true" or "false").
    struct TextAndCheck {
        Line line;
        QString checkKey;
    };
    // A text input with a round button beside it that runs `action`.
    struct TextAndButton {
        Line line;
        QString icon;
        std::function<void(CatalogController&)> action;
    };
    using Kind = std::variant<Names, Text, Number, Phone, Barcode, Values, TextArea, Dropdown, Pair, Image,
                              TextAndCheck, TextAndButton, Password>;

    static CatalogField names(const QString& englishHintKey = QStringLiteral("name en"),
                              SingleTitleInput singleTitle = {});
    static CatalogField text(Line line);
    static CatalogField number(Line line);
    static CatalogField phone(Line line);
    static CatalogField password(Line line);
    static CatalogField barcode(Line line);
    static CatalogField values(Line line);
    static CatalogField textArea(TextArea area);
    static CatalogField dropdown(Dropdown dropdown);
    static CatalogField pair(Pair pair);
    static CatalogField image(const QString& key);
    static CatalogField textAndCheck(Line line, const QString& checkKey);
    static CatalogField textAndButton(Line line, const QString& icon, std::function<void(CatalogController&)> action);

    const Kind& kind() const { return kind_; }
    // The form texts a save needs filled, in the order they are checked; none when not required.
    QStringList requiredKeys() const;
    // Whether the field is shown and checked on the create page only.
    bool createOnly() const { return std::holds_alternative<Password>(kind_); }

private:
    explicit CatalogField(Kind kind) : kind_(std::move(kind)) {}

    Kind kind_;
};

// An item of the list page's floating menu besides "delete", "edit" and "add"; standing above "add".
struct CatalogAction {
    QString captionKey;
    std::function<void(CatalogController&)> run;
};

// Everything that sets one catalog member apart: its pages, its server operations and its form.
// The shared list page, form page and controller are driven by this alone.
struct CatalogMember {
    // The registry tag of the member's controller, e.g. "ProvidersController".
    QString controller;
    struct Titles {
        QString list;
        QString create;
        QString edit;
    } titles; // translation keys
    struct Routes {
        QString list;
        QString create;
        QString edit; // ends in ":id"
    } routes;
    // What "edit" and "delete" say when no row is selected.
    QString noSelectionOnEdit;
    QString noSelectionOnDelete;

    CatalogOperations operations;

    // Whether "edit" or "delete" refuses the selected record (an owner, say): the message key, or none.
    std::function<std::optional<QString>(const CatalogRecord&)> refusesEdit;
    std::function<std::optional<QString>(const CatalogRecord&)> refusesDelete;
    QList<CatalogAction> actions;

    // The "№" column counts rows from 1 instead of showing the record id.
    bool numbersRows = false;
    QList<CatalogColumn> columns;
    // The three names of a record, for members whose columns or form hold them.
    std::function<LocalizedNames(const CatalogRecord&)> names;

    // The text a search looks in.
    std::function<QString(const CatalogRecord&)> searchKey;
    // The list's search runs from a button at the end of the input instead of on Enter.
    bool searchesByButton = false;

    QList<CatalogField> fields;
    // The form texts of a loaded record.
    std::function<CatalogForm(const CatalogRecord&)> fill;
    // A check after the required inputs: the message of a refusal, or none.
    std::function<std::optional<QString>(const CatalogForm&)> check;
    std::function<QJsonObject(const CatalogForm&)> body;
    // Told of every list loaded (branches keep the program's branch list current).
    std::function<void(const QList<CatalogRecord>&)> listLoaded;
    // Makes the member's controller when it needs more than the shared one (products); none for
    // the shared one.
    std::function<std::unique_ptr<CatalogController>(const CatalogMember&)> makeController;

    // The edit route without its ":id", to which the record id is appended.
    QString editPath() const;
};

// Reads a member's typed record out of a catalog record, for the functions of its description.
template <class Record, class Function> auto fromRecord(Function function)
{
    return [function = std::move(function)](const CatalogRecord& record) { return function(record.as<Record>()); };
}
