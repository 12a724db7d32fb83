/*
 * Shows the member's comma-separated interests as labels, three per line, to the right of a title,
 * then picks the panel height from the label count. lineStep measures one line of the 15-point
 * system font so that further lines stay evenly spaced. With three or fewer labels the panel keeps
 * its size. If it was made with zero height, it takes a fixed height and skips its base painting.
 */
#include "MyLableView.h"

#include "app/BaseInfo.h"
#include "app/Views.h"
#include "app/ZTString.h"
#include "platform/Device.h"

#include <QLabel>
#include <QtMath>

MyLableView::MyLableView(const QRect &frame, QWidget *parent) : BVBaseCustomView(frame, parent)
{
    setObjectName("labelView");
}

QStringList MyLableView::getSomebodyInterest(const QString &interest)
{
    if (interest.isNull())
        return {};
    if (interest.contains(QLatin1Char(',')))
        return interest.split(QLatin1Char(','));
    return {interest};
}

int MyLableView::getSelfHeight(int count)
{
    if (count <= 3)
        return 0;
    if (count <= 6)
        return 70;
    // Past three lines, each further line is one label line lower.
    const int lines = (count + 2) / 3;
    // Seven labels make (7 + 2) / 3 = 3 lines and give 90. Ten labels make four lines and add one
    // lineStep.
    return 90 + (lines - 3) * lineStep();
}

void MyLableView::paintEvent(QPaintEvent *event)
{
    if (!m_sizeless)
        BVBaseCustomView::paintEvent(event);
}

int MyLableView::lineStep()
{
    return qCeil(size_With_Font(QStringLiteral("标"), BaseInfo::systemFontOfSize(15)).height()) + 10;
}

void MyLableView::setLabelContents(const PersionalDetailInfo &info)
{
    m_titleLabel = Views::label(this, QRectF(10, 0, 70, 49.5), m_title, 15, Qt::gray, 0, "labelTitleLabel");
    const QStringList labels = getSomebodyInterest(info.interest());
    const qreal left = m_titleLabel->geometry().right() + 1 + 30;
    for (int i = 0; i < labels.size(); ++i) {
        const QSizeF size = size_With_Font(labels.at(i), BaseInfo::systemFontOfSize(15));
        // Each label is at most 60 wide, and its column step uses its own width plus 30.
        const qreal w = qMin<qreal>(60, qCeil(size.width()));
        const qreal h = qCeil(size.height());
        Views::label(this, QRectF(left + (i % 3) * (w + 30), (h + 10) * (i / 3) + 10, w, h), labels.at(i), 15,
                     Qt::black, 0, QStringLiteral("interestLabel%1").arg(i));
    }
    const int height = getSelfHeight(int(labels.size()));
    if (height > 0) {
        setGeometry(0, 0, Device::screenWidth(), height);
        addBottomLine();
        return;
    }
    // A panel made without a size shows its labels over the row's own colour,
    // with no white behind them and no line under them.
    m_sizeless = this->height() == 0;
    // The height tested here is the one the panel was made with, since setGeometry only runs after
    // the test.
    if (m_sizeless)
        setGeometry(0, 0, Device::screenWidth(), kSizelessHeight);
    else
        addBottomLine();
}
