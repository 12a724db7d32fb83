/*
 * Resolves the folders the app's modules live in and loads a module as a Qt plugin from the first
 * of them that holds a file of its name.
 */
#include "ModuleFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>

QStringList ModuleFolders::searchPaths()
{
    const QString fromEnv = qEnvironmentVariable("KORVEL_PLUGIN_PATH");
    if (!fromEnv.isEmpty())
        return fromEnv.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    const QString appDir = QCoreApplication::applicationDirPath();
    return {appDir + QStringLiteral("/plugins"), appDir + QStringLiteral("/../plugins"),
            appDir + QStringLiteral("/../lib/korvel/plugins")};
}

QObject *ModuleFolders::load(const QString &name, QString *error)
{
    // error must not be null; it stays empty unless some folder held the module.
    error->clear();
    for (const QString &folder : searchPaths()) {
        if (!QFileInfo(folder).isDir())
            continue;
        const QDir dir(folder);
        if (dir.entryList({name + QStringLiteral(".*")}, QDir::Files).isEmpty())
            continue;
        QPluginLoader loader(dir.filePath(name));
        loader.setLoadHints(QLibrary::PreventUnloadHint);
        if (QObject *root = loader.instance())
            return root;
        *error = loader.errorString();
    }
    return nullptr;
}
