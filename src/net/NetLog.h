#pragma once

#include "platform/Log.h"

#include <QLoggingCategory>

// The net layer's console lines (Log::line) go out under these categories,
// which a QT_LOGGING_RULES rule can turn off by name.
Q_DECLARE_LOGGING_CATEGORY(lcNet)
// What each request sends (its address, twice, its fields' names, an upload's
// file and headers): a category of its own, so a busy session reads without it.
Q_DECLARE_LOGGING_CATEGORY(lcNetRequests)
