#pragma once

#include "app/BVBaseViewController.h"

// "订单详情": an order's detail with fixed sample values; its rows open a
// merchant page, a package detail and, by "再次购买", a purchase.
class OrderDeliteViewController : public BVBaseViewController
{
    Q_OBJECT
public:
    explicit OrderDeliteViewController(QObject *parent = nullptr);
    void viewDidLoad() override;

    QString customString() const { return m_customString; }
    void setCustomString(const QString &text) { m_customString = text; }

    void buyAgain();
    void openMerchant();
    void openPackage();

private:
    QString m_customString;
};
