#pragma once

class BareCatalogForm;
class QString;
class Router;

// The products' list, create and edit pages. The create page takes the options "barcode" (a
// code to fill in and look up online) and "isLayout" (false: the form alone, for a dialog).
void registerProductPages(Router& router);

// The product create form without the page frame: saving empties it and leaves it (closes the
// dialog holding it). With a code, the code is filled in and looked up online.
BareCatalogForm* bareProductForm(const QString& barcode);
