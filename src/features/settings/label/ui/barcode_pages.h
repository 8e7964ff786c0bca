/*
 * Lets callers register the barcode settings page without including its widget.
 */
#pragma once

class Router;

// "/barcode_settings".
void registerBarcodePages(Router& router);
