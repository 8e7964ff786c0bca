#pragma once

#include "features/catalog/goods_controller.h"
#include "repository/models/catalog/product.h"
#include "repository/models/catalog/product_structure.h"
#include "repository/http/response_data.h"

#include <QList>

#include <functional>
#include <optional>

// The stuffs' controller: the goods controller of the stuffs member, plus the recipe (structure)
// being edited. On the create page the recipe is gathered before the stuff exists and sent right
// after it was stored; on the edit page it is the loaded stuff's, sent only by the structure
// dialog's save.
class StuffsController : public GoodsController {
    Q_OBJECT
public:
    explicit StuffsController(const CatalogMember& member, QObject* parent = nullptr);

    // The registered one, or none.
    static StuffsController* find();

    void clearData() override;


    void searchstuffs(const QString& text) { searchProducts(text); }

    // The stuff whose recipe the structure dialog sends: the loaded one on the edit page, the new
    // one once it has been stored; none while a new stuff is being typed.
    std::optional<int> stuffId() const { return stuffId_; }
    const QList<ProductStructure>& structure() const { return structure_; }

    const QString& amountText() const { return amountText_; }
    void setAmountText(const QString& text) { amountText_ = text; }

    // Asks the pages to open the structure dialog.
    void routeStructure() { emit structureWanted(); }
    // Gives the component the amount typed: every row of the same component (same id and type)
    // takes it, or a new row at the end does. False, with nothing changed, when the amount text
    // is not a number.
    bool setStruct(const Product& component);
    // Removes the component's rows once the user confirmed it.
    void removeStruct(const Product& component);
    // Sends the recipe of the stuff; `done` runs once the server took it. A refusal with a
    // message leaves everything as it was; a failure without one keeps the rows and says so.
    void saveStruct(std::function<void()> done);

signals:
    void structureWanted();

protected:
    void loaded(const CatalogRecord& record) override;
    void stored(bool accepted, const QJsonValue& data) override;

private:
    void sendStructure(std::function<void(const ResponseData<Product>&)> sent, std::function<void()> unhandled);

    QList<ProductStructure> structure_;
    std::optional<int> stuffId_;
    QString amountText_;
};
