/*
 * Keeps a short newest-first list by moving each opened route to the front.
 */
#include "features/quick_open/recent_pages.h"

void RecentPages::opened(const QString& route)
{
    if (route.isEmpty()) {
        return;
    }
    routes_.removeAll(route);
    routes_.prepend(route);
    if (routes_.size() > kKept) {
        routes_.resize(kKept);
    }
}
