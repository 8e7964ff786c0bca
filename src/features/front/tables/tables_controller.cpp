/*
 * Describes the tables to the shared catalog controller and adds a branch filter on top of it. The
 * filter works on the full list in memory and is applied again when a branch is chosen and when a
 * list arrives. The create and edit routes fill the form first and then ask for the dialog. A
 * stored or updated table leads to a reload of the list, after which saved tells the dialog to
 * close.
 */
#include "features/front/tables/tables_controller.h"

#include "features/catalog/catalog_filials.h"
#include "features/catalog/catalog_names.h"
#include "features/loading/loading_controller.h"

#include <QJsonObject>

namespace {
// The dropdown, the form's text and the sent body all use this key; the branch is lost between
// them if one differs.
const QString filialKey = QStringLiteral("filial_id");
}

// Built on the first call and shared from then on, by the controllers as well as by the dialog's
// form view.
const CatalogMember& TablesController::member()
{
    static const CatalogMember member = [] {
        CatalogMember m;
        m.controller = QStringLiteral("TablesController");
        m.titles = {QStringLiteral("tables"), QStringLiteral("tables create"), QStringLiteral("tables edit")};
        m.routes = {QStringLiteral("/tables"), QString(), QString()};
        // The tables' list has no one-table operation: a table is edited as the list holds it.
        m.operations = CatalogOperations::of<Tables, int, Tables, FormBody, Tables, FormBody, QJsonValue>(
            &RestClient::tableList, nullptr, &RestClient::tableStore, &RestClient::tableUpdate,
            &RestClient::tableDelete);
        m.operations.one = nullptr;
        m.names = fromRecord<Tables>([](const Tables& r) { return LocalizedNames{r.nameUz, r.nameRu, r.nameEn}; });
        m.searchKey = catalog_names::searchKey(m.names);
        m.fields = {CatalogField::names(),
                    CatalogField::dropdown({.key = filialKey,
                                            .captionKey = QStringLiteral("filial"),
                                            .hintKey = QStringLiteral("select filial"),
                                            .required = true,
                                            .editCaption = QStringLiteral("filial"),
                                            .options = catalog_filials::choices}),
                    CatalogField::image(QStringLiteral("image"))};
        // Each input shows its own language's name: a form saved unchanged sends what is stored.
        m.fill = fromRecord<Tables>([](const Tables& r) {
            CatalogForm form = catalog_names::form({r.nameUz, r.nameRu, r.nameEn});
            form.texts.insert(filialKey, QString::number(r.filial.id));
            return form;
        });
        // The form holds the branch as text and the body as a number: "7" is sent as 7. A text
        // that is no number would become 0.
        m.body = [](const CatalogForm& form) {
            QJsonObject body = catalog_names::body(form);
            body.insert(filialKey, form.text(filialKey).toInt());
            return body;
        };
        m.makeController = [](const CatalogMember&) -> std::unique_ptr<CatalogController> {
            return std::make_unique<TablesController>();
        };
        return m;
    }();
    return member;
}

TablesController::TablesController(QObject* parent) : CatalogController(member(), parent) {}

// Asks the server for nothing. The branch is set before the filter runs, and update comes last so
// that the page redraws from the finished list.
void TablesController::selectFilial(std::optional<int> filialId)
{
    loading->showLoading();
    filialId_ = filialId;
    applyFilter();
    loading->hideLoading();
    update();
}

void TablesController::clearFilter()
{
    // The form is emptied first, so the update at the end of selectFilial reports both changes
    // together.
    clearData();
    selectFilial(std::nullopt);
}

void TablesController::applyFilter()
{
    if (!filialId_) {
        setShownList(fullList());
        return;
    }
    // Keeps the order of the full list. With tables of the branches 3, 5 and 3 and branch 3
    // chosen, the first and third remain, and the third now has index 1; a branch without tables
    // gives an empty list.
    QList<CatalogRecord> shown;
    for (const CatalogRecord& record : fullList()) {
        if (record.as<Tables>().filial.id == *filialId_) {
            shown.append(record);
        }
    }
    setShownList(std::move(shown));
}

void TablesController::listLoaded()
{
    applyFilter();
}

void TablesController::routeToCreate()
{
    clearData();
    CatalogForm form;
    if (filialId_) {
        form.texts.insert(filialKey, QString::number(*filialId_));
    }
    // Form and page are set before dialogWanted, because the page builds the dialog in answer to
    // that signal.
    setForm(std::move(form));
    setPage(Page::create);
    update();
    emit dialogWanted(false);
}

void TablesController::routeToEdit(int index)
{
    // The index counts in the filtered list, not the full one; an index outside it is ignored.
    if (index < 0 || index >= shownList().size()) {
        return;
    }
    // A copy, so the record stays usable whatever the calls below do to the list.
    const CatalogRecord record = shownList().at(index);
    selectRecord(record.id());
    setForm(member().fill(record));
    setPage(Page::edit);
    update();
    emit dialogWanted(true);
}

void TablesController::deleteTable(int id)
{
    // The selection tells remove which table to delete, so it has to come first.
    selectRecord(id);
    remove();
}

void TablesController::stored(bool, const QJsonValue&)
{
    reloadThenClose();
}

void TablesController::updated(bool, const QJsonValue&)
{
    reloadThenClose();
}

// The form is cleared before the reload starts, but saved is emitted only when the list has
// arrived and update has run. The dialog therefore closes over tiles that already show the change.
void TablesController::reloadThenClose()
{
    setPage(Page::list);
    clearData();
    // The page's branch is applied again as the list arrives (listLoaded).
    loadList([this] {
        update();
        loading->hideLoading();
        emit saved();
    });
}
