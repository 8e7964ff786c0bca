#pragma once

#include "constants/page.h"
#include "screen/main_layout.h"

#include <QWidget>

#include <functional>

class CatalogController;
class CatalogFormView;
class MainButton;
struct CatalogMember;

// The create or edit page of any catalog member: the member's form in the page frame, with a
// floating save button that creates or saves the changes.
class CatalogFormPage : public MainLayout {
    Q_OBJECT
public:
    CatalogFormPage(const CatalogMember& member, Page mode, QWidget* parent = nullptr);

    CatalogController* controller() const;
    CatalogFormView* form() const { return form_; }
    MainButton* saveButton() const { return save_; }

private:
    CatalogFormPage(const CatalogMember& member, Page mode, QWidget* body, MainButton* save, QWidget* parent);

    CatalogFormView* form_;
    MainButton* save_;
};

// The create form alone, without the page frame, in a scrolling column with its save button
// under it: for a dialog that creates a record beside another task. `save` runs on the button.
class BareCatalogForm : public QWidget {
    Q_OBJECT
public:
    BareCatalogForm(const CatalogMember& member, std::function<void(BareCatalogForm*)> save,
                    QWidget* parent = nullptr);

    CatalogController* controller() const;
    CatalogFormView* form() const { return form_; }
    MainButton* saveButton() const { return save_; }

    // Leaves the form as going back one step does: closes the dialog holding it, else the page.
    void leave();

private:
    CatalogFormView* form_;
    MainButton* save_;
};
