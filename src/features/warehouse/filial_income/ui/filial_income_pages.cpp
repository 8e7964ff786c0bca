/*
 * Binds the branch transfer route to a factory that ignores its arguments and returns a new page.
 */
#include "features/warehouse/filial_income/ui/filial_income_pages.h"

#include "features/warehouse/filial_income/ui/filial_income.h"
#include "screen/router.h"

void registerFilialIncomePages(Router& router)
{
    router.registerPage(QStringLiteral("/filial_income"),
                        [](const RouteMatch&, const QVariantMap&) { return new FilialIncome; });
}
