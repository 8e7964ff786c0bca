/*
 * Puts the questions of the income pages on screen and passes the answers to the callers'
 * callbacks. Amounts, the product form and the barcode go through Modal::customDialog, catalog
 * records through SearchSheet::open, and storage rows and branches through the open function of
 * their own screens. A custom dialog reports its end as a QVariant, so the amount and barcode
 * callbacks check its type first and stay silent when it is not the one their dialog confirms
 * with.
 */
#include "features/warehouse/ui/income_dialogs_on_screen.h"

#include "components/custom_block/modal.h"
#include "features/catalog/products/ui/product_pages.h"
#include "features/catalog/products/ui/search_products.h"
#include "features/catalog/ui/catalog_form_page.h"
#include "features/catalog/ui/pickers/provider_screen.h"
#include "features/catalog/ui/pickers/search_stuff.h"
#include "features/warehouse/income/income_draft.h"
#include "features/warehouse/ui/barcode_prompt.h"
#include "features/warehouse/ui/filial_screen.h"
#include "features/warehouse/ui/income_amount_dialogs.h"
#include "features/warehouse/ui/storage_screen.h"

#include <QVariantMap>

void IncomeDialogsOnScreen::amountPrice(QObject* context, const Product& product, Answer<PendingIncomeRow> confirmed)
{
    // The product is captured by value, since the caller's reference may no longer hold when the
    // dialog closes.
    Modal::customDialog(page_, new ProductAmountPrice(product), 0.7, context,
                        [product, confirmed = std::move(confirmed)](const QVariant& result) {
                            // Without this check a dismissed dialog would be read as an empty map
                            // and add a row with amount 0 and price 0.
                            if (result.typeId() != QMetaType::QVariantMap) {
                                return;
                            }
                            // The keys are the ones ProductAmountPrice::confirm writes; the price
                            // travels as an integer and is read back as one.
                            const QVariantMap values = result.toMap();
                            confirmed(IncomeDraft::row(product, values.value(QStringLiteral("amount")).toDouble(),
                                                       values.value(QStringLiteral("price")).toLongLong()));
                        });
}

void IncomeDialogsOnScreen::productForm(QObject* context, const QString& code, std::function<void()> closed)
{
    // The result is ignored on purpose: closed runs whether the form was saved or dismissed, so
    // the caller has to find out for itself what came of it.
    Modal::customDialog(
        page_, bareProductForm(code), 0.8, context, [closed = std::move(closed)](const QVariant&) { closed(); }, 0.5);
}

void IncomeDialogsOnScreen::pickProduct(QObject* context, Answer<Product> picked)
{
    // The sheet hands over a general CatalogRecord; as must name the type that the opened search
    // lists, here and in the other two searches.
    SearchSheet::open(page_, new SearchProducts, context,
                      [picked = std::move(picked)](const CatalogRecord& record) { picked(record.as<Product>()); });
}

void IncomeDialogsOnScreen::pickProvider(QObject* context, Answer<Provider> picked)
{
    SearchSheet::open(page_, new ProviderScreen, context,
                      [picked = std::move(picked)](const CatalogRecord& record) { picked(record.as<Provider>()); });
}

void IncomeDialogsOnScreen::stuffAmount(QObject* context, const Product& stuff, Answer<double> confirmed)
{
    Modal::customDialog(page_, new StuffAmount(stuff), 0.7, context,
                        [confirmed = std::move(confirmed)](const QVariant& result) {
                            // The type tells an answer from a dismissal, which the number cannot:
                            // an empty QVariant also converts to 0.0.
                            if (result.typeId() == QMetaType::Double) {
                                confirmed(result.toDouble());
                            }
                        });
}

void IncomeDialogsOnScreen::pickStuff(QObject* context, Answer<Product> picked)
{
    SearchSheet::open(page_, new SearchStuff, context,
                      [picked = std::move(picked)](const CatalogRecord& record) { picked(record.as<Product>()); });
}

void IncomeDialogsOnScreen::transferAmount(QObject* context, const Storage& row, double balance, double heightFactor,
                                           Answer<double> confirmed)
{
    // The height is the caller's choice here, where the other dialogs pass a fixed one.
    Modal::customDialog(page_, new ProductAmount(row, balance), heightFactor, context,
                        [confirmed = std::move(confirmed)](const QVariant& result) {
                            if (result.typeId() == QMetaType::Double) {
                                confirmed(result.toDouble());
                            }
                        });
}

void IncomeDialogsOnScreen::pickStorage(QObject* context, std::optional<int> filialId, Answer<Storage> picked)
{
    // The screen calls picked only after a tap, so no result needs checking here.
    StorageScreen::open(page_, filialId, context, std::move(picked));
}

void IncomeDialogsOnScreen::askBarcode(QObject* context, Answer<QString> entered)
{
    Modal::customDialog(page_, new BarcodePrompt, 0.3, context,
                        [entered = std::move(entered)](const QVariant& result) {
                            // An empty QVariant would convert to an empty string, so the type is
                            // checked before the code is passed on.
                            if (result.typeId() == QMetaType::QString) {
                                entered(result.toString());
                            }
                        });
}

void IncomeDialogsOnScreen::pickFilial(QObject* context, Answer<Filial> picked)
{
    FilialScreen::open(page_, context, std::move(picked));
}
