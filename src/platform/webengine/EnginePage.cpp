#include "EnginePage.h"

#include <QCoreApplication>

EnginePage::EnginePage(QWebEngineProfile *profile, QObject *parent, AcceptNavigation accept)
    : QWebEnginePage(profile, parent), m_accept(std::move(accept))
{}

bool EnginePage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    return !m_accept || m_accept(url, type, isMainFrame);
}

// The engine's own dialogs are desktop windows, modal over the phone and run
// until answered: a page asking in a loop would hold the person there, back
// included. Our alert cannot stand in for them either, as the page waits for
// its answer and our alert never blocks; and a page that is not ours must not
// speak in the app's own voice. So a page's alert shows nothing, its confirm
// is declined and its prompt cancelled, all at once.
void EnginePage::javaScriptAlert(const QUrl &, const QString &) {}

bool EnginePage::javaScriptConfirm(const QUrl &, const QString &msg)
{
    // The engine asks "leave this page?" through here when a page's
    // beforeunload objects; leaving always goes ahead. The engine's question
    // is this very text (translated as the engine translates it), which a
    // page's own confirm() can only copy to be answered yes in its own page.
    const QString leaving = QCoreApplication::translate(
        "QWebEnginePage",
        "Are you sure you want to leave this page? Changes that you made may not be saved.");
    return msg == leaving;
}

bool EnginePage::javaScriptPrompt(const QUrl &, const QString &, const QString &, QString *)
{
    return false;
}
