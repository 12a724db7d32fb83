#pragma once

#include <QString>

// The web engine ends the whole process when it starts as root with its
// sandbox on, so such a start must never reach it. The sandbox is off when
// QTWEBENGINE_DISABLE_SANDBOX is set or the engine's switches hold
// --no-sandbox (QTWEBENGINE_CHROMIUM_FLAGS when set, else the program's
// arguments after --webEngineArgs), read as the engine reads them.
class WebEngineSandbox
{
public:
    // Why the engine must not start here, or an empty text when it may.
    static QString refusal();
};
