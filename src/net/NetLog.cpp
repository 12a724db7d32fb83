/*
 * Defines the net layer's two logging categories, each showing info messages and above unless a
 * rule changes that.
 */
#include "NetLog.h"

Q_LOGGING_CATEGORY(lcNet, "korvel.net", QtInfoMsg)
Q_LOGGING_CATEGORY(lcNetRequests, "korvel.net.requests", QtInfoMsg)
