#pragma once

#include "app/BVBaseViewController.h"
#include "app/EScrollerView.h"

#include <QPointer>
#include <QStringList>
#include <QVariantMap>

class QLabel;
class ShareView;
class StateButton;

// "套餐详情": one package with its pictures, its value in yuan, its price in
// Vek币 and the member's cached balance, read again whenever the page comes to
// the front; paying needs that balance to cover the price and goes on to the
// purchase.
class PackageDetailViewController : public BVBaseViewController, public EScrollerViewDelegate
{
    Q_OBJECT
public:
    explicit PackageDetailViewController(QObject *parent = nullptr);

    QVariantMap dic() const { return m_dic; }
    void setDic(const QVariantMap &dic) { m_dic = dic; }
    QString businessName() const { return m_businessName; }
    void setBusinessName(const QString &name) { m_businessName = name; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void updateSubviewsWithData(const QVariantMap &package);
    void topViewWithArr(const QStringList &pictures);
    void payBtn();
    void rightNavItemClick();

    QVariant vekNumber() const { return m_vekNumber; }
    QStringList imageArray() const { return m_imageArray; }
    QLabel *nameLabel() const { return m_nameLabel; }
    QLabel *detailsLabel() const { return m_detailsLabel; }
    QLabel *priceLabel() const { return m_values.value(0); }
    QLabel *coinLabel() const { return m_values.value(1); }
    QLabel *balanceLabel() const { return m_values.value(2); }
    EScrollerView *carousel() const { return m_carousel; }
    ShareView *shareView() const { return m_shareView; }

private:
    void showBalance();

    QVariantMap m_dic;
    QString m_businessName;
    QVariant m_vekNumber;
    QStringList m_imageArray;
    QLabel *m_nameLabel = nullptr;
    QLabel *m_detailsLabel = nullptr;
    QList<QLabel *> m_values;
    QPointer<EScrollerView> m_carousel;
    ShareView *m_shareView = nullptr;
};
