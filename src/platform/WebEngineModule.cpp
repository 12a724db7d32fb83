/*
 * Loads the web engine module at most once and keeps what it found in one static ModuleState
 * shared by every call. engine() first asks WebEngineSandbox whether the engine may start. It then
 * tries each search folder holding a file named korvel_webengine.* until one loads, and hands the
 * engine every URL scheme declared so far. A scheme declared after that goes to the engine at
 * once. resetForTests() forgets the engine and the attempt but keeps the declared schemes.
 */
#include "WebEngineModule.h"

#include "ModuleFolders.h"
#include "PlatformLog.h"
#include "WebEngine.h"
#include "WebEngineSandbox.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>

namespace {

struct ModuleState
{
    bool attempted = false;
    WebEngine *engine = nullptr;
    QList<QByteArray> schemes;
};

ModuleState &state()
{
    static ModuleState s;
    return s;
}

const QString kModuleName = QStringLiteral("korvel_webengine");

WebEngine *loadFrom(const QString &folder, QString *error)
{
    QPluginLoader loader(QDir(folder).filePath(kModuleName));
    // A started engine keeps threads and callbacks of its own: it must never be unmapped.
    loader.setLoadHints(QLibrary::PreventUnloadHint);
    QObject *root = loader.instance();
    if (!root) {
        *error = loader.errorString();
        return nullptr;
    }
    auto *engine = qobject_cast<WebEngine *>(root);
    // A library that loads but is not a WebEngine still returns null, with this reason.
    if (!engine)
        *error = QStringLiteral("%1 is not a web engine module").arg(loader.fileName());
    return engine;
}

} // namespace

QStringList WebEngineModule::searchPaths()
{
    return ModuleFolders::searchPaths();
}

WebEngine *WebEngineModule::engine()
{
    ModuleState &s = state();
    if (s.attempted)
        return s.engine;
    // Set before anything can fail: later calls return the same result, null included, without
    // searching or logging again.
    s.attempted = true;
    const QString refusal = WebEngineSandbox::refusal();
    if (!refusal.isEmpty()) {
        Log::line(lcPlatform(), refusal);
        return nullptr;
    }
    QString error;
    for (const QString &folder : searchPaths()) {
        if (!QFileInfo(folder).isDir())
            continue;
        const QDir dir(folder);
        // A folder with no file of the module's name is skipped without a load attempt. error
        // therefore holds only the reason of the last module that was found and failed to load.
        if (dir.entryList({kModuleName + QStringLiteral(".*")}, QDir::Files).isEmpty())
            continue;
        s.engine = loadFrom(folder, &error);
        if (s.engine)
            break;
    }
    // An empty error means no folder held the module; otherwise the log line gives the last load
    // failure.
    if (!s.engine) {
        Log::line(lcPlatform(),
                  error.isEmpty()
                      ? QStringLiteral("web view: no web engine module in %1; pages show as rich text")
                            .arg(searchPaths().join(QStringLiteral(", ")))
                      : QStringLiteral("web view: the web engine module does not load (%1); pages show as "
                                       "rich text")
                            .arg(error));
        return nullptr;
    }
    // Schemes declared before the load are registered here, before createView can make the first
    // view.
    for (const QByteArray &name : std::as_const(s.schemes))
        s.engine->registerUrlScheme(name);
    return s.engine;
}

bool WebEngineModule::attempted()
{
    return state().attempted;
}

void WebEngineModule::declareUrlScheme(const QByteArray &name)
{
    ModuleState &s = state();
    // Empty names and repeats are ignored, so each scheme reaches the engine once.
    if (name.isEmpty() || s.schemes.contains(name))
        return;
    s.schemes.append(name);
    // Once an engine is loaded, it gets the name at once.
    if (s.engine)
        s.engine->registerUrlScheme(name);
}

QList<QByteArray> WebEngineModule::declaredUrlSchemes()
{
    return state().schemes;
}

void WebEngineModule::endSession()
{
    if (WebEngine *engine = state().engine)
        engine->endSession();
}

void WebEngineModule::resetForTests()
{
    state().attempted = false;
    // The declared schemes stay, so the next load registers them again.
    state().engine = nullptr;
}
