/*
 * Declares the function that adds both income routes to a router.
 */
#pragma once

class Router;

void registerIncomePages(Router& router);
