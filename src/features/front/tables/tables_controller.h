#pragma once

#include "features/catalog/catalog_controller.h"

#include <optional>

// The tables of the café's branches, shown as tiles and filtered by branch, created and edited in
// dialogs. The shared catalog controller holds the lists and the form; the branch the page
// filters by is kept apart from the branch in the form, so that a cancelled edit leaves the
// filter and the tiles as they were.
class TablesController : public CatalogController {
    Q_OBJECT
public:
    explicit TablesController(QObject* parent = nullptr);

    // What the tables are described by: names, branch and picture, sent as a multipart form.
    static const CatalogMember& member();

    // The branch the page shows the tables of, or none for every table.
    std::optional<int> filialId() const { return filialId_; }
    // The dropdown's choice: the tables of the branch, or all without one.
    void selectFilial(std::optional<int> filialId);
    // The clear button: the form emptied, the branch forgotten, every table shown.
    void clearFilter();

    // Prepares the form (preset to the page's branch) and asks for the create dialog.
    void routeToCreate();
    // Fills the form from the shown table at the index and asks for the edit dialog.
    void routeToEdit(int index);
    // Deletes the table at once; no question is asked.
    void deleteTable(int id);

signals:
    void dialogWanted(bool editing);
    // A dialog's save went through: the dialog closes.
    void saved();

protected:
    void listLoaded() override;
    void stored(bool accepted, const QJsonValue& data) override;
    void updated(bool accepted, const QJsonValue& data) override;

private:
    void applyFilter();
    void reloadThenClose();

    std::optional<int> filialId_;
};
