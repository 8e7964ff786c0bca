/*
 * Declares the function that adds the settings page to a router.
 */
#pragma once

class Router;

// "/settings".
void registerSettingsPages(Router& router);
