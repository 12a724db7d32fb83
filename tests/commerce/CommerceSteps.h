#pragma once

// Shared steps of the merchant and coin screen tests: member 10001 over the
// login screen at the app's fallback position, screens pushed on the window's
// navigation controller, answers awaited on the fake back end.

#include "account/AccountSteps.h"

#include "net/BVNetworkHandler.h"
#include "platform/NavigationController.h"
#include "platform/ProgressHud.h"
#include "platform/PullToRefresh.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "platform/Window.h"

#include <QLabel>
#include <QScrollBar>

namespace commerce {

inline const QString kMe = QStringLiteral("10001");

struct App : AccountApp
{
    explicit App(const QString &balance = QStringLiteral("128600"))
    {
        prefs().setObject(kMe, "USERID");
        prefs().setObject(balance, "VEKCURRENCY");
        boot();
    }

    NavigationController *nav() const
    {
        return qobject_cast<NavigationController *>(Window::shared().rootViewController());
    }
    template <typename T> T *top() const { return qobject_cast<T *>(h.topScreen()); }

    // Pushes the screen and lets its first requests be answered.
    template <typename T> T *push(T *screen)
    {
        nav()->pushViewController(screen, false);
        h.processEvents();
        idle();
        return screen;
    }
    // Every request sent so far has been answered and the loading indicator is gone.
    void idle()
    {
        letRequestsArrive();
        h.waitUntil(
            [&] { return BVNetworkHandler::sharedInstance().networkItems().isEmpty() && !loading(); });
        h.processEvents();
        flush();
    }
    bool loading() const
    {
        for (ProgressHud *hud : h.huds())
            if (hud->objectName() != QStringLiteral("toast"))
                return true;
        return false;
    }
    // Rows given back by a reload go at the next turn of the loop; let them go now.
    void flush() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    QList<FakeBackend::Request> sent(const QString &path) const { return fb.requestsFor(path); }
    FakeBackend::Request last(const QString &path) const
    {
        const QList<FakeBackend::Request> r = fb.requestsFor(path);
        return r.isEmpty() ? FakeBackend::Request() : r.last();
    }
    static QVariantMap okAnswer(const QVariant &data, const QString &msg = QStringLiteral("查询成功"))
    {
        return QVariantMap{{"status", 1}, {"msg", msg}, {"data", data}};
    }
    // The texts of the visible alerts as "title|message".
    QStringList alertTexts() const { return h.alertTexts(); }

    // Pulls a list down past its top with a finger, as a person does: strokes
    // down until the top is near, then one stroke further than the pull
    // distance. False when the list took no pull.
    bool pullDown(QAbstractScrollArea *list)
    {
        QWidget *vp = list->viewport();
        const int x = vp->width() / 2;
        const QPoint high = vp->mapTo(&Window::shared(), QPoint(x, vp->height() / 4));
        const QPoint low = vp->mapTo(&Window::shared(), QPoint(x, vp->height() * 3 / 4));
        const QScrollBar *bar = list->verticalScrollBar();
        const int stroke = low.y() - high.y();
        for (int i = 0; bar->value() - bar->minimum() > stroke && i < 100; ++i)
            h.drag(high, low, 8);
        const int rest = bar->value() - bar->minimum();
        h.drag(high, high + QPoint(0, rest + PullToRefresh::kTriggerDistance + 20), 8);
        PullToRefresh *bars = PullToRefresh::of(list);
        return bars && bars->isHeaderRefreshing();
    }

    // The path's fixture answer with only its first n rows, wherever its list lies
    // ("data" itself or a list inside it).
    QVariantMap answerWithRows(const QString &path, int n) const
    {
        QVariantMap answer = QJsonDocument::fromJson(fb.answerFor(path)).toVariant().toMap();
        const QVariant data = answer.value("data");
        if (data.typeId() == QMetaType::QVariantList) {
            answer.insert("data", data.toList().mid(0, n));
        } else {
            QVariantMap inner = data.toMap();
            for (auto it = inner.begin(); it != inner.end(); ++it)
                if (it.value().typeId() == QMetaType::QVariantList)
                    it.value() = it.value().toList().mid(0, n);
            answer.insert("data", inner);
        }
        return answer;
    }
};

} // namespace commerce
