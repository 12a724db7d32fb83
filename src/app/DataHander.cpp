/*
 * One process-wide object on the main thread keeps at most one shared progress indicator, made on
 * the first show and dropped on hide. showDlg, hideDlg and the one-argument showHUDToView post
 * their work to the main queue. The text variant and hiddenHUDToView act at once on their own
 * indicators.
 */
#include "DataHander.h"

#include "platform/MainQueue.h"
#include "platform/ProgressHud.h"
#include "platform/Window.h"

#include <QCoreApplication>
#include <QThread>

DataHander *DataHander::sharedDataHander()
{
    // A function-local static is made once even when two threads ask first.
    static DataHander *instance = [] {
        auto *d = new DataHander;
        // Moved to the application's main thread, so its queued work runs there whichever thread
        // asked first.
        d->moveToThread(QCoreApplication::instance()->thread());
        return d;
    }();
    return instance;
}

void DataHander::showGlobal(QWidget *target)
{
    // An existing indicator is reused even when a different target is passed; the target matters
    // only for the first show.
    if (!m_globalIndicator) {
        if (!target)
            return;
        auto *hud = new ProgressHud(target);
        hud->setObjectName("globalIndicator");
        hud->setMinSize(QSize(100, 100));
        m_globalIndicator = hud;
    }
    m_globalIndicator->setDimBackground(true);
    m_globalIndicator->setLabelText(QStringLiteral("loading..."));
    m_globalIndicator->show(true);
}

void DataHander::showDlg()
{
    MainQueue::async([this] { showGlobal(&Window::shared()); });
}

void DataHander::showHUDToView(QWidget *view)
{
    QPointer<QWidget> target(view);
    const bool hadView = view != nullptr;
    MainQueue::async([this, target, hadView] {
        // If a view was given but has since been destroyed, nothing is shown; a null view means
        // the window.
        if (hadView && !target)
            return;
        showGlobal(hadView ? target.data() : &Window::shared());
    });
}

void DataHander::hideDlg()
{
    MainQueue::async([this] {
        if (!m_globalIndicator)
            return;
        ProgressHud *hud = m_globalIndicator;
        // Cleared before hiding, so a show posted next makes a fresh indicator rather than reusing
        // the one that is leaving.
        m_globalIndicator = nullptr;
        hud->setRemoveFromSuperViewOnHide(true);
        hud->hide(true);
    });
}

void DataHander::showHUDToView(QWidget *view, const QString &text)
{
    QWidget *target = view ? view : &Window::shared();
    auto *hud = new ProgressHud(target);
    hud->setObjectName("viewIndicator");
    hud->setMinSize(QSize(100, 100));
    hud->setDimBackground(true);
    hud->setLabelText(text);
    hud->show(true);
}

void DataHander::hiddenHUDToView(QWidget *view)
{
    ProgressHud::hideAllHUDsForView(view ? view : &Window::shared(), true);
}
