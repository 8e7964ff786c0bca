/*
 * Describes departments to the shared catalog pages, each department having three names, a printer
 * and a branch. The record stores only the branch's id; its name and the dropdown's choices are
 * looked up in the session's branch list, which filialsMember replaces whenever its own list is
 * loaded. The names go through the catalog_names helpers, and the printer and branch are added to
 * the form and the request by hand.
 */
#include "config/globals.h"
#include "features/catalog/catalog_members.h"
#include "features/catalog/catalog_names.h"

#include <QJsonObject>

namespace {

// Filial calls its English name nameEng where Department has nameEn; this puts the branch's names
// in the common shape.
LocalizedNames filialNames(const Filial& filial)
{
    return {filial.nameUz, filial.nameRu, filial.nameEng};
}

// The name of the branch with the id, as the signed-in session knows the branches.
QString filialName(int filialId)
{
    // A linear search, run again for each branch cell drawn. An id the session does not know gives
    // an empty text.
    for (const Filial& filial : globals().filialList) {
        if (filial.id == filialId) {
            return filialNames(filial).inInterfaceLanguage();
        }
    }
    return {};
}

QList<OptionEntry> filialChoices()
{
    QList<OptionEntry> choices;
    for (const Filial& filial : globals().filialList) {
        // The choice carries the branch id as its value and the name only as its label, so two
        // branches with the same name stay distinct.
        choices.append({filial.id, filialNames(filial).inInterfaceLanguage()});
    }
    return choices;
}

} // namespace

const CatalogMember& departmentsMember()
{
    static const CatalogMember member = [] {
        CatalogMember m;
        m.controller = QStringLiteral("DepartmentsController");
        m.titles = {QStringLiteral("department"), QStringLiteral("department create"),
                    QStringLiteral("department edit")};
        m.routes = {QStringLiteral("/departments"), QStringLiteral("/departments/create"),
                    QStringLiteral("/departments/edit/:id")};
        m.noSelectionOnEdit = QStringLiteral("select department");
        m.noSelectionOnDelete = QStringLiteral("select deparment");
        m.operations =
            CatalogOperations::of(&RestClient::departmentList, &RestClient::department, &RestClient::departmentStore,
                                  &RestClient::departmentUpdate, &RestClient::departmentDelete);
        // Must be set before searchKey below, which takes a copy of m.names as it stands at that
        // moment.
        m.names = fromRecord<Department>([](const Department& r) {
            return LocalizedNames{r.nameUz, r.nameRu, r.nameEn};
        });
        // The branch name is resolved when the cell's text is asked for, so it follows the
        // session's list even though this description is built only once.
        m.columns = {catalog_names::column(),
                     {.captionKey = QStringLiteral("Filial"),
                      .text = fromRecord<Department>([](const Department& r) { return filialName(r.filialId); })}};
        m.searchKey = catalog_names::searchKey(m.names);
        // The dropdown gets the filialChoices function itself, not its result. A list computed
        // here would be frozen at the first call of departmentsMember and miss branches loaded
        // later.
        m.fields = {CatalogField::names(QStringLiteral("Namef en")),
                    CatalogField::text({.key = QStringLiteral("printer"),
                                        .captionKey = QStringLiteral("Printer"),
                                        .hintKey = QStringLiteral("enter printer")}),
                    CatalogField::dropdown({.key = QStringLiteral("filial_id"),
                                            .captionKey = QStringLiteral("filial"),
                                            .hintKey = QStringLiteral("select filial"),
                                            .required = true,
                                            .editCaption = QStringLiteral("filial"),
                                            .options = filialChoices})};
        m.fill = fromRecord<Department>([](const Department& r) {
            CatalogForm form = catalog_names::form({r.nameUz, r.nameRu, r.nameEn});
            form.texts.insert(QStringLiteral("printer"), r.printer.value_or(QString()));
            // Id 0 stands for no branch and becomes an empty text, so the form does not carry "0"
            // as if it were a choice; id 3 becomes "3".
            form.texts.insert(QStringLiteral("filial_id"), r.filialId ? QString::number(r.filialId) : QString());
            return form;
        });
        m.body = [](const CatalogForm& form) {
            QJsonObject body = catalog_names::body(form);
            body.insert(QStringLiteral("printer"), form.text(QStringLiteral("printer")));
            // The form holds texts while the request carries a number: "3" is sent as 3, and an
            // empty or non-numeric text becomes 0, the reverse of what fill does with 0.
            body.insert(QStringLiteral("filial_id"), form.text(QStringLiteral("filial_id")).toInt());
            return body;
        };
        return m;
    }();
    return member;
}
