#pragma once

#include <QLibrary>
#include <QString>

// A C library loaded by its file name the first time a feature needs it, instead of with the
// program: what only some sessions use should not cost every start. Its functions are taken by
// the names and types its header gives: take(pointer, "name") with decltype(&::name) pointers.
class LoadedLibrary {
public:
    explicit LoadedLibrary(const QString& fileName) : file_(fileName) {}

    // False if the library or the function is missing (errorString() says which).
    template <class Function> bool take(Function& function, const char* name)
    {
        function = reinterpret_cast<Function>(file_.resolve(name));
        return function != nullptr;
    }

    QString errorString() const { return file_.errorString(); }

private:
    QLibrary file_;
};
