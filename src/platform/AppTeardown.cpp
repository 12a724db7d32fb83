/*
 * Deletes queued objects from a Qt post routine, registered once with the first queued object, so
 * they go while the application object still exists.
 */
#include "AppTeardown.h"

#include <QCoreApplication>
#include <QList>
#include <QPointer>

namespace {
QList<QPointer<QObject>> &pending()
{
    static QList<QPointer<QObject>> list;
    return list;
}

void deletePending()
{
    // Copied and cleared first, so a deletion that queues more objects leaves the list being
    // walked unchanged; an object already deleted reads as null, and deleting null does nothing.
    const auto objects = pending();
    pending().clear();
    for (const QPointer<QObject> &o : objects)
        delete o.data();
}
} // namespace

void AppTeardown::deleteBeforeApplication(QObject *object)
{
    if (!object)
        return;
    static bool registered = false;
    if (!registered) {
        // Post routines run at the start of the application's destructor.
        qAddPostRoutine(deletePending);
        registered = true;
    }
    pending().append(object);
}
