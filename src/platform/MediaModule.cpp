/*
 * Loads the capture and playback module once per process and keeps the outcome in one
 * function-local state, so every later engine() call answers from it without searching the folders
 * again. resetForTests wipes that state, so the next call searches anew.
 */
#include "MediaModule.h"

#include "MediaEngine.h"
#include "ModuleFolders.h"
#include "PlatformLog.h"

namespace {

struct ModuleState
{
    bool attempted = false;
    MediaEngine *engine = nullptr;
};

ModuleState &state()
{
    static ModuleState s;
    return s;
}

} // namespace

MediaEngine *MediaModule::engine()
{
    ModuleState &s = state();
    if (s.attempted)
        return s.engine;
    // Marked before loading, so a failed load is not retried and is logged only once.
    s.attempted = true;
    const QString name = QStringLiteral("korvel_media");
    QString error;
    QObject *root = ModuleFolders::load(name, &error);
    s.engine = qobject_cast<MediaEngine *>(root);
    // A module that loads but is not a MediaEngine counts as missing, with its own reason.
    if (root && !s.engine)
        error = QStringLiteral("%1 is not the capture and playback module").arg(name);
    if (!s.engine)
        Log::line(
            lcPlatform(),
            error.isEmpty()
                ? QStringLiteral("media: no capture and playback module in %1; no camera, microphone, "
                                 "sound or video")
                      .arg(ModuleFolders::searchPaths().join(QStringLiteral(", ")))
                : QStringLiteral("media: the capture and playback module does not load (%1); no camera, "
                                 "microphone, sound or video")
                      .arg(error));
    return s.engine;
}

bool MediaModule::attempted()
{
    return state().attempted;
}

void MediaModule::resetForTests()
{
    state() = ModuleState();
}
