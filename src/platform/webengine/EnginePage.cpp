#include "EnginePage.h"

EnginePage::EnginePage(QObject *parent, AcceptNavigation accept)
    : QWebEnginePage(parent), m_accept(std::move(accept))
{}

bool EnginePage::acceptNavigationRequest(const QUrl &url, NavigationType, bool isMainFrame)
{
    return !m_accept || m_accept(url, isMainFrame);
}
