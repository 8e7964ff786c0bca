#pragma once

#include <QDebug>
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

// The functions a feature calls in one library, taken once for the whole run on the first call.
// Functions is a struct of the pointers with bool take(LoadedLibrary&), which takes each of them.
// Null, with the loader's reason logged under what, if the library or any function is missing.
template <class Functions>
const Functions* loadedFunctions(const QString& fileName, const char* what)
{
    struct Loaded {
        Loaded(const QString& name, const char* what) : file(name), complete(functions.take(file))
        {
            if (!complete) {
                qWarning().noquote() << what << "did not load:" << file.errorString();
            }
        }
        LoadedLibrary file;
        Functions functions;
        bool complete;
    };
    static const Loaded loaded(fileName, what);
    return loaded.complete ? &loaded.functions : nullptr;
}
