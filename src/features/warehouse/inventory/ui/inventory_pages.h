#pragma once

class Router;

// The count list, the counting page and the completed count's view.
void registerInventoryPages(Router& router);
