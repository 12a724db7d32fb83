#pragma once

#include <QString>
#include <QStringList>

class QObject;

// Where the app's own modules (the web engine, capture and playback) are
// found, and loading one of them.
//
// The folders, first match wins: those in KORVEL_PLUGIN_PATH (colon-separated)
// when it is set, else "plugins" beside the program, "../plugins" (the build
// tree's tests, tools and benchmarks) and "../lib/korvel/plugins" (an
// installed tree).
namespace ModuleFolders {

QStringList searchPaths();

// The root object of the module `name` (file name without suffix) from the
// first folder holding it, loaded once and never unloaded: a module's
// objects keep threads and callbacks of their own. Null when no folder has
// it or it does not load; *error then holds the loader's reason (empty when
// no folder had the module at all).
QObject *load(const QString &name, QString *error);

} // namespace ModuleFolders
