/*
 * Builds the feed's segment bar and moves its selection. setPQitems deletes every direct child and
 * rebuilds the items, separators, bottom line and green underline, then selects the first item.
 * buttonClick marks the new item and slides the underline to it. Only when the slide finishes is
 * the item's tag passed to the weak delegate.
 */
#include "PQSegmentDock.h"

#include "PQSegmentItem.h"
#include "app/Hairline.h"
#include "platform/Device.h"
#include "platform/ViewAnimation.h"

namespace {

const QColor kSeparator = QColor::fromRgbF(0.86f, 0.86f, 0.86f);
const QColor kGreen = QColor::fromRgbF(0.0f, 0.72f, 0.32f);
constexpr int kItemHeight = 40;

} // namespace

PQSegmentDock::PQSegmentDock(const QRect &frame, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("segmentDock"));
    setGeometry(frame);
}

void PQSegmentDock::setPQitems(const QStringList &titles)
{
    // The old items, separators and underline are all direct children, so this clears the bar.
    // m_items and m_greenLineView are reset because their pointers now dangle.
    for (QWidget *child : findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        delete child;
    m_items.clear();
    m_greenLineView = nullptr;
    // Always a fifth of the screen, however many titles there are.
    const qreal itemWidth = Device::screenWidth() / 5.0;
    for (int i = 0; i < titles.size(); ++i) {
        auto *item = new PQSegmentItem(this);
        // Tags count up from kFirstTag, so the third title gets tag 13.
        item->setObjectName(QStringLiteral("segmentItem%1").arg(kFirstTag + i));
        item->setTag(kFirstTag + i);
        item->settitle(titles.at(i));
        // For example, on a 375 px screen each item is 75 px wide and item 2 starts at x 150.
        item->setGeometry(QRectF(itemWidth * i, 0, itemWidth, kItemHeight).toAlignedRect());
        connect(item, &QAbstractButton::clicked, this, [this, item] { buttonClick(item); });
        item->show();
        m_items.append(item);
    }
    // The thin lines lie over the items' grounds.
    for (const PQSegmentItem *item : m_items)
        (new Hairline(QRectF(item->x() - 0.5, 6, 1, 28), kSeparator, this))->show();
    QColor underline = kSeparator;
    underline.setAlphaF(0.5);
    (new Hairline(QRectF(10, 39, width() - 20, 0.8), underline, this))->show();
    m_greenLineView = new QWidget(this);
    m_greenLineView->setObjectName(QStringLiteral("greenLineView"));
    m_greenLineView->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_greenLineView->setAutoFillBackground(true);
    QPalette palette = m_greenLineView->palette();
    palette.setColor(QPalette::Window, kGreen);
    m_greenLineView->setPalette(palette);
    // The underline is inset 5 px from the item's edges; buttonClick keeps the same offset with
    // item->x() + 5.
    m_greenLineView->setGeometry(5, 38, qRound(itemWidth - 10), 2);
    m_greenLineView->show();
    // The first item is selected without a slide and without telling the delegate.
    if (!m_items.isEmpty()) {
        m_selected = m_items.first();
        m_selected->setSelected(true);
    }
    update();
}

void PQSegmentDock::buttonClick(PQSegmentItem *item)
{
    if (!item)
        return;
    if (m_selected)
        m_selected->setSelected(false);
    item->setSelected(true);
    m_selected = item;
    // The new slide starts wherever the cancelled one left the line.
    if (m_slide)
        m_slide->cancel();
    const int from = m_greenLineView->x();
    const int to = item->x() + 5;
    const int tag = item->tag();
    // A QPointer lets a frame that runs after setPQitems deleted the line skip the move.
    QPointer<QWidget> line = m_greenLineView;
    m_slide = ViewAnimation::animate(
        this, kSlideMs,
        [line, from, to](double t) {
            if (line)
                line->move(qRound(ViewAnimation::lerp(from, to, t)), line->y());
        },
        [this, tag](bool finished) {
            // A slide overtaken by a newer tap leaves the choice to the newer one.
            if (!finished)
                return;
            if (PQSegmentDockDelegate *delegate = m_mydelegate.get())
                delegate->segmentDockValueChanged(tag);
        });
}
