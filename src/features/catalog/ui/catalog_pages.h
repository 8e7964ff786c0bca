#pragma once

class Router;

// Tells the router how to build the list, create and edit pages of every catalog member.
void registerCatalogPages(Router& router);
