/*
 * Declares the functions that fill a Router with the routes of each group of operations. Both
 * parameter types are passed by reference, so forward declarations are enough and including this
 * header does not pull in theirs.
 */
#pragma once

namespace demo {

class Router;
struct ServiceContext;

// The operations of each service, grouped by what they work on.
void registerAuthRoutes(Router &router, ServiceContext &services);
void registerCatalogRoutes(Router &router, ServiceContext &services);
void registerInvoiceRoutes(Router &router, ServiceContext &services);
void registerStorageRoutes(Router &router, ServiceContext &services);
void registerInventoryRoutes(Router &router, ServiceContext &services);
void registerFrontRoutes(Router &router, ServiceContext &services);
void registerReportRoutes(Router &router, ServiceContext &services);
void registerCrmRoutes(Router &router, ServiceContext &services);
void registerQueueRoutes(Router &router, ServiceContext &services);

} // namespace demo
