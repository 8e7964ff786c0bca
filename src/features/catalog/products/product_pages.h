#pragma once

class Router;

// The products' list, create and edit pages. The create page takes the options "barcode" (a
// code to fill in and look up online) and "isLayout" (false: the form alone, for a dialog).
void registerProductPages(Router& router);
