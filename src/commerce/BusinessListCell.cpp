/*
 * Builds and fills one row of the merchant list. The constructor places every subview once, at
 * fixed points on an 82-point row. updateWithData then rewrites the picture, the texts and the
 * activity mark from a back-end row each time the cell is reused, so no value from the previous
 * merchant stays.
 */
#include "BusinessListCell.h"

#include "BusinessModel.h"
#include "app/BaseInfo.h"
#include "app/Hairline.h"
#include "app/Pictures.h"
#include "app/Views.h"
#include "net/BBExtensions.h"
#include "platform/Device.h"
#include "platform/ImageView.h"
#include "platform/LabelFit.h"

#include <QLabel>

namespace {

// Grey for the secondary texts: description, followers and distance.
const QColor kGrey(128, 128, 128);

} // namespace

BusinessListCell::BusinessListCell(const QString &reuseIdentifier, QWidget *parent)
    : TableViewCell(reuseIdentifier, parent)
{
    setSelectionStyle(SelectionStyle::None);
    const int W = Device::screenWidth();
    // The row is screen width by the class's kHeight; the subviews below sit at fixed offsets from
    // the left, except the activity mark, which hangs from the right edge.
    resize(W, kHeight);
    m_picture = new ImageView(this);
    m_picture->setObjectName(QStringLiteral("businessPicture"));
    m_picture->setGeometry(10, 10, 75, 62);
    m_picture->setContentMode(ImageView::ContentMode::AspectFill);
    m_picture->setStyleSheet(QStringLiteral("background: rgb(204,204,204);"));
    // The placeholder picture; updateWithData passes the same one along with each photo URL.
    m_picture->setImage(Pictures::pixmap(QStringLiteral("shangjia"), QSize(75, 62)).toImage());
    m_nameLabel = Views::label(this, QRectF(95, 15, 213, 12), QString(), 12, Qt::black, 0,
                               QStringLiteral("businessName"));
    m_titleLabel =
        Views::label(this, QRectF(95, 37, 213, 10), QString(), 10, kGrey, 0, QStringLiteral("businessTitle"));
    // A one-point line at y 81, the last point of the 82-point row.
    new Hairline(QRectF(0, 81, W, 1), QColor::fromRgbF(0.89, 0.89, 0.89), this);
    Views::icon(this, QRectF(95, 57, 10, 10), QStringLiteral("people"));
    m_followerLabel =
        Views::label(this, QRectF(110, 57, 80, 10), BusinessModel::followerText(QStringLiteral("0")), 10,
                     kGrey, 0, QStringLiteral("businessFollowers"));
    Views::icon(this, QRectF(197, 57, 10, 12), QStringLiteral("location"));
    m_distanceLabel = Views::label(this, QRectF(212, 57, 100, 10), QString(), 10, kGrey, 0,
                                   QStringLiteral("businessDistance"));
    // A 40-point corner at the top right, for example at x 335 on a 375-point screen; it stays
    // hidden until a row names an activity.
    m_activityTag = Views::icon(this, QRectF(W - 40, 0, 40, 40), QStringLiteral("activityTag"));
    m_activityTag->setObjectName(QStringLiteral("activityTag"));
    m_activityTag->setAccessibleName(QStringLiteral("活动"));
    m_activityTag->hide();
}

void BusinessListCell::updateWithData(const QVariantMap &row)
{
    const QVariantMap d = dictionaryIngoreNullWithDictionary(row);
    m_picture->setImageWithURL(BusinessModel::describe(d.value(BusinessModel::SmallPhoto)),
                               Pictures::pixmap(QStringLiteral("shangjia"), QSize(75, 62)).toImage());
    m_nameLabel->setText(BusinessModel::describe(d.value(BusinessModel::Name)));
    // A merchant without a description shows none, not the one the reused row showed.
    m_titleLabel->setText(d.contains(BusinessModel::Title)
                              ? BusinessModel::describe(d.value(BusinessModel::Title))
                              : QString());
    m_followerLabel->setText(
        QStringLiteral("关注人数：%1人").arg(BusinessModel::describe(d.value(BusinessModel::MemberNum))));
    m_distanceLabel->setText(BusinessModel::distanceText(d.value(BusinessModel::Distance)));
    // A blank activity name hides the mark, so a reused row does not keep the previous merchant's
    // mark.
    const bool activity = !BaseInfo::isBlankString(d.value(BusinessModel::ActivityName));
    m_activityTag->setVisible(activity);
    // The activity corner covers the row's top right: a long name and title
    // end before it rather than under it.
    for (QLabel *label : {m_nameLabel, m_titleLabel})
        LabelFit::stopBefore(label, activity ? m_activityTag->x() : QWIDGETSIZE_MAX, {.widest = 213});
}
