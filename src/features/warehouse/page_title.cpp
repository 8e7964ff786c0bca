/*
 * Translates a key and sets it as the home controller's title, doing nothing when none is
 * registered.
 */
#include "features/warehouse/page_title.h"

#include "features/home/home_controller.h"
#include "utils/service_locator.h"
#include "utils/translations.h"

void setPageTitle(const QString& key)
{
    if (auto* home = services().find<HomeController>()) {
        home->setTitle(i18n::tr(key));
    }
}
