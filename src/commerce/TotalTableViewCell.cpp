/*
 * Lays out a prize card of eight title and value rows, a collected status at the top right, a
 * note, and a copy button, and fills it from one prize map. updateWith reads the map by kKeys in
 * the same order as kTitles, so index i of both lists and of m_values names one row. Rows 4 and 6
 * are times, rows 0 and 7 are cleared when blank, and row 7 is grouped in fours. The copy button
 * forwards to the delegate, which may be unset.
 */
#include "TotalTableViewCell.h"

#include "BusinessModel.h"
#include "CommerceViews.h"
#include "app/BaseInfo.h"
#include "app/Views.h"
#include "platform/DateFormatter.h"
#include "platform/LabelFit.h"
#include "platform/LooseValue.h"
#include "platform/StateButton.h"

#include <QLabel>

namespace {
const QColor kBlue(53, 166, 233);
const QColor kStatus(106, 214, 156);
const QStringList kTitles{QStringLiteral("实物编码"), QStringLiteral("商家名称"), QStringLiteral("实物详情"),
                          QStringLiteral("实物来源"), QStringLiteral("获取时间"), QStringLiteral("领取方式"),
                          QStringLiteral("领取年限"), QStringLiteral("实物串码")};
const QStringList kKeys{QStringLiteral("sn"),
                        QStringLiteral("business_name"),
                        QStringLiteral("commodity_name"),
                        QStringLiteral("entity_resource"),
                        QStringLiteral("create_date"),
                        QStringLiteral("get_method"),
                        QStringLiteral("get_time"),
                        QStringLiteral("consumption_code")};
} // namespace

TotalTableViewCell::TotalTableViewCell(const QString &reuseIdentifier, QWidget *parent)
    : TableViewCell(reuseIdentifier, parent)
{
    setSelectionStyle(SelectionStyle::None);
    resize(320, kHeight);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    for (int i = 0; i < kTitles.size(); ++i) {
        // Rows are 21.8 points tall from y 3, so row 7 starts at 3 + 152.6 = 155.6 and ends at
        // 177.4, just above the note and the button.
        const double y = 3 + 21.8 * i;
        Views::label(this, QRectF(10, y, 100, 21.8), kTitles.at(i), 13, Qt::black);
        // Only the merchant name (row 1) and the code (row 7) are blue.
        const QColor colour = (i == 1 || i == 7) ? kBlue : QColor(Qt::black);
        // The prize's number and its code take the card's width to its
        // right margin: both are read and copied character by character.
        const double width = (i == 0 || i == 7) ? 200 : 100;
        m_values.append(Views::label(this, QRectF(110, y, width, 21.8), QString(), i == 0 ? 13 : 12, colour,
                                     0, QStringLiteral("prizeValue%1").arg(i)));
    }
    // Row 7's object name replaces the prizeValue7 given to it in the loop.
    m_values.at(7)->setObjectName(QStringLiteral("chunNumber"));
    // The code is what the member shows at the merchant's: never cut short.
    LabelFit::keepWhole(m_values.at(7));
    m_rightLbael =
        Views::label(this, QRectF(250, 10, 60, 25), QString(), 13, kStatus, 2, QStringLiteral("rightLbael"));
    Views::icon(this, QRectF(10, 184, 10, 10), QStringLiteral("psd_GreenWing"));
    // The copy button sits under the code's line, so the code has the line's
    // whole width; the note beside it ends where it starts.
    m_downLabel =
        Views::label(this, QRectF(25, 180, 195, 20), QStringLiteral("实物串码是您领取奖品的凭证，请务必保管"),
                     9, CommerceViews::lightGrey());
    StateButton *copy =
        CommerceViews::wideButton(this, QRectF(225, 178, 90, 30), QStringLiteral("复制实物串码"), 13,
                                  QStringLiteral("psd_greenButton"), QStringLiteral("rightButton"));
    connect(copy, &QPushButton::clicked, this, [this, copy] { rightButtonClick(copy); });
    m_rightButton = copy;
    // A 9-point strip in the list's background colour separates this card from the next; 209 + 9 =
    // kHeight.
    Views::panel(this, QRectF(0, 209, 320, 9), QColor(245, 240, 240));
}

QString TotalTableViewCell::transforMillisecondToDateWith(qint64 milliseconds)
{
    // Milliseconds are cut down to whole seconds, so 1500 and 1999 give the same time.
    return DateFormatter(QStringLiteral("yy-MM-dd hh:mm"))
        .stringFromDate(QDateTime::fromSecsSinceEpoch(milliseconds / 1000));
}

QString TotalTableViewCell::transsecondToDateWith(qint64 milliseconds)
{
    return DateFormatter(QStringLiteral("yy-MM-dd"))
        .stringFromDate(QDateTime::fromSecsSinceEpoch(milliseconds / 1000));
}

QString TotalTableViewCell::groupedCode(const QString &code)
{
    QString out;
    // For example, "123456789" gives "1234 5678 9", and an empty code gives an empty string.
    for (qsizetype i = 0; i < code.size(); i += 4) {
        if (!out.isEmpty())
            out.append(QLatin1Char(' '));
        out.append(code.mid(i, 4));
    }
    return out;
}

void TotalTableViewCell::updateWith(const QVariantMap &prize)
{
    for (int i = 0; i < kKeys.size(); ++i) {
        const QVariant v = prize.value(kKeys.at(i));
        QLabel *label = m_values.at(i);
        // Rows 4 and 6 are millisecond time stamps read through describe and LooseValue::integer.
        // Row 4 keeps the time of day; row 6 shows only the date.
        if (i == 4) {
            label->setText(transforMillisecondToDateWith(LooseValue::integer(BusinessModel::describe(v))));
        } else if (i == 6) {
            label->setText(transsecondToDateWith(LooseValue::integer(BusinessModel::describe(v))));
        } else if (i == 0 || i == 7) {
            // A reused card must not keep the last prize's number or code: a
            // code copied from it would be somebody else's voucher.
            const QString text = BaseInfo::isBlankString(v) ? QString() : BusinessModel::describe(v);
            label->setText(i == 7 ? groupedCode(text) : text);
        } else {
            label->setText(BusinessModel::describe(v));
        }
    }
    // Any nonzero status reads as collected, and a missing or zero status as not collected.
    m_rightLbael->setText(
        LooseValue::integer(BusinessModel::describe(prize.value(QStringLiteral("status")))) != 0
            ? QStringLiteral("已领取")
            : QStringLiteral("未领取"));
}

void TotalTableViewCell::rightButtonClick(QPushButton *button)
{
    // Without a delegate, a tap on the copy button does nothing.
    if (m_delegate)
        m_delegate->pasteBoardWithBtn(button);
}
