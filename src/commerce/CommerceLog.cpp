/*
 * Defines the commerce logging category, enabled from info messages upward by default.
 */
#include "CommerceLog.h"

Q_LOGGING_CATEGORY(lcCommerce, "korvel.commerce", QtInfoMsg)
