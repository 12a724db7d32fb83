#pragma once

#include "app/BVBaseViewController.h"

#include <QPointer>

class QLabel;

// The coin recharge centre; the balance its opener hands over shows at the
// top, the recharge offers come with the merchants issue.
class CardCenterViewController : public BVBaseViewController
{
    Q_OBJECT
public:
    explicit CardCenterViewController(QObject *parent = nullptr);
    void viewDidLoad() override;

    QString vekMoney() const { return m_vekMoney; }
    void setVekMoney(const QString &money);

private:
    QString m_vekMoney;
    QPointer<QLabel> m_moneyLabel;
};
