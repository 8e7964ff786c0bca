#pragma once

#include "features/base/base_utils.h"
#include "repository/http/http_request.h"
#include "repository/models/action/invoice.h"
#include "repository/models/action/invoice_filial.h"
#include "repository/models/catalog/provider.h"
#include "utils/forms/date_time_range.h"

#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <optional>

// What the provider and the branch invoice lists share: the filter map sent as the list's query
// ("from", "to" and the provider's or branch's id), the loading of the list and its total, and
// its export.
class InvoiceListBase : public BaseUtils {
    Q_OBJECT
public:
    void onInit() override;
    void onReady() override;

    const QVariantMap& filter() const { return filter_; }
    // The sum of the total sums of the invoices shown; 0 before the first load.
    double total() const { return total_; }

    // What becomes of the list once the page is on screen.
    virtual void loadData();
    // Reloads the list with the filter and recomputes the total, under the loading indicator;
    // then runs then.
    void updateList(std::function<void()> then = {});

    // Takes a filter sheet's result: a period picked there replaces the filter's, else the period
    // stays as it was (an empty one would ask for every invoice ever); the party comes from
    // chosenParty. Then reloads.
    void applyFilter(const QVariantMap& result);

    // The filter's days, from the first day's start to the last day's end, in local time.
    DateTimeRange period() const;
    // Where the list exports by default: "<name>_<first day>_<last day>.xlsx" in the documents.
    QString exportPath() const;
    // Writes the invoices shown, in the list's columns, to path (exportPath() when empty), as the
    // reports export: off the event loop, "file is not saved" when that fails; done gets the file
    // written or the empty text.
    void exportExcel(std::function<void(const QString& written)> done = {}, const QString& path = {});

protected:
    InvoiceListBase(QString titleKey, QString partyKey, QString exportName, QObject* parent);

    // The query of the list call: the filter's members that hold a value.
    QueryItems query() const;
    // Loads the list for query() and keeps it; then runs done with the sum of its total sums.
    virtual void fetch(std::function<void(double total)> done) = 0;
    // The party (provider or branch id) the filter holds after the sheet closed with result.
    virtual std::optional<int> chosenParty(const QVariantMap& result) = 0;
    // The heading row and one row per invoice shown; money as moneyCell.
    virtual QList<QVariantList> sheet() const = 0;

private:
    QString titleKey_;
    QString partyKey_;
    QString exportName_;
    QVariantMap filter_;
    double total_ = 0;
};

// The provider invoices: the list, the providers for the filter, and payments.
class InvoiceListController : public InvoiceListBase {
    Q_OBJECT
public:
    explicit InvoiceListController(QObject* parent = nullptr);

    const QList<Invoice>& invoices() const { return invoices_; }
    const QList<Provider>& providers() const { return providers_; }

    // The list, then the providers.
    void loadData() override;
    void loadProvider();
    // Records a payment of sum against the invoice, then reloads the list. The server decides
    // whether the sum is acceptable.
    void paid(const QString& description, int invoiceId, double sum);

protected:
    void fetch(std::function<void(double total)> done) override;
    std::optional<int> chosenParty(const QVariantMap& result) override;
    QList<QVariantList> sheet() const override;

private:
    QList<Invoice> invoices_;
    QList<Provider> providers_;
};

// The transfers to branches.
class InvoiceFilialListController : public InvoiceListBase {
    Q_OBJECT
public:
    explicit InvoiceFilialListController(QObject* parent = nullptr);

    const QList<InvoiceFilial>& invoices() const { return invoices_; }

protected:
    void fetch(std::function<void(double total)> done) override;
    std::optional<int> chosenParty(const QVariantMap& result) override;
    QList<QVariantList> sheet() const override;

private:
    QList<InvoiceFilial> invoices_;
};
