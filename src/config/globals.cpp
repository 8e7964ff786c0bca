/*
 * Holds the single Globals object, built on the first call.
 */
#include "config/globals.h"

Globals& globals()
{
    static Globals instance;
    return instance;
}
