#pragma once

class Router;

// The users' list, create and edit pages; the list opens the change-password dialog.
void registerUserPages(Router& router);
