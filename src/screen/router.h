#pragma once

#include "ports/navigator.h"
#include "utils/route_table.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>

class QStackedWidget;
class QWidget;

// The navigation stack of the window's pages.
//
// Pages are built by name from the route table; a page registers its controllers in the service
// registry with itself as the scope, and the router removes that scope when the page leaves the
// stack. Pages under the top one stay alive (hidden), so going back finds them as they were.
class Router : public QObject, public Navigator {
    Q_OBJECT
public:
    using PageBuilder = std::function<QWidget*(const RouteMatch& match, const QVariantMap& arguments)>;

    explicit Router(QStackedWidget* host, QObject* parent = nullptr);
    ~Router() override;

    void registerPage(const QString& route, PageBuilder builder);
    // Builds the pages of routes that have no builder of their own.
    void setFallbackBuilder(PageBuilder builder);

    // Puts a page that is not in the route table at the bottom of an empty stack (the start
    // screen, which follows the session until a page replaces every page).
    void setRoot(QWidget* page);
    bool rootInStack() const;

    // The time a page change animates over; 0 switches at once.
    void setTransitionMilliseconds(int milliseconds) { transitionMs_ = milliseconds; }

    void to(const QString& name, const QVariantMap& arguments = {}, QObject* context = nullptr,
            ResultCallback onResult = {}) override;
    void off(const QString& name, const QVariantMap& arguments = {}) override;
    void offAll(const QString& name, const QVariantMap& arguments = {}) override;
    void back(const QVariant& result = {}) override;
    bool canGoBack() const override;
    QString currentRoute() const override;
    QVariantMap currentParameters() const override;

    QWidget* currentPage() const;
    int depth() const { return static_cast<int>(stack_.size()); }

signals:
    void routeChanged(const QString& route);

private:
    struct Entry {
        QString route;
        QVariantMap parameters;
        QPointer<QWidget> page;
        QPointer<QObject> context;
        bool hasContext = false;
        ResultCallback onResult;
        bool root = false;
    };

    Entry build(const QString& name, const QVariantMap& arguments);
    void present(QWidget* page);
    void dispose(Entry& entry);

    QStackedWidget* host_;
    QHash<QString, PageBuilder> builders_;
    PageBuilder fallback_;
    QList<Entry> stack_;
    const Entry* building_ = nullptr;
    int transitionMs_ = 500;
};
