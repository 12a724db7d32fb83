#include "CardCenterViewController.h"

#include "app/BaseInfo.h"
#include "app/PlaceholderContent.h"
#include "platform/Device.h"

#include <QLabel>

CardCenterViewController::CardCenterViewController(QObject *parent) : BVBaseViewController(parent)
{
    setTitle(QStringLiteral("充值中心"));
}

void CardCenterViewController::viewDidLoad()
{
    BVBaseViewController::viewDidLoad();
    tabBar()->hide();
    m_moneyLabel = BaseInfo::lableWithFrame(QRectF(10, 20, Device::screenWidth() - 20, 30), m_vekMoney, 15,
                                            QColor(213, 80, 63), 1, QColor());
    m_moneyLabel->setObjectName("vekMoneyLabel");
    addSubview(m_moneyLabel);
    addPlaceholderLabel(this);
}

void CardCenterViewController::setVekMoney(const QString &money)
{
    m_vekMoney = money;
    if (m_moneyLabel)
        m_moneyLabel->setText(money);
}
