/*
 * Declares the function that adds the branch transfer route to a router.
 */
#pragma once

class Router;

void registerFilialIncomePages(Router& router);
