#pragma once

#include "platform/Log.h"

#include <QLoggingCategory>

// The app layer's console lines (Log::line) go out under these categories,
// which a QT_LOGGING_RULES rule can turn off by name.
Q_DECLARE_LOGGING_CATEGORY(lcApp)
// A line per attributed label that goes away: a screen with a list writes dozens.
Q_DECLARE_LOGGING_CATEGORY(lcAppLabels)
