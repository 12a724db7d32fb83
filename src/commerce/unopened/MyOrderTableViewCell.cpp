/*
 * Lays out one fixed-height order row and fills it from an order map. The constructor builds every
 * label once, at fixed positions on a 320-point width. updateDataWithNSDictionary rewrites all six
 * value labels each time a row is reused, so nothing from an earlier order survives. copyBtnClick
 * puts the shown consumption code on the pasteboard and then emits copied.
 */
#include "MyOrderTableViewCell.h"

#include "app/BaseInfo.h"
#include "app/Views.h"
#include "commerce/BusinessModel.h"
#include "commerce/CommerceViews.h"
#include "platform/DateFormatter.h"
#include "platform/LooseValue.h"
#include "platform/Pasteboard.h"
#include "platform/StateButton.h"

#include <QLabel>

MyOrderTableViewCell::MyOrderTableViewCell(const QString &reuseIdentifier, QWidget *parent)
    : TableViewCell(reuseIdentifier, parent)
{
    setSelectionStyle(SelectionStyle::None);
    // The width stays 320 whatever the table's width; the 180-point content plus the 7-point grey
    // strip below it make kHeight 187.
    const int W = 320;
    resize(W, kHeight);
    QWidget *content = Views::panel(this, QRectF(0, 0, W, 180));
    const QStringList captions{QStringLiteral("订单编号"), QStringLiteral("订单金额"),
                               QStringLiteral("下单时间")};
    // The captions sit 30 points apart from y 5, in line with the number, money and time labels at
    // 5, 35 and 63.
    for (int i = 0; i < captions.size(); ++i)
        Views::label(content, QRectF(10, 5 + 30 * i, 100, 25), captions.at(i), 13, Qt::black);
    m_numberLabel = Views::label(content, QRectF(102, 5, 200, 30), QString(), 13, CommerceViews::lightGrey(),
                                 0, QStringLiteral("numberLabel"));
    m_moneyLabel = Views::label(content, QRectF(102, 35, 100, 30), QString(), 14, QColor(212, 77, 60), 0,
                                QStringLiteral("moneyLabel"));
    m_timeLabel = Views::label(content, QRectF(102, 63, 200, 30), QString(), 13, CommerceViews::lightGrey(),
                               0, QStringLiteral("timeLabel"));
    Views::line(content, QRectF(10, 90, W - 20, 0.5), CommerceViews::lineGrey());
    m_rightLabel = Views::label(content, QRectF(W - 70, 10, 80, 30), QString(), 13, QColor(106, 214, 156), 0,
                                QStringLiteral("rightLabel"));
    QWidget *square = Views::panel(content, QRectF(10, 100, 60, 60), QColor(211, 211, 211));
    square->setStyleSheet(QStringLiteral("border-radius: 5px;"));
    m_nameLabel = Views::label(content, QRectF(80, 100, 150, 30), QString(), 13, Qt::black, 0,
                               QStringLiteral("nameLabel"));
    Views::label(content, QRectF(80, 120, 80, 30), QStringLiteral("消费码"), 13, CommerceViews::lightGrey());
    m_conSumeLabel = Views::label(content, QRectF(130, 118, 150, 30), QString(), 13, QColor(63, 142, 204), 0,
                                  QStringLiteral("conSumeLabel"));
    Views::icon(content, QRectF(80, 150, 10, 10), QStringLiteral("psd_GreenWing"));
    Views::label(content, QRectF(93, 140, 180, 30), QStringLiteral("消费码是您的唯一凭证，请务必妥善保管"),
                 10, CommerceViews::lightGrey());
    StateButton *copy =
        CommerceViews::wideButton(content, QRectF(200, 110, 80, 35), QStringLiteral("复制消费码"), 13,
                                  QStringLiteral("psd_greenButton"), QStringLiteral("consumeButton"));
    // The click goes through copyBtnClick, so copied is emitted only after the pasteboard write.
    connect(copy, &QPushButton::clicked, this, [this] { copyBtnClick(); });
    m_consumeButton = copy;
    Views::icon(content, QRectF(W - 30, 120, 13, 15), QStringLiteral("psd_grayRight"));
    Views::panel(this, QRectF(0, 180, 320, 7), QColor::fromRgbF(0.94, 0.94, 0.94));
}

QString MyOrderTableViewCell::dateText(const QVariant &createDate)
{
    // The value is turned into text and then into an integer of milliseconds, which is cut to
    // whole seconds: 1500000000999 ms gives 1500000000 s.
    const qint64 ms = LooseValue::integer(BusinessModel::describe(createDate));
    return DateFormatter(QStringLiteral("yy-MM-dd HH:mm"))
        .stringFromDate(QDateTime::fromSecsSinceEpoch(ms / 1000));
}

void MyOrderTableViewCell::updateDataWithNSDictionary(const QVariantMap &order)
{
    m_numberLabel->setText(BusinessModel::describe(order.value(QStringLiteral("sn"))));
    m_moneyLabel->setText(BusinessModel::describe(order.value(QStringLiteral("vek_price"))) +
                          QStringLiteral("Vek币"));
    // A reused row must not keep the last order's goods or code.
    const QVariant name = order.value(QStringLiteral("commodity_name"));
    m_nameLabel->setText(BaseInfo::isBlankString(name) ? QString() : BusinessModel::describe(name));
    const QVariant code = order.value(QStringLiteral("consumption_code"));
    m_conSumeLabel->setText(BaseInfo::isBlankString(code) ? QString() : BusinessModel::describe(code));
    // Only a status that reads as the integer 0 shows 已付款; any other integer shows 已完成.
    m_rightLabel->setText(
        LooseValue::integer(BusinessModel::describe(order.value(QStringLiteral("status")))) == 0
            ? QStringLiteral("已付款")
            : QStringLiteral("已完成"));
    m_timeLabel->setText(dateText(order.value(QStringLiteral("create_date"))));
}

void MyOrderTableViewCell::copyBtnClick()
{
    // Copies whatever the code label shows, so an order with a blank code copies an empty string.
    Pasteboard::generalPasteboard().setString(m_conSumeLabel->text());
    Q_EMIT copied();
}
