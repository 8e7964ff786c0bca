/*
 * Puts a CatalogFormView into one of two surroundings: a full page with the save button in the
 * frame, or a plain scrolling column for use in a dialog. The view brings the controller, and both
 * classes hand out that same one. They differ in what saving does: the page calls the controller
 * directly, while the bare form leaves it to the callback it was given.
 */
#include "features/catalog/ui/catalog_form_page.h"

#include "utils/service_locator.h"
#include "components/button/main_button.h"
#include "components/custom_block/dialog_frame.h"
#include "components/theme/theme.h"
#include "features/catalog/catalog_controller.h"
#include "features/catalog/ui/catalog_form_view.h"
#include "ports/navigator.h"
#include "utils/translations.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

MainButton* newSaveButton()
{
    auto* save = new MainButton(i18n::tr("save"), Theme::color(Theme::primary));
    save->setObjectName(QStringLiteral("catalogSave"));
    return save;
}

} // namespace

// Makes the body and the button first, because the base class constructor needs them and the
// private constructor must also keep hold of them.
CatalogFormPage::CatalogFormPage(const CatalogMember& member, Page mode, QWidget* parent)
    : CatalogFormPage(member, mode, new QWidget, newSaveButton(), parent)
{}

CatalogFormPage::CatalogFormPage(const CatalogMember& member, Page mode, QWidget* body, MainButton* save,
                                 QWidget* parent)
    // The form after the frame: the frame registers the page's HomeController, which the
    // member's controller gives its title to.
    : MainLayout(body, save, parent), form_(new CatalogFormView(member, mode, body)), save_(save)
{
    auto* column = new QVBoxLayout(body);
    // Room under the last input for the floating button.
    column->setContentsMargins(0, 0, 0, 80);
    column->addWidget(form_);
    // The slot is chosen once, here: edit for the edit page, create for a page in any other mode.
    connect(save_, &QPushButton::clicked, form_->controller(),
            mode == Page::edit ? &CatalogController::edit : &CatalogController::create);
}

CatalogController* CatalogFormPage::controller() const
{
    return form_->controller();
}

BareCatalogForm::BareCatalogForm(const CatalogMember& member, std::function<void(BareCatalogForm*)> save,
                                 QWidget* parent)
    : QWidget(parent), form_(new CatalogFormView(member, Page::create)), save_(newSaveButton())
{
    setObjectName(QStringLiteral("bareCatalogForm"));
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 16);
    column->addWidget(form_);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->setContentsMargins(24, 0, 24, 0);
    buttonRow->addStretch(1);
    buttonRow->addWidget(save_);
    column->addLayout(buttonRow);

    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(content);
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(scroll);

    // The callback receives the form itself, so it can reach the controller and call leave when
    // done; with an empty callback the button does nothing.
    connect(save_, &QPushButton::clicked, this, [this, save = std::move(save)] {
        if (save) {
            save(this);
        }
    });
}

CatalogController* BareCatalogForm::controller() const
{
    return form_->controller();
}

// Goes back only when no dialog was closed, so a form in a dialog does not also leave the page
// below; without a registered navigator nothing happens.
void BareCatalogForm::leave()
{
    if (DialogFrame::close(this)) {
        return;
    }
    if (auto* navigator = services().find<Navigator>()) {
        navigator->back();
    }
}
