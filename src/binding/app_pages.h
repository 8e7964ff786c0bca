#pragma once

class Router;

// Tells the router how to build each page the program has.
void registerAppPages(Router& router);
