#pragma once

#include <memory>

class AppPrefStorageService;

// Registers the application-wide services, once, before the first screen. Services that are
// already registered keep their instance.
struct InitialBinding {
    static void dependencies();
    // Registers the one HTTP client with what it reports to: the loading indicator, the session
    // a 401 ends and the session's branches. Done before anything sends a request.
    static void transport();
    // The preferences service is made before the application object (start-up reads from it);
    // registering it runs its onInit, which configures the HTTP client with the stored token.
    static AppPrefStorageService* registerPreferences(std::unique_ptr<AppPrefStorageService> preferences);
    // Starts following the system's report of the connection (the window is up by then).
    static void watchConnection();
};
