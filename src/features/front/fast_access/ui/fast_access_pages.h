/*
 * Declares the call that adds both fast-access pages to a router.
 */
#pragma once

class Router;

void registerFastAccessPages(Router& router);
