/*
 * Starts a detached program and logs a failure; true means it started, not that it succeeded.
 */
#include "platform/process_launcher.h"

#include <QDebug>
#include <QProcess>

bool startDetachedProcess(const QString& program, const QStringList& arguments)
{
    const bool started = QProcess::startDetached(program, arguments);
    if (!started) {
        qWarning().noquote() << "could not start" << program;
    }
    return started;
}
