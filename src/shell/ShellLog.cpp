/*
 * Defines the shell's logging category, with info messages and above enabled by default.
 */
#include "ShellLog.h"

Q_LOGGING_CATEGORY(lcShell, "korvel.shell", QtInfoMsg)
