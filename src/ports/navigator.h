#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <functional>

// How controllers move between pages without knowing about widgets. The ui's router implements
// it and registers itself in the service registry.
//
// A page opened with to() can hand a value back when it is left with back(result); the
// continuation runs bound to its context object and is dropped when that object is gone.
class Navigator {
public:
    using ResultCallback = std::function<void(const QVariant& result)>;

    virtual ~Navigator() = default;

    // Pushes the page of the name on top of the current one.
    virtual void to(const QString& name, const QVariantMap& arguments = {}, QObject* context = nullptr,
                    ResultCallback onResult = {}) = 0;
    // Replaces the current page.
    virtual void off(const QString& name, const QVariantMap& arguments = {}) = 0;
    // Replaces every page of the stack.
    virtual void offAll(const QString& name, const QVariantMap& arguments = {}) = 0;
    // Leaves the current page, handing the result to whoever opened it.
    virtual void back(const QVariant& result = {}) = 0;

    virtual bool canGoBack() const = 0;
    virtual QString currentRoute() const = 0;
    virtual QVariantMap currentParameters() const = 0;
};
