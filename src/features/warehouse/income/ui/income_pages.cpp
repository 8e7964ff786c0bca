/*
 * Binds the "/warehouse_income" and "/stuff_income" routes to factories that ignore the route
 * match and arguments and return a new page on each call.
 */
#include "features/warehouse/income/ui/income_pages.h"

#include "features/warehouse/income/ui/stuff_income.h"
#include "features/warehouse/income/ui/warehouse_income.h"
#include "screen/router.h"

void registerIncomePages(Router& router)
{
    router.registerPage(QStringLiteral("/warehouse_income"),
                        [](const RouteMatch&, const QVariantMap&) { return new WarehouseIncome; });
    router.registerPage(QStringLiteral("/stuff_income"),
                        [](const RouteMatch&, const QVariantMap&) { return new StuffIncome; });
}
