/*
 * Fails each request for the scheme it is installed on with RequestDenied, so nothing of that
 * scheme ever loads.
 */
#include "RefusingSchemeHandler.h"

#include <QWebEngineUrlRequestJob>

RefusingSchemeHandler::RefusingSchemeHandler(QObject *parent) : QWebEngineUrlSchemeHandler(parent) {}

void RefusingSchemeHandler::requestStarted(QWebEngineUrlRequestJob *job)
{
    job->fail(QWebEngineUrlRequestJob::RequestDenied);
}
