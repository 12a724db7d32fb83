/*
 * Declares the account screens' logging category, which shows info-level messages and above by
 * default.
 */
#include "AccountLog.h"

Q_LOGGING_CATEGORY(lcAccount, "korvel.account", QtInfoMsg)
