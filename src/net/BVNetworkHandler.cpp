/*
 * Keeps the single registry of live request items and the shared QNetworkAccessManager. Items add
 * themselves on creation and queue for one of kMaxInFlight slots. removeItem is the single exit:
 * it cancels, unqueues, schedules deletion and lets the next waiting item start. A counter of
 * showHUD items posts the show and hide notifications at its 0 edges.
 */
#include "BVNetworkHandler.h"

#include "platform/NotificationCenter.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>

#include "platform/AppTeardown.h"

BVNetworkHandler &BVNetworkHandler::sharedInstance()
{
    // Created on first call and kept for the life of the process. The function-local static makes
    // that first initialisation happen once.
    static BVNetworkHandler *handler = new BVNetworkHandler;
    return *handler;
}

QNetworkAccessManager *BVNetworkHandler::accessManager()
{
    // m_manager is a QPointer, so once AppTeardown has deleted the manager it reads null, and a
    // later call builds a fresh one.
    if (!m_manager) {
        m_manager = new QNetworkAccessManager;
        AppTeardown::deleteBeforeApplication(m_manager);
    }
    return m_manager;
}

quint32 BVNetworkHandler::hashOf(const QObject *object)
{
    if (!object)
        return 0;
    // 0 is reserved for "no delegate", so a pointer whose hash is 0 is mapped to 1. Two delegates
    // can still share a hash.
    const quint32 h = quint32(qHash(quintptr(object)));
    return h ? h : 1;
}

quint32 BVNetworkHandler::conURL(const QString &url, int networkType, const Form &params, QObject *delegate,
                                 bool showHUD, BVNetworkItem::SuccessBlock success,
                                 BVNetworkItem::FailureBlock failure)
{
    BVNetworkItem *item = BVNetworkItem::initWithtype(networkType, url, params, delegate, hashOf(delegate),
                                                      showHUD, std::move(success), std::move(failure));
    // This is the delegate's hash, not a per-request id. Every request made for the same delegate
    // returns the same value, and 0 is returned when there is no delegate.
    return item->hashValue();
}

quint32 BVNetworkHandler::downloadURL(const QString &url, QObject *delegate, BVNetworkItem::StartBlock start,
                                      BVNetworkItem::DataBlock success, BVNetworkItem::FailureBlock failure)
{
    BVNetworkItem *item =
        BVNetworkItem::initDownloadWithtype(BVNetworkItem::TypePost, url, delegate, hashOf(delegate),
                                            std::move(start), std::move(success), std::move(failure));
    return item->hashValue();
}

void BVNetworkHandler::addItem(BVNetworkItem *item)
{
    if (!item)
        return;
    if (item->showHUD()) {
        // Post-increment: only the step from 0 to 1 posts "show_hud".
        if (m_showHUDReqCount++ == 0)
            NotificationCenter::defaultCenter().post(QStringLiteral("show_hud"));
    }
    m_networkItems.append(item);
}

void BVNetworkHandler::removeItem(BVNetworkItem *item)
{
    if (!item || !m_networkItems.contains(item))
        return;
    if (item->showHUD()) {
        // Post-decrement: only the step from 1 to 0 posts "hide_hud".
        if (m_showHUDReqCount-- == 1)
            NotificationCenter::defaultCenter().post(QStringLiteral("hide_hud"));
    }
    // Sets the item's ended flag and aborts its reply, so no callback of the item runs after this
    // point.
    item->detachAndCancel();
    m_networkItems.removeOne(item);
    m_waiting.removeOne(item);
    // Only an item that held a slot frees one. Removing a waiting item starts nothing new.
    const bool wasRunning = m_inFlight.removeOne(item);
    // The item may be removed from inside its own reply's signal.
    item->deleteLater();
    if (wasRunning)
        startWaiting();
}

bool BVNetworkHandler::cancelForDelegate(QObject *object)
{
    if (!object)
        return false;
    const quint32 hash = hashOf(object);
    QList<BVNetworkItem *> found;
    // Matches are collected first because removeItem edits m_networkItems, which this loop walks.
    for (BVNetworkItem *item : std::as_const(m_networkItems))
        if (item->hashValue() == hash)
            found.append(item);
    for (BVNetworkItem *item : std::as_const(found))
        removeItem(item);
    return !found.isEmpty();
}

void BVNetworkHandler::enqueue(BVNetworkItem *item)
{
    m_waiting.append(item);
    startWaiting();
}

void BVNetworkHandler::startWaiting()
{
    // Fills free slots in call order. With four items in flight, a fifth stays queued until one of
    // them is removed.
    while (m_inFlight.size() < kMaxInFlight && !m_waiting.isEmpty()) {
        BVNetworkItem *item = m_waiting.takeFirst();
        m_inFlight.append(item);
        // start() may report a build failure, but only as a queued call. The item therefore stays
        // in m_inFlight until that failure runs and removes it.
        item->start();
    }
}
