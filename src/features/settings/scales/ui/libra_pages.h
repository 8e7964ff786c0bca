/*
 * Lets callers register the scale settings page without including its widget.
 */
#pragma once

class Router;

// "/libra_settings".
void registerLibraPages(Router& router);
