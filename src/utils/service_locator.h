#pragma once

#include "utils/lifecycle.h"

#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

// The registry of app-wide services and page controllers.
//
// Rules the rest of the program relies on:
// - registering a type (and tag) that is already registered keeps the registered instance and
//   drops the new one, so there is exactly one LoadingController whoever registers it first;
// - lazy registrations build their instance on the first find;
// - permanent entries survive remove() and scope removal; only a forced remove takes them;
// - every entry remembers the scope (a page) that registered it, and removeScope() takes away
//   just the entries that scope created, so a controller shared by a list page and the edit page
//   opened on top of it lives as long as the list page.
class ServiceLocator {
public:
    using Scope = const void*;

    static ServiceLocator& instance();

    ServiceLocator() = default;
    ServiceLocator(const ServiceLocator&) = delete;
    ServiceLocator& operator=(const ServiceLocator&) = delete;
    ~ServiceLocator();

    template <class T>
    T* put(std::unique_ptr<T> object, bool permanent = false, Scope scope = nullptr,
           const QString& tag = {})
    {
        const Key key{typeid(T), tag};
        if (auto* existing = findEntry(key)) {
            return static_cast<T*>(materialize(*existing));
        }
        Entry entry;
        entry.permanent = permanent;
        entry.scope = scope;
        adopt(entry, std::move(object));
        T* raw = static_cast<T*>(entry.object.get());
        insert(key, std::move(entry));
        return raw;
    }

    template <class T>
    void lazyPut(std::function<std::unique_ptr<T>()> factory, bool permanent = false,
                 Scope scope = nullptr, const QString& tag = {})
    {
        const Key key{typeid(T), tag};
        if (findEntry(key)) {
            return;
        }
        Entry entry;
        entry.permanent = permanent;
        entry.scope = scope;
        entry.factory = [factory = std::move(factory)](Entry& target) {
            adopt(target, factory());
        };
        insert(key, std::move(entry));
    }

    // The registered instance, built now for a lazy registration; nullptr when not registered.
    template <class T>
    T* find(const QString& tag = {})
    {
        auto* entry = findEntry(Key{typeid(T), tag});
        return entry ? static_cast<T*>(materialize(*entry)) : nullptr;
    }

    template <class T>
    bool isRegistered(const QString& tag = {}) const
    {
        return findEntry(Key{typeid(T), tag}) != nullptr;
    }

    // Removes the entry unless it is permanent (or force is set). Gives whether it was removed.
    template <class T>
    bool remove(bool force = false, const QString& tag = {})
    {
        return removeKey(Key{typeid(T), tag}, force);
    }

    // Removes every non-permanent entry that the scope registered, newest first.
    void removeScope(Scope scope);

    // Removes everything, permanent entries included (end of program, tests).
    void clear();

private:
    struct Key {
        std::type_index type;
        QString tag;
        bool operator<(const Key& other) const
        {
            if (type != other.type) {
                return type < other.type;
            }
            return tag < other.tag;
        }
    };

    struct Entry {
        std::shared_ptr<void> object;
        Lifecycle* lifecycle = nullptr;
        std::function<void(Entry&)> factory;
        bool permanent = false;
        Scope scope = nullptr;
        quint64 order = 0;
    };

    template <class T>
    static void adopt(Entry& entry, std::unique_ptr<T> object)
    {
        if constexpr (std::is_base_of_v<Lifecycle, T>) {
            entry.lifecycle = object.get();
        }
        entry.object = std::shared_ptr<T>(std::move(object));
        entry.factory = nullptr;
    }

    Entry* findEntry(const Key& key);
    const Entry* findEntry(const Key& key) const;
    void* materialize(Entry& entry);
    void insert(const Key& key, Entry entry);
    bool removeKey(const Key& key, bool force);
    static void dispose(Entry& entry);

    std::map<Key, Entry> entries_;
    quint64 nextOrder_ = 0;
};

// Shorthand used across the program.
inline ServiceLocator& services()
{
    return ServiceLocator::instance();
}
