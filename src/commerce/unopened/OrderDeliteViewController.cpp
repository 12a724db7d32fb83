/*
 * Builds a static order-detail page: a top panel of six caption and value rows, then a goods panel
 * holding a merchant row and a package row, each a StateButton. Every value comes from literal
 * lists, not from an order, and m_customString is not read here. The bar button and the two rows
 * each push a newly made controller, and no data is passed to it.
 */
#include "OrderDeliteViewController.h"

#include "app/Views.h"
#include "commerce/BusinessDetailViewController.h"
#include "commerce/CommerceViews.h"
#include "commerce/ConfirmPayViewController.h"
#include "commerce/PackageDetailViewController.h"
#include "platform/Device.h"
#include "platform/NavigationController.h"
#include "platform/ScrollView.h"
#include "platform/StateButton.h"

#include <QLabel>
#include <QPushButton>

OrderDeliteViewController::OrderDeliteViewController(QObject *parent) : BVBaseViewController(parent)
{
    setTitle(QStringLiteral("订单详情"));
}

void OrderDeliteViewController::viewDidLoad()
{
    BVBaseViewController::viewDidLoad();
    tabBar()->hide();
    const int W = Device::screenWidth();
    QWidget *plane = contentView()->contentWidget();
    QPushButton *again = CommerceViews::barTextButton(QStringLiteral("再次购买"), QStringLiteral("buyAgain"));
    // The right bar button's click leads to buyAgain.
    connect(again, &QPushButton::clicked, this, [this] { buyAgain(); });
    setRightBarButton(again);

    QWidget *panel = Views::panel(plane, QRectF(0, 0, W, 180), Qt::white, QStringLiteral("orderPanel"));
    // captions, values and colours are read by the same index, so the three lists must stay the
    // same length; each row sits 30 points below the last, starting at y 10.
    const QStringList captions{QStringLiteral("订单状态"), QStringLiteral("订单编号"),
                               QStringLiteral("订单金额"), QStringLiteral("消费Vek币"),
                               QStringLiteral("下单时间"), QStringLiteral("消费码")};
    const QStringList values{QStringLiteral("已支付"),  QStringLiteral("1234567"),
                             QStringLiteral("1234567"), QStringLiteral("1234567"),
                             QStringLiteral("2014"),    QStringLiteral("abcdefghi")};
    const QList<QColor> colours{QColor(106, 214, 156),      CommerceViews::lightGrey(),
                                QColor(218, 100, 83),       QColor(218, 100, 83),
                                CommerceViews::lightGrey(), CommerceViews::lightGrey()};
    for (int i = 0; i < captions.size(); ++i) {
        Views::label(panel, QRectF(20, 10 + 30 * i, 100, 20), captions.at(i), 14, Qt::black);
        Views::label(panel, QRectF(120, 10 + 30 * i, W - 130, 20), values.at(i), 14, colours.at(i));
    }

    // The goods panel starts at y 190, which leaves a 10-point gap below the 180-point order
    // panel.
    QWidget *goods = Views::panel(plane, QRectF(0, 190, W, 110), Qt::white, QStringLiteral("goodsPanel"));
    auto *merchant = new StateButton(goods);
    merchant->setObjectName(QStringLiteral("orderMerchant"));
    merchant->setAccessibleName(QStringLiteral("小城咖啡"));
    merchant->setGeometry(0, 0, W, 30);
    // The label ignores the mouse, so a press on the shop name still reaches the merchant button
    // beneath it.
    Views::label(merchant, QRectF(20, 5, 200, 20), QStringLiteral("小城咖啡"), 14, Qt::black)
        ->setAttribute(Qt::WA_TransparentForMouseEvents);
    Views::icon(merchant, QRectF(W - 30, 8, 13, 15), QStringLiteral("psd_grayRight"));
    merchant->show();
    connect(merchant, &QPushButton::clicked, this, [this] { openMerchant(); });
    Views::line(goods, QRectF(0, 35, W, 0.5), CommerceViews::lineGrey());
    auto *package = new StateButton(goods);
    package->setObjectName(QStringLiteral("orderPackage"));
    package->setAccessibleName(QStringLiteral("双人下午茶套餐"));
    package->setGeometry(0, 38, W, 70);
    QWidget *frame = Views::panel(package, QRectF(20, 5, 65, 60), QColor(230, 230, 230));
    frame->setStyleSheet(QStringLiteral("border-radius: 5px;"));
    Views::label(package, QRectF(95, 8, 150, 20), QStringLiteral("双人下午茶套餐"), 14, Qt::black);
    Views::label(package, QRectF(95, 38, 100, 20), QStringLiteral("Vek币 1800"), 13, QColor(218, 100, 83));
    Views::label(package, QRectF(W - 50, 38, 40, 20), QStringLiteral("x2"), 13, CommerceViews::lightGrey());
    // Each label already inside the package row is made transparent to the mouse, so presses land
    // on the button; a label added after this loop would not be.
    for (QLabel *l : package->findChildren<QLabel *>())
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
    package->show();
    connect(package, &QPushButton::clicked, this, [this] { openPackage(); });
}

void OrderDeliteViewController::buyAgain()
{
    // Pushes a new purchase screen built with no order data.
    navigationController()->pushViewController(new ConfirmPayViewController, true);
}

void OrderDeliteViewController::openMerchant()
{
    // Opens a new merchant detail with nothing set on it.
    navigationController()->pushViewController(new BusinessDetailViewController, true);
}

void OrderDeliteViewController::openPackage()
{
    navigationController()->pushViewController(new PackageDetailViewController, true);
}
