/*
 * Shows a rectangular interstitial from the Points offer wall, but only when m_type equals the
 * second wall title. In that case viewDidLoad makes this controller the wall's listener and asks
 * the wall to load a 260×250 ad. The ad is placed either by interstitialLoaded or by a check one
 * second later, whichever finds it ready. viewWillAppear separately readies the Banner kit's
 * interstitial over the screen. The destructor hands the Points wall back to its earlier listener
 * if this controller still holds it.
 */
#include "LookAdversitViewController.h"

#include "home/Advertisingontroller.h"
#include "home/HomeLog.h"
#include "kits/Kits.h"
#include "platform/Device.h"
#include "platform/MainQueue.h"

#include <QJsonDocument>
#include <QWidget>

LookAdversitViewController::LookAdversitViewController(QObject *parent) : BVBaseViewController(parent)
{
    setTitle(QStringLiteral("点广告赢Vek币"));
}

LookAdversitViewController::~LookAdversitViewController()
{
    OfferWallKit &points = Kits::offerWall(OfferWallKit::Id::Points);
    if (m_listening && points.listener() == this)
        points.setListener(m_previousListener);
}

void LookAdversitViewController::viewDidLoad()
{
    BVBaseViewController::viewDidLoad();
    tabBar()->hide();
    Log::line(lcHome(), QStringLiteral("tasktype = %1").arg(m_tasktype));
    // For any other type only the log line happens; no listener is set, so the destructor restores
    // nothing.
    if (m_type != Advertisingontroller::wallTitles().at(1))
        return;
    OfferWallKit &points = Kits::offerWall(OfferWallKit::Id::Points);
    m_previousListener = points.listener();
    m_listening = true;
    points.setListener(this);
    points.loadInterstitial(QSize(260, 250));
    // Both this delayed check and interstitialLoaded call showAdIfLoaded, and its m_adView test
    // stops the second call from taking another view.
    MainQueue::after(kCheckDelayMs, this, [this] { showAdIfLoaded(); });
}

void LookAdversitViewController::viewWillAppear(bool animated)
{
    BVBaseViewController::viewWillAppear(animated);
    const QRect bounds = view()->rect();
    Kits::advertising(AdvertisingKit::Id::Banner)
        .prepareInterstitial(
            QRect(0, Device::systemVersionNumber() >= 7.0 ? 20 : 0, bounds.width(), bounds.height()), bounds);
}

void LookAdversitViewController::showAdIfLoaded()
{
    if (m_adView)
        return;
    OfferWallKit &points = Kits::offerWall(OfferWallKit::Id::Points);
    if (!points.isInterstitialLoaded())
        return;
    // A load that reports ready can still hand back no view; then nothing is shown, and a later
    // call tries again.
    QWidget *ad = points.takeInterstitialView();
    if (!ad)
        return;
    ad->setParent(view());
    // The placement keeps the 260×250 size requested at load time, offset 30 across and 50 down.
    ad->setGeometry(30, 50, 260, 250);
    ad->show();
    m_adView = ad;
}

void LookAdversitViewController::interstitialLoaded()
{
    showAdIfLoaded();
}

void LookAdversitViewController::interstitialFailed(const QString &error)
{
    Log::line(lcHome(), QStringLiteral("广告加载失败：%1").arg(error));
}

void LookAdversitViewController::requesttaskDetailwith(const QString &taskId)
{
    BVNetwokAPI::taskDetailWithTaskID(taskId, reply(&LookAdversitViewController::taskDetailDone),
                                      ignoreFailure(), true);
}

void LookAdversitViewController::taskDetailDone(const QVariant &answer)
{
    // The task detail is only written to the log as compact JSON; nothing on the screen changes.
    Log::line(lcHome(), QString::fromUtf8(QJsonDocument::fromVariant(answer).toJson(QJsonDocument::Compact)));
}
