/*
 * Defines the location log category, with info and more severe messages shown.
 */
#include "LocationLog.h"

Q_LOGGING_CATEGORY(lcLocation, "korvel.location", QtInfoMsg)
