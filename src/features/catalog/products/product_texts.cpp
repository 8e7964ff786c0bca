/*
 * Picks the texts shown for products and units, and builds the form fields that goods have in
 * common. The interface language is read from the globals on each call, so a name asked for after
 * a language change comes in the new language.
 */
#include "features/catalog/products/product_texts.h"

#include "config/globals.h"
#include "repository/models/catalog/product.h"

namespace {
QString languageKey()
{
    // With lang "ru" the key is "name_ru", the property getProp is asked for.
    return QStringLiteral("name_") + globals().lang;
}
}  // namespace

QString interfaceName(const Product& product)
{
    return product.getProp(languageKey()).value_or(QString());
}

QString interfaceName(const Measure& measure)
{
    return measure.getProp(languageKey()).value_or(QString());
}

QString unitName(const Product& product)
{
    return product.measure ? interfaceName(*product.measure) : QString();
}

QString labelName(const Product& product)
{
    // A name that is present but empty is used as it is; only an absent one falls back to the
    // interface language.
    return product.name ? *product.name : interfaceName(product);
}

CatalogField unitField(std::function<const QList<Measure>*()> units)
{
    return CatalogField::dropdown({.key = QStringLiteral("measurements"),
                                   .captionKey = QStringLiteral("measurement"),
                                   .hintKey = QStringLiteral("select measurements"),
                                   .flagsEmptyChoice = true,
                                   .options = [units = std::move(units)] {
                                       // Built anew each time the options are asked for, so units
                                       // that arrive after the field was made appear at the next
                                       // call. A null list, meaning no controller, gives no
                                       // choices.
                                       QList<OptionEntry> choices;
                                       if (const QList<Measure>* loaded = units()) {
                                           for (const Measure& unit : *loaded) {
                                               choices.append({unit.id, interfaceName(unit)});
                                           }
                                       }
                                       return choices;
                                   }});
}

CatalogField priceField()
{
    return CatalogField::number({.key = QStringLiteral("price"),
                                 .captionKey = QStringLiteral("price"),
                                 .hintKey = QStringLiteral("enter price")});
}

CatalogField pictureField()
{
    return CatalogField::image(QStringLiteral("image"));
}
