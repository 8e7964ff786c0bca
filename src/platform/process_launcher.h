#pragma once

#include <QString>
#include <QStringList>

// Starts another program detached from this one, always with an argument list and never
// through a shell, so no argument is ever read as a command.
bool startDetachedProcess(const QString& program, const QStringList& arguments);
