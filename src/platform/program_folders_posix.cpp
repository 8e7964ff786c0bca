#include "platform/program_folders.h"

// The vendors' programs looked for are Windows programs: there is nowhere to look for them here.
QStringList programFilesFolders()
{
    return {};
}
