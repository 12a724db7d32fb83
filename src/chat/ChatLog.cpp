/*
 * Defines the chat's two logging categories, each showing info messages and above.
 */
#include "ChatLog.h"

Q_LOGGING_CATEGORY(lcChat, "korvel.chat", QtInfoMsg)
Q_LOGGING_CATEGORY(lcChatDownloads, "korvel.chat.downloads", QtInfoMsg)
