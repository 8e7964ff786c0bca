#pragma once

#include "constants/page.h"
#include "features/catalog/catalog_controller.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

class LineInput;
class QToolButton;
class QVBoxLayout;
struct CatalogField;
struct CatalogForm;
struct CatalogMember;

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
    void addField(const CatalogField& field);
    void addNames(const CatalogField& field);
    void addPair(const CatalogField& field);
    void addValues(const CatalogField& field);
    void addImage(const CatalogField& field);
    // A button at the end of an input, drawn with the named icon in the primary colour.
    static QToolButton* actionButton(const QString& icon);
    void addCaption(const CatalogField& field);
    // Adds an input of the field to the column, bound to the field's form text.
    void addBound(LineInput* input, const CatalogField& field);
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
