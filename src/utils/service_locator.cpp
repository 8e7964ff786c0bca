/*
 * Keeps one entry per type and tag and runs its life cycle: insert() numbers it, materialize()
 * builds lazy ones, and removals go through removeKey() to dispose(). The numbers let scope
 * removal and clear() work newest first.
 */
#include "utils/service_locator.h"

#include <algorithm>

ServiceLocator& ServiceLocator::instance()
{
    static ServiceLocator locator;
    return locator;
}

ServiceLocator::~ServiceLocator()
{
    clear();
}

ServiceLocator::Entry* ServiceLocator::findEntry(const Key& key)
{
    auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : &it->second;
}

const ServiceLocator::Entry* ServiceLocator::findEntry(const Key& key) const
{
    auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : &it->second;
}

void* ServiceLocator::materialize(Entry& entry)
{
    if (!entry.object && entry.factory) {
        // Moved to a local because adopt() clears entry.factory while the factory is still
        // running.
        auto factory = std::move(entry.factory);
        factory(entry);
        if (entry.lifecycle) {
            entry.lifecycle->onInit();
        }
    }
    return entry.object.get();
}

void ServiceLocator::insert(const Key& key, Entry entry)
{
    entry.order = nextOrder_++;
    auto [it, inserted] = entries_.emplace(key, std::move(entry));
    // A lazy entry has no object yet; its onInit() waits for materialize().
    if (inserted && it->second.object && it->second.lifecycle) {
        it->second.lifecycle->onInit();
    }
}

void ServiceLocator::dispose(Entry& entry)
{
    // A lazy entry that was never built gets no onClose().
    if (entry.object && entry.lifecycle) {
        entry.lifecycle->onClose();
    }
    entry.object.reset();
}

bool ServiceLocator::removeKey(const Key& key, bool force)
{
    auto it = entries_.find(key);
    if (it == entries_.end() || (it->second.permanent && !force)) {
        return false;
    }
    // Taken out of the map before disposal: onClose may look services up or register new ones.
    Entry entry = std::move(it->second);
    entries_.erase(it);
    dispose(entry);
    return true;
}

void ServiceLocator::removeScope(Scope scope)
{
    // Entries registered without a scope hold nullptr, so a null scope would match them all.
    if (!scope) {
        return;
    }
    // Keys are collected first because removeKey() erases from the map being walked.
    std::vector<std::pair<quint64, Key>> doomed;
    for (const auto& [key, entry] : entries_) {
        if (entry.scope == scope && !entry.permanent) {
            doomed.emplace_back(entry.order, key);
        }
    }
    std::sort(doomed.begin(), doomed.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [order, key] : doomed) {
        removeKey(key, false);
    }
}

void ServiceLocator::clear()
{
    while (!entries_.empty()) {
        // Searched anew each round, as onClose() may have changed the map.
        auto newest = std::max_element(entries_.begin(), entries_.end(), [](const auto& a, const auto& b) {
            return a.second.order < b.second.order;
        });
        removeKey(newest->first, true);
    }
}
