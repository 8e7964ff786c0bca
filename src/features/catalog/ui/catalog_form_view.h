#pragma once

#include "constants/page.h"
#include "features/catalog/catalog_controller.h"
#include "features/catalog/catalog_member.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class LineInput;
class QToolButton;
class QVBoxLayout;
struct CatalogForm;

// The create or edit form of any catalog member: the member's inputs in a column, each under its
// caption, bound to the controller's form texts. The member's controller is shared when a page
// registered it, else the form brings one for as long as it lives. Single-title mode is read when
// the form is built. The page frame and the save button are the holder's.
class CatalogFormView : public QWidget {
    Q_OBJECT
public:
    CatalogFormView(const CatalogMember& member, Page mode, QWidget* parent = nullptr);
    ~CatalogFormView() override;

    CatalogController* controller() const { return controller_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    // One builder per kind of field.
    void add(const CatalogField::Names& names);
    void add(const CatalogField::Text& text);
    void add(const CatalogField::Number& number);
    void add(const CatalogField::Phone& phone);
    void add(const CatalogField::Password& password);
    void add(const CatalogField::Barcode& barcode);
    void add(const CatalogField::Values& values);
    void add(const CatalogField::TextArea& area);
    void add(const CatalogField::Dropdown& dropdown);
    void add(const CatalogField::Pair& pair);
    void add(const CatalogField::Image& image);
    void add(const CatalogField::TextAndCheck& field);
    void add(const CatalogField::TextAndButton& field);

    // Where the widget beside a text input goes.
    enum class Beside {
        atInputEnd, // inside the input's frame, at its end
        inRow,      // after the input, in the row it shares with it
    };
    // A text input under its caption, bound to its form text, with a widget beside it.
    void addTextWith(const CatalogField::Line& line, QWidget* beside, Beside where, bool moreFields = true);
    // A one-line input under its caption, bound to its form text.
    void addLine(LineInput* input, const CatalogField::Line& line);
    // The edit caption, when there is one, shows as written on the edit page.
    void addCaption(const QString& captionKey, const std::optional<QString>& editCaption = std::nullopt);
    // A button at the end of an input, drawn with the named icon in the primary colour.
    static QToolButton* actionButton(const QString& icon);
    // Binds an input to a form text: typing writes it, every redraw shows it.
    void bind(LineInput* input, const QString& key, bool required, bool copiesNames = false);
    void redraw();

    QPointer<CatalogController> controller_;
    Page mode_;
    bool ownsController_ = false;
    bool readySent_ = false;
    QVBoxLayout* column_ = nullptr;
    // Each puts the current form into one input.
    QList<std::function<void(const CatalogForm&)>> redraws_;
};
