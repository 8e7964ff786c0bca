#include "screen/router.h"

#include "screen/leave_guard.h"
#include "components/custom_block/fade_veil.h"

#include "utils/service_locator.h"

#include <QDebug>
#include <QLabel>
#include <QStackedWidget>

namespace {

// Runs before any page of the table is built: it only tells the console which page opens.
struct MyMiddelware {
    static void onPageCalled(const QString& route) { qInfo().noquote() << "route:" << route; }
};

}  // namespace

Router::Router(QStackedWidget* host, QObject* parent) : QObject(parent), host_(host)
{
    fallback_ = [](const RouteMatch& match, const QVariantMap&) {
        auto* page = new QLabel(match.route);
        page->setAlignment(Qt::AlignCenter);
        return page;
    };
}

Router::~Router()
{
    // The pages' controllers go before the pages themselves.
    while (!stack_.isEmpty()) {
        Entry entry = stack_.takeLast();
        dispose(entry);
    }
}

void Router::registerPage(const QString& route, PageBuilder builder)
{
    builders_.insert(route, std::move(builder));
}

void Router::setFallbackBuilder(PageBuilder builder)
{
    fallback_ = std::move(builder);
}

void Router::setRoot(QWidget* page)
{
    while (!stack_.isEmpty()) {
        Entry entry = stack_.takeLast();
        dispose(entry);
    }
    Entry root;
    root.page = page;
    root.root = true;
    stack_.append(root);
    present(page);
}

bool Router::rootInStack() const
{
    return !stack_.isEmpty() && stack_.first().root;
}

Router::Entry Router::build(const QString& name, const QVariantMap& arguments)
{
    const RouteMatch match = matchRoute(name);
    MyMiddelware::onPageCalled(match.route);
    Entry entry;
    entry.route = match.route;
    entry.parameters = match.parameters;
    // While a page is built it is the current route: its frame marks it in the drawer.
    building_ = &entry;
    const auto builder = builders_.constFind(match.route);
    entry.page = builder != builders_.constEnd() ? (*builder)(match, arguments) : fallback_(match, arguments);
    building_ = nullptr;
    return entry;
}

void Router::present(QWidget* page)
{
    if (!page) {
        return;
    }
    if (host_->indexOf(page) < 0) {
        host_->addWidget(page);
    }
    host_->setCurrentWidget(page);
    if (transitionMs_ > 0) {
        // Over the window's own background.
        FadeVeil::fadeIn(page, host_->window(), transitionMs_);
    }
    emit routeChanged(currentRoute());
}

void Router::dispose(Entry& entry)
{
    // A page may hold other pages (the start screen holds the screen it currently shows): the
    // controllers any of them registered go with it.
    if (entry.page) {
        const auto children = entry.page->findChildren<QWidget*>();
        for (QWidget* child : children) {
            services().removeScope(child);
        }
    }
    services().removeScope(entry.page.data());
    if (entry.page) {
        host_->removeWidget(entry.page);
        entry.page->hide();
        entry.page->deleteLater();
    }
}

void Router::to(const QString& name, const QVariantMap& arguments, QObject* context, ResultCallback onResult)
{
    Entry entry = build(name, arguments);
    entry.context = context;
    entry.hasContext = context != nullptr;
    entry.onResult = std::move(onResult);
    stack_.append(entry);
    present(entry.page);
}

void Router::off(const QString& name, const QVariantMap& arguments)
{
    // The leaving page's controllers go before the new page is built, so that the new page
    // registers fresh ones instead of inheriting instances that are about to be removed.
    Entry leaving;
    if (!stack_.isEmpty()) {
        leaving = stack_.takeLast();
        dispose(leaving);
    }
    Entry entry = build(name, arguments);
    // A replaced page never answers: its opener's continuation passes to the successor.
    entry.context = leaving.context;
    entry.hasContext = leaving.hasContext;
    entry.onResult = std::move(leaving.onResult);
    stack_.append(entry);
    present(entry.page);
}

void Router::offAll(const QString& name, const QVariantMap& arguments)
{
    // Every page goes, newest first, with its controllers, before the new page is built: a
    // controller shared with a page being removed must not survive into the new stack half-dead.
    while (!stack_.isEmpty()) {
        Entry leaving = stack_.takeLast();
        dispose(leaving);
    }
    Entry entry = build(name, arguments);
    stack_.append(entry);
    present(entry.page);
}

void Router::back(const QVariant& result)
{
    if (stack_.size() < 2) {
        return;
    }
    if (auto* guard = dynamic_cast<LeaveGuard*>(stack_.last().page.data()); guard && !guard->mayLeave()) {
        return;
    }
    Entry leaving = stack_.takeLast();
    present(stack_.last().page);
    dispose(leaving);
    // A continuation bound to a context that is gone is dropped.
    if (leaving.onResult && (!leaving.hasContext || leaving.context)) {
        leaving.onResult(result);
    }
}

bool Router::canGoBack() const
{
    return stack_.size() > 1;
}

QString Router::currentRoute() const
{
    if (building_) {
        return building_->route;
    }
    return stack_.isEmpty() ? QString() : stack_.last().route;
}

QVariantMap Router::currentParameters() const
{
    if (building_) {
        return building_->parameters;
    }
    return stack_.isEmpty() ? QVariantMap() : stack_.last().parameters;
}

QWidget* Router::currentPage() const
{
    return stack_.isEmpty() ? nullptr : stack_.last().page.data();
}
