/*
 * Home-screen log category; messages below info level are off by default.
 */
#include "HomeLog.h"

Q_LOGGING_CATEGORY(lcHome, "korvel.home", QtInfoMsg)
