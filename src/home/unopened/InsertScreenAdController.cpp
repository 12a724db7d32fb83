/*
 * Shows one coin-earning advertisement, chosen by m_rowIndex when the view loads. Row 1 makes this
 * controller the list offer wall's listener and opens that wall's pop-up. Row 0 builds a
 * background widget and asks the Publisher advertising kit for an interstitial inside it. The
 * close events on either path end in leave(). The destructor gives the list wall back its earlier
 * listener, but only when this controller registered itself.
 */
#include "InsertScreenAdController.h"

#include "home/HomeLog.h"
#include "kits/Kits.h"
#include "platform/NavigationController.h"

#include <QWidget>

InsertScreenAdController::InsertScreenAdController(QObject *parent) : BVBaseViewController(parent)
{
    setTitle(QStringLiteral("点广告赚Vek币"));
}

InsertScreenAdController::~InsertScreenAdController()
{
    OfferWallKit &list = Kits::offerWall(OfferWallKit::Id::List);
    // The listener is restored only while this controller is still the registered one, so a
    // listener that another screen installed later is left in place.
    if (m_listening && list.listener() == this)
        list.setListener(m_previousListener);
}

void InsertScreenAdController::viewDidLoad()
{
    BVBaseViewController::viewDidLoad();
    tabBar()->hide();
    // The row is read only here, so setRowIndex has to be called before the view loads.
    initInsertScreenAdUILayoutWithIndex(m_rowIndex);
}

void InsertScreenAdController::initInsertScreenAdUILayoutWithIndex(uint index)
{
    if (index == 1) {
        OfferWallKit &list = Kits::offerWall(OfferWallKit::Id::List);
        // The earlier listener is saved before it is replaced, and m_listening records that the
        // destructor owes a restore.
        m_previousListener = list.listener();
        m_listening = true;
        list.setListener(this);
        list.showPopUp(view());
        return;
    }
    // Any row other than 0 or 1 shows nothing, and the screen stays open.
    if (index != 0)
        return;
    const QRect bounds = view()->rect();
    // The phone is held upright: the ad takes the screen above the bars.
    m_initFrame = QRect(0, 0, bounds.width(), bounds.height() - 64);
    // The background takes m_initFrame's size; on a 320×568 view that is 320×504.
    auto *bg = new QWidget(view());
    bg->setObjectName(QStringLiteral("bgView"));
    bg->setGeometry(0, 0, m_initFrame.width(), m_initFrame.height());
    bg->show();
    m_bgView = bg;
    // Passing this as the listener routes the clicked, ended and failed callbacks to the methods
    // below.
    Kits::advertising(AdvertisingKit::Id::Publisher).showInterstitial(3, bg, this);
}

void InsertScreenAdController::leave()
{
    // The top-of-stack check makes a second close event harmless: once this screen has been
    // popped, it is no longer on top.
    if (NavigationController *nav = navigationController())
        if (nav->topViewController() == this)
            nav->popViewControllerAnimated(true);
}

void InsertScreenAdController::popUpEvent(OfferWallKit::PopUpEvent event)
{
    switch (event) {
    case OfferWallKit::PopUpEvent::Closed:
        leave();
        break;
    case OfferWallKit::PopUpEvent::Clicked:
        Log::line(lcHome(), QStringLiteral("点击了插屏广告"));
        break;
    // Pop-up events other than Closed and Clicked are only logged, by their numeric value.
    default:
        Log::line(lcHome(), QStringLiteral("插屏广告状态 %1").arg(int(event)));
        break;
    }
}

void InsertScreenAdController::wallClosed()
{
    leave();
}

void InsertScreenAdController::interstitialClicked()
{
    Log::line(lcHome(), QStringLiteral("点击了插屏广告"));
}

void InsertScreenAdController::interstitialEnded()
{
    // m_bgView is a QPointer, so a background that is already gone is skipped.
    if (m_bgView)
        m_bgView->deleteLater();
    leave();
}

void InsertScreenAdController::interstitialFailed(const QString &reason)
{
    // A failure is only logged; the screen stays open with its empty background.
    Log::line(lcHome(), QStringLiteral("插屏广告没有展示：%1").arg(reason));
}
