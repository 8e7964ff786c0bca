/*
 * Wraps a new dashboard in the main layout and sets the shared title when home() gives a
 * controller.
 */
#include "features/home/ui/home_page.h"

#include "features/dashboard/ui/dashboard.h"
#include "features/home/home_controller.h"
#include "utils/translations.h"

HomePage::HomePage(QWidget* parent) : MainLayout(new Dashboard, nullptr, parent)
{
    if (home()) {
        home()->setTitle(i18n::tr("main dashboard"));
    }
}
