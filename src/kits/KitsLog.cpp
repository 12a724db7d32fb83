/*
 * Defines the kits' logging category, showing info messages and above.
 */
#include "KitsLog.h"

Q_LOGGING_CATEGORY(lcKits, "korvel.kits", QtInfoMsg)
