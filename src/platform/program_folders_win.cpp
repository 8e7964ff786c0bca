/*
 * Converts the win32 layer's program folders to Qt strings, keeping their order.
 */
#include "platform/program_folders.h"

#include "platform/win32/win_folders.h"

QStringList programFilesFolders()
{
    QStringList folders;
    for (const std::wstring& folder : win32::programFilesFolders()) {
        folders.append(QString::fromStdWString(folder));
    }
    return folders;
}
