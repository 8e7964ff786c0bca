#pragma once

class Router;

// The stuffs' list, create and edit pages; the forms open the recipe's dialog.
void registerStuffPages(Router& router);
