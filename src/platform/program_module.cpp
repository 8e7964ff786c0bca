#include "platform/program_module.h"

#include <QCoreApplication>
#include <QDir>
#include <QPluginLoader>
#include <QStringList>

namespace ProgramModule {

QObject* load(const QString& name, QString* error)
{
    QStringList folders{QCoreApplication::applicationDirPath()};
#ifdef ZENTROVA_MODULE_DIR
    // Tests and benchmarks run from folders of their own inside the build.
    folders << QStringLiteral(ZENTROVA_MODULE_DIR);
    folders.removeDuplicates();
#endif
    QStringList reasons;
    for (const QString& folder : folders) {
        const QString path = QDir(folder).filePath(name);
        QPluginLoader loader(path);
        if (QObject* root = loader.instance()) {
            return root;
        }
        reasons << path + QStringLiteral(": ") + loader.errorString();
    }
    if (error) {
        *error = reasons.join(QStringLiteral("; "));
    }
    return nullptr;
}

}  // namespace ProgramModule
