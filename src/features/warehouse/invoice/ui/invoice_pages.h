#pragma once

class Router;

// The invoice lists and views under their route names.
void registerInvoicePages(Router& router);
