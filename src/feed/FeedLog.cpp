/*
 * Defines the feed's logging category "korvel.feed", which lets info messages and above through by
 * default.
 */
#include "FeedLog.h"

Q_LOGGING_CATEGORY(lcFeed, "korvel.feed", QtInfoMsg)
