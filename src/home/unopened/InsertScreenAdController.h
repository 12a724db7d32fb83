#pragma once

#include "app/BVBaseViewController.h"
#include "kits/AdvertisingKit.h"
#include "kits/OfferWallKit.h"

#include <QPointer>
#include <QRect>

// "点广告赚Vek币": one advertisement for coins, chosen by the offer-wall row that
// opened it: row 1 the list wall's pop-up ad, row 0 another network's
// interstitial. The screen leaves when the ad is closed.
class InsertScreenAdController : public BVBaseViewController,
                                 public AdvertisingKit::Listener,
                                 public OfferWallKit::Listener
{
    Q_OBJECT
public:
    explicit InsertScreenAdController(QObject *parent = nullptr);
    ~InsertScreenAdController() override;

    uint rowIndex() const { return m_rowIndex; }
    void setRowIndex(uint index) { m_rowIndex = index; }
    QWidget *bgView() const { return m_bgView; }
    QRect initFrame() const { return m_initFrame; }

    void viewDidLoad() override;
    void initInsertScreenAdUILayoutWithIndex(uint index);

    // The list wall's pop-up
    void popUpEvent(OfferWallKit::PopUpEvent event) override;
    void wallClosed() override;
    // The interstitial
    void interstitialClicked() override;
    void interstitialEnded() override;
    void interstitialFailed(const QString &reason) override;

private:
    void leave();

    uint m_rowIndex = 0;
    QPointer<QWidget> m_bgView;
    QRect m_initFrame;
    bool m_listening = false;
    OfferWallKit::Listener *m_previousListener = nullptr;
};
