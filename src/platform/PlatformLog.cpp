/*
 * Defines the platform log category, showing info messages and above by default.
 */
#include "PlatformLog.h"

Q_LOGGING_CATEGORY(lcPlatform, "korvel.platform", QtInfoMsg)
