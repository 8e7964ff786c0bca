#pragma once

#include <QObject>
#include <QString>

// Parts of the program that only some screens need, built as plugins of their own beside the
// executable and loaded the first time they are asked for, so that every start does not pay for
// loading the libraries they link.
namespace ProgramModule {

// The module's root object: its file name without the platform's prefix or suffix, looked for
// beside the executable, then in the build's output folder. Loaded once, never unloaded. Null
// when it cannot load, with the loader's reasons in error.
QObject* load(const QString& name, QString* error = nullptr);

template <class Interface>
Interface* load(const QString& name, QString* error = nullptr)
{
    QObject* root = load(name, error);
    auto* found = qobject_cast<Interface*>(root);
    if (root && !found && error) {
        *error = name + QStringLiteral(" is not the module expected");
    }
    return found;
}

}  // namespace ProgramModule
