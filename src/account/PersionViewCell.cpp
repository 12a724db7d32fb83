/*
 * Builds one profile-page panel per row. setContents removes the previous panels, clears the
 * guarded pointers and creates the panel for rows 0 to 4; any other row stays blank. Each add
 * method builds its panel inside m_contentView, gives it a title starting with 我, 她 or 他 from
 * getPQTitle, and fills it from the member record. registCell reuses a queued cell under the
 * identifier "id" or makes a new one. The grey content view follows the cell's size on every
 * resize.
 */
#include "PersionViewCell.h"

#include "LastPQView.h"
#include "MiddleInfoView.h"
#include "MyGiftView.h"
#include "MyLableView.h"
#include "PersionalTopView.h"
#include "ProfilePanels.h"
#include "UserDetail.h"
#include "platform/CurrentMember.h"
#include "platform/Device.h"
#include "platform/LooseValue.h"
#include "platform/TableView.h"

#include <QLabel>

PersionViewCell::PersionViewCell(const QString &reuseIdentifier, QWidget *parent)
    : TableViewCell(reuseIdentifier, parent)
{
    setSelectionStyle(SelectionStyle::None);
    textLabel()->hide();
    m_contentView = new QWidget(this);
    m_contentView->setObjectName("cellContentView");
    m_contentView->setAutoFillBackground(true);
    QPalette palette = m_contentView->palette();
    palette.setColor(QPalette::Window, QColor::fromRgbF(0.94f, 0.94f, 0.94f));
    m_contentView->setPalette(palette);
}

void PersionViewCell::resizeEvent(QResizeEvent *event)
{
    TableViewCell::resizeEvent(event);
    // Keeps the grey background over the whole cell; the panels are children of this view, not of
    // the cell.
    m_contentView->setGeometry(rect());
}

PersionViewCell *PersionViewCell::registCell(TableView *tableView)
{
    const QString identifier = QStringLiteral("id");
    if (auto *cell =
            qobject_cast<PersionViewCell *>(tableView->dequeueReusableCellWithIdentifier(identifier)))
        return cell;
    return new PersionViewCell(identifier);
}

const QStringList &PersionViewCell::detailTitles()
{
    static const QStringList titles{"生日", "签名", "星座",     "职业",     "情感",
                                    "家乡", "兴趣", "常出没地", "个人说明", "注册时间"};
    return titles;
}

void PersionViewCell::setContents(const QList<PersionGiftModel> &giftList, const PersionalDetailInfo &info,
                                  const LastPQModel &lastPQ, const IndexPath &indexPath)
{
    // deleteLater waits for the event loop, so hiding first keeps the old panel from showing
    // beside the new one in the meantime.
    for (QWidget *child : m_contentView->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        child->hide();
        child->deleteLater();
    }
    // The panels of the row the cell showed before are no longer this row's.
    m_topView = nullptr;
    m_lastView = nullptr;
    m_middleView = nullptr;
    m_giftView = nullptr;
    // The row 2 label panel is not kept in a member pointer, so no accessor returns it.
    switch (indexPath.row) {
    case 0:
        addTopView(info);
        break;
    case 1:
        addLastPQView(lastPQ, info);
        break;
    case 2:
        addMyLabelView(info);
        break;
    case 3:
        addMiddleView(info);
        break;
    case 4:
        addGiftView(giftList, info);
        break;
    default:
        break;
    }
}

QString PersionViewCell::getPQTitle(const PersionalDetailInfo &info)
{
    if (CurrentMember::is(LooseValue::text(info.userId())))
        return QStringLiteral("我");
    // Gender "1" gives 她; "0" or an empty gender reads as 0 and gives 他.
    return LooseValue::integer(info.gender()) != 0 ? QStringLiteral("她") : QStringLiteral("他");
}

QString PersionViewCell::getBirthDay(const QString &milliseconds)
{
    // Tested first so that a blank date shows empty instead of being converted as 0.
    if (milliseconds.trimmed().isEmpty())
        return QStringLiteral("");
    return UserDetail::transforMillisecondToDateWith(LooseValue::integer(milliseconds));
}

QStringList PersionViewCell::getDataInfoArray(const PersionalDetailInfo &info)
{
    // A field the record lacks shows empty.
    auto text = [](const QString &value) { return value.isNull() ? QStringLiteral("") : value; };
    // The order matches detailTitles entry for entry, with birthday first and registration time
    // last, both converted to dates.
    return {getBirthDay(info.birthday()),
            text(info.signature()),
            text(info.constellation()),
            text(info.job()),
            text(info.emotional()),
            text(info.home()),
            text(info.interest()),
            text(info.visits()),
            text(info.note()),
            getBirthDay(info.create_date())};
}

void PersionViewCell::addTopView(const PersionalDetailInfo &info)
{
    auto *top = new PersionalTopView(m_contentView);
    top->setGeometry(0, 0, Device::screenWidth(), 160);
    top->setTopViewContents(info);
    top->show();
    m_topView = top;
}

void PersionViewCell::addLastPQView(const LastPQModel &lastPQ, const PersionalDetailInfo &info)
{
    auto *last = new LastPQView(QRect(0, 0, Device::screenWidth(), 70), m_contentView);
    // On another member's record with gender 1 this reads "她的Pelmo".
    last->setTitle(QStringLiteral("%1的Pelmo").arg(getPQTitle(info)));
    last->setLastPQContents(lastPQ);
    last->show();
    m_lastView = last;
}

void PersionViewCell::addMyLabelView(const PersionalDetailInfo &info)
{
    // Made without a size: up to three labels the panel shows no white behind them.
    auto *labels = new MyLableView(QRect(), m_contentView);
    labels->setTitle(QStringLiteral("%1的标签").arg(getPQTitle(info)));
    labels->setLabelContents(info);
    labels->show();
}

void PersionViewCell::addMiddleView(const PersionalDetailInfo &info)
{
    // 400 is room for ten detail rows of 40 px each.
    auto *middle = new MiddleInfoView(QRect(0, 0, Device::screenWidth(), 400), m_contentView);
    middle->setItemContents(detailTitles(), getDataInfoArray(info));
    middle->show();
    m_middleView = middle;
}

void PersionViewCell::addGiftView(const QList<PersionGiftModel> &giftList, const PersionalDetailInfo &info)
{
    // Made without a size; setGiftList sets its geometry from the gift count.
    auto *gifts = new MyGiftView(QRect(), m_contentView);
    gifts->setTitle(QStringLiteral("%1的礼物").arg(getPQTitle(info)));
    gifts->setGiftList(giftList);
    gifts->show();
    m_giftView = gifts;
}
