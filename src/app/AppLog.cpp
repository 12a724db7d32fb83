/*
 * Defines the two categories, each showing info messages and above unless a rule turns it off.
 */
#include "AppLog.h"

Q_LOGGING_CATEGORY(lcApp, "korvel.app", QtInfoMsg)
Q_LOGGING_CATEGORY(lcAppLabels, "korvel.app.labels", QtInfoMsg)
