#pragma once

#include <QNetworkAccessManager>
#include <QPointer>

#include "BVNetworkItem.h"

#include <QList>
#include <QObject>
#include <QString>

class QNetworkAccessManager;

// The one dispatcher of back-end requests. It owns the live items, counts
// those that show the loading indicator (posting "show_hud" when the count
// leaves 0 and "hide_hud" when it returns to 0), and runs at most four
// requests at a time, the others waiting in call order. Main thread only.
// Nothing in the app observes the two notifications, and no screen calls
// downloadURL or cancelForDelegate yet: they are kept as part of the request
// layer's interface the screens are written against.
class BVNetworkHandler
{
public:
    static constexpr int kMaxInFlight = 4;

    static BVNetworkHandler &sharedInstance();

    quint32 conURL(const QString &url, int networkType, const Form &params, QObject *delegate, bool showHUD,
                   BVNetworkItem::SuccessBlock success, BVNetworkItem::FailureBlock failure);
    quint32 downloadURL(const QString &url, QObject *delegate, BVNetworkItem::StartBlock start,
                        BVNetworkItem::DataBlock success, BVNetworkItem::FailureBlock failure);

    void addItem(BVNetworkItem *item);
    // Unregisters the item and cancels its request; its callbacks never run afterwards.
    void removeItem(BVNetworkItem *item);
    // Removes every live item made for this object; true when there was one.
    bool cancelForDelegate(QObject *object);

    const QList<BVNetworkItem *> &networkItems() const { return m_networkItems; }
    quint32 showHUDReqCount() const { return m_showHUDReqCount; }
    int inFlightCount() const { return m_inFlight.size(); }

    // The hash that items carry for a delegate; 0 for none.
    static quint32 hashOf(const QObject *object);

    QNetworkAccessManager *accessManager();
    // Items ask for a slot; they start now or when one frees up, in order.
    void enqueue(BVNetworkItem *item);

private:
    BVNetworkHandler() = default;
    void startWaiting();

    QList<BVNetworkItem *> m_networkItems;
    quint32 m_showHUDReqCount = 0;
    QList<BVNetworkItem *> m_inFlight;
    QList<BVNetworkItem *> m_waiting;
    QPointer<QNetworkAccessManager> m_manager;
};
