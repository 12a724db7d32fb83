#pragma once

#include "platform/DiskProblem.h"

#include <QString>

// What a member changes is kept in the preferences, and on a failing disk it
// may not be. Where a change matters to the member (the session, a switch),
// the screen checks it was kept and otherwise says so: what went wrong, in the
// member's words (diskProblemWords: no space, a folder that cannot be
// written, ...), then what it means for that change. Writes of the app's own
// (the position, the tab) stay silent: they are written again as soon as the
// disk takes them.
class PreferenceSaving
{
public:
    PreferenceSaving() = delete;

    // Retries what is not on disk yet; true once everything the store holds is.
    static bool kept();
    // "存储空间不足，" and the consequence, by what the last write of the
    // preferences ran into, or by `why` for a write of another store.
    static QString notKept(const QString &consequence);
    static QString notKept(DiskProblem why, const QString &consequence);
    // notKept in the alert of the app's warnings ("温馨提示", one "OK").
    static void warn(const QString &consequence);
    static void warn(DiskProblem why, const QString &consequence);

    // The consequences the app names.
    static QString settingNotKept();
    static QString loginNotKept();
    static QString logOutNotKept();
    static QString launchNotKept();
    static QString credentialsNotKept();
};
