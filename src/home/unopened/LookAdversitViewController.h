#pragma once

#include "app/BVBaseViewController.h"
#include "kits/OfferWallKit.h"

#include <QPointer>

// "点广告赢Vek币": a rectangular interstitial of the recommendation wall's
// network, shown once it has loaded.
class LookAdversitViewController : public BVBaseViewController, public OfferWallKit::Listener
{
    Q_OBJECT
public:
    static constexpr int kCheckDelayMs = 1000;

    explicit LookAdversitViewController(QObject *parent = nullptr);
    ~LookAdversitViewController() override;

    // The network whose interstitial to show, by its name.
    QString type() const { return m_type; }
    void setType(const QString &type) { m_type = type; }
    QString tasktype() const { return m_tasktype; }
    void setTasktype(const QString &tasktype) { m_tasktype = tasktype; }
    // The shown ad, or null.
    QWidget *adView() const { return m_adView; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void requesttaskDetailwith(const QString &taskId);

    void interstitialLoaded() override;
    void interstitialFailed(const QString &error) override;

private:
    void showAdIfLoaded();
    void taskDetailDone(const QVariant &answer);

    QString m_type;
    QString m_tasktype;
    QPointer<QWidget> m_adView;
    bool m_listening = false;
    OfferWallKit::Listener *m_previousListener = nullptr;
};
