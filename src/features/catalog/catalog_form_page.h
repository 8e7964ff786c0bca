#pragma once

#include "constants/page.h"
#include "screen/main_layout.h"

#include <QList>
#include <QPointer>

class QToolButton;

#include <functional>

#include "features/catalog/catalog_controller.h"
class LineInput;
class MainButton;
class QVBoxLayout;
struct CatalogField;
struct CatalogForm;
struct CatalogMember;

// The create or edit page of any catalog member: the member's inputs in a column, each under its
// caption, bound to the controller's form texts, and a floating save button. Single-title mode
// is read when the page is built.
class CatalogFormPage : public MainLayout {
    Q_OBJECT
public:
    CatalogFormPage(const CatalogMember& member, Page mode, QWidget* parent = nullptr);

    CatalogController* controller() const { return controller_; }
    MainButton* saveButton() const { return save_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    CatalogFormPage(const CatalogMember& member, Page mode, QWidget* body, MainButton* save, QWidget* parent);

    void addField(const CatalogField& field);
    void addNames(const CatalogField& field);
    void addPair(const CatalogField& field);
    void addValues(const CatalogField& field);
    void addImage(const CatalogField& field);
    // A button at the end of an input, drawn with the named icon in the primary colour.
    static QToolButton* actionButton(const QString& icon);
    void addCaption(const CatalogField& field);
    // Binds an input to a form text: typing writes it, every redraw shows it.
    void bind(LineInput* input, const QString& key, bool required, bool copiesNames = false);
    void redraw();

    QPointer<CatalogController> controller_;
    Page mode_;
    bool ownsController_ = false;
    bool readySent_ = false;
    QVBoxLayout* column_ = nullptr;
    MainButton* save_ = nullptr;
    // Each puts the current form into one input.
    QList<std::function<void(const CatalogForm&)>> redraws_;
};
