/*
 * Fails every request under a registered scheme as denied, serving nothing.
 */
#include "RefusingSchemeHandler.h"

#include <QWebEngineUrlRequestJob>

void RefusingSchemeHandler::requestStarted(QWebEngineUrlRequestJob *job)
{
    job->fail(QWebEngineUrlRequestJob::RequestDenied);
}
