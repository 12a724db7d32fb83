#pragma once

#include "Log.h"

#include <QLoggingCategory>

// The platform layer's console lines (Log::line) go out under these categories,
// which a QT_LOGGING_RULES rule can turn off by name.
Q_DECLARE_LOGGING_CATEGORY(lcPlatform)
