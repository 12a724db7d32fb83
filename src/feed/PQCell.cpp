/*
 * Fills one row of a post's detail table by deleting the row's content widget and building a new
 * one for the section. Section 0 gets a head view with this cell as its delegate, 1 a gift strip,
 * 2 a hearts row built here, and 3 the reply at the row's index; any other section stays empty.
 * The QPointer fields track the views made by the latest fill, and avatar taps reach the cell's
 * weakly held delegate.
 */
#include "PQCell.h"

#include "FeedPictures.h"
#include "FeedText.h"
#include "GiftView.h"
#include "PQHeadView.h"
#include "ReplyView.h"
#include "app/BaseInfo.h"
#include "app/Hairline.h"
#include "app/Views.h"
#include "platform/CurrentMember.h"
#include "platform/Device.h"
#include "platform/ImageView.h"
#include "platform/TableView.h"

#include <QLabel>
#include <QPainter>

namespace {

const QColor kGrey(128, 128, 128);
const QColor kLine = QColor::fromRgbF(0.89f, 0.89f, 0.89f, 0.5f);
const QString kCellId = QStringLiteral("cell");

QLabel *addLabel(QWidget *parent, const QString &text, float font, const QRectF &frame, const QString &name)
{
    // Labels are grey and let taps pass through.
    return Views::label(parent, frame, text, font, kGrey, 0, name, Views::TapThrough);
}

} // namespace

PQCell::PQCell(const QString &reuseIdentifier, QWidget *parent) : TableViewCell(reuseIdentifier, parent)
{
    setSelectionStyle(SelectionStyle::None);
    // An empty content widget exists from the start, so the first fill has one to delete.
    m_content = new QWidget(this);
    m_content->setObjectName(QStringLiteral("cellContent"));
}

PQCell *PQCell::registCell(TableView *tableView)
{
    // A dequeued widget that is not a PQCell is ignored in favour of a new cell, and with no table
    // a new cell is always made.
    if (tableView)
        if (auto *cell = qobject_cast<PQCell *>(tableView->dequeueReusableCellWithIdentifier(kCellId)))
            return cell;
    return new PQCell(kCellId);
}

bool PQCell::userSelf(const QVariant &memberId)
{
    return CurrentMember::isByNumber(memberId);
}

void PQCell::setPQCellContents(const PQModel &pqModel, const PQDetailModel &detailModel,
                               const IndexPath &indexPath)
{
    // A reused cell keeps nothing of the section it showed before.
    delete m_content;
    m_content = new QWidget(this);
    m_content->setObjectName(QStringLiteral("cellContent"));
    // Sized to the cell now; resizeEvent keeps it sized afterwards.
    m_content->setGeometry(rect());
    m_content->show();
    switch (indexPath.section) {
    case 0:
        addHeadView(pqModel, detailModel);
        break;
    case 1:
        addGiftView(detailModel);
        break;
    case 2:
        addSomeBodyGiftsView(detailModel);
        break;
    case 3: {
        const QList<ReplayModel> replies = detailModel.replyList();
        // A reply index outside the list leaves the row empty.
        if (indexPath.row >= 0 && indexPath.row < replies.size())
            addReplyView(replies.at(indexPath.row), detailModel, indexPath);
        break;
    }
    default:
        break;
    }
}

void PQCell::addHeadView(const PQModel &pqModel, const PQDetailModel &detailModel)
{
    auto *head = new PQHeadView(QRect(), m_content);
    head->setDelegate(this);
    head->setHeadViewContents(pqModel, detailModel);
    // The heart and brick controls are for other members' posts only.
    if (!userSelf(pqModel.memberId()))
        head->addLoveAndThead();
    head->show();
    // Views from earlier fills were children of the deleted content, so their QPointers are
    // already null.
    m_headView = head;
}

void PQCell::addGiftView(const PQDetailModel &detailModel)
{
    auto *gifts = new GiftView(QRect(0, 0, Device::screenWidth(), 30), m_content);
    gifts->setGiftsByModel(detailModel);
    gifts->show();
    m_giftView = gifts;
}

void PQCell::addSomeBodyGiftsView(const PQDetailModel &detailModel)
{
    const int w = Device::screenWidth();
    const bool own = userSelf(detailModel.memberId());
    auto *bar = new QWidget(m_content);
    bar->setObjectName(QStringLiteral("heartsRow"));
    // The row ignores the mouse, so taps reach the cell underneath.
    bar->setAttribute(Qt::WA_TransparentForMouseEvents);
    bar->setAutoFillBackground(true);
    QPalette palette = bar->palette();
    palette.setColor(QPalette::Window, Qt::white);
    bar->setPalette(palette);
    bar->setGeometry(0, 0, w, 30);
    (new Hairline(QRectF(0, 0, w, 0.5), kLine, bar))->show();

    // On the member's own post the count follows the first label directly; on others it starts 5
    // points further left.
    QLabel *first = addLabel(bar, own ? QStringLiteral("我") : QStringLiteral("T"), 15, QRectF(15, 5, 15, 20),
                             QStringLiteral("heartsFirst"));
    const QString count = PQDetailModel::countText(detailModel.love());
    const QString rest =
        own ? QStringLiteral("已收到%1颗").arg(count) : QStringLiteral("A已收到%1颗").arg(count);
    // The count text is measured at 13 points, capped at 120, and the heart sits 10 points past
    // its end.
    const qreal restWidth = FeedText::lineWidth(rest, 13, 120);
    const qreal firstRight = first->x() + first->width();
    QLabel *second = addLabel(bar, rest, 13, QRectF(own ? firstRight : firstRight - 5, 7, restWidth, 18),
                              QStringLiteral("heartsCount"));
    auto *heart = new ImageView(bar);
    heart->setObjectName(QStringLiteral("heartsIcon"));
    heart->setGeometry(second->x() + second->width() + 10, 8, 15, 15);
    FeedPictures::show(heart, QStringLiteral("love"));
    heart->show();
    // The arrow appears only when the heart count, read as a whole number, is above zero.
    if (PQDetailModel::integerValue(detailModel.love()) > 0) {
        auto *arrow = new ImageView(bar);
        arrow->setObjectName(QStringLiteral("heartsArrow"));
        arrow->setGeometry(w - 25, 8, 10, 16);
        FeedPictures::show(arrow, QStringLiteral("redRight"));
        arrow->show();
    }
    (new Hairline(QRectF(0, 29.5, w, 0.5), kLine, bar))->show();
    bar->show();
}

void PQCell::addReplyView(const ReplayModel &reply, const PQDetailModel &detailModel,
                          const IndexPath &indexPath)
{
    auto *view = new ReplyView(QRect(), indexPath.row, m_content);
    view->setReplysByModel(reply, detailModel);
    view->show();
    m_replyView = view;
}

void PQCell::selectHeadImage()
{
    // With no delegate set, or one already gone, a tap does nothing.
    if (PQCellDelgate *d = m_delegate.get())
        d->headImageSelect();
}

void PQCell::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor::fromRgbF(0.95f, 0.95f, 0.95f));
}

void PQCell::resizeEvent(QResizeEvent *event)
{
    TableViewCell::resizeEvent(event);
    // Keeps the content as large as the cell.
    if (m_content)
        m_content->setGeometry(rect());
}
