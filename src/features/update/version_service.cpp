/*
 * Takes the version text from the platform layer's programVersion().
 */
#include "features/update/version_service.h"

#include "platform/file_version.h"

QString VersionService::getCurrentVersion() const
{
    return programVersion();
}
