/*
 * Declares the call that adds the storage pages to a router.
 */
#pragma once

class Router;

void registerStoragePages(Router& router);
