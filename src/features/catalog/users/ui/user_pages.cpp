/*
 * Connects the users' routes to pages built from one shared member description. The list page also
 * listens to its controller: a signal from there opens the password dialog, so the controller
 * needs to know nothing of widgets.
 */
#include "features/catalog/users/ui/user_pages.h"

#include "features/catalog/catalog_members.h"
#include "features/catalog/ui/catalog_form_page.h"
#include "features/catalog/ui/catalog_list_page.h"
#include "features/catalog/users/ui/change_password_dialog.h"
#include "features/catalog/users/users_controller.h"
#include "screen/router.h"

void registerUserPages(Router& router)
{
    // The page makers keep this reference and run later, which works because usersMember returns a
    // function-local static.
    const CatalogMember& member = usersMember();
    router.registerPage(member.routes.list, [&member](const RouteMatch&, const QVariantMap&) {
        auto* page = new CatalogListPage(member);
        if (auto* users = qobject_cast<UsersController*>(page->controller())) {
            // With page as the context, the connection ends when the page is destroyed.
            QObject::connect(users, &UsersController::changePasswordWanted, page,
                             [page, users] { ChangePasswordDialog::open(page, users); });
        }
        return page;
    });
    router.registerPage(member.routes.create, [&member](const RouteMatch&, const QVariantMap&) {
        return new CatalogFormPage(member, Page::create);
    });
    router.registerPage(member.routes.edit, [&member](const RouteMatch&, const QVariantMap&) {
        return new CatalogFormPage(member, Page::edit);
    });
}
