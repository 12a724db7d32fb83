/*
 * Lays out one fixed-height giver row and fills it in two steps. The constructor places the
 * avatar, name, gift text with its small icon, and date at fixed points, measured against the
 * screen width. updataWithDiction then fills the name, avatar and date from the row map, and the
 * list calls setRowText separately for the gift wording and icon. A transparent button over the
 * avatar gives the list something to connect a tap to.
 */
#include "GiftsDetailCell.h"

#include "FeedDate.h"
#include "FeedPictures.h"
#include "FeedViews.h"
#include "app/BaseInfo.h"
#include "app/Views.h"
#include "platform/Device.h"
#include "platform/ImageView.h"
#include "platform/LooseValue.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace {

QLabel *addLabel(QWidget *parent, const QRectF &frame, float font, const QColor &color, int alignment,
                 const QString &name)
{
    return Views::label(parent, frame, QString(), font, color, alignment, name, Views::TapThrough);
}

} // namespace

GiftsDetailCell::GiftsDetailCell(const QString &reuseIdentifier, QWidget *parent)
    : TableViewCell(reuseIdentifier, parent)
{
    setSelectionStyle(SelectionStyle::None);
    // The width comes from the screen, not the cell, so the date label can be placed before the
    // table sizes the cell; on a 375-wide screen it spans x 265 to 365.
    const int w = Device::screenWidth();
    resize(w, kHeight);
    m_headIV = FeedViews::rowHead(this);
    m_nicknameLa = addLabel(this, QRectF(60, 12, 100, 15), 14, Qt::black, 0, QStringLiteral("nicknameLa"));
    m_textLa = addLabel(this, QRectF(60, 32, 90, 15), 13, QColor(128, 128, 128), 0, QStringLiteral("textLa"));
    m_imageview = new ImageView(this);
    m_imageview->setObjectName(QStringLiteral("imageview"));
    m_imageview->setGeometry(150, 32, 15, 15);
    m_imageview->setContentMode(ImageView::ContentMode::AspectFit);
    m_dateLa =
        addLabel(this, QRectF(w - 110, 12, 100, 15), 12, QColor(170, 170, 170), 2, QStringLiteral("dateLa"));
    // The button covers the 40x40 avatar area at (10,10) and has no border or background, so the
    // avatar shows through while taps land on the button.
    m_headBtn = new QPushButton(this);
    m_headBtn->setObjectName(QStringLiteral("headBtn"));
    m_headBtn->setAccessibleName(QStringLiteral("送礼人头像"));
    m_headBtn->setFocusPolicy(Qt::NoFocus);
    m_headBtn->setGeometry(10, 10, 40, 40);
    m_headBtn->setStyleSheet(QStringLiteral("QPushButton{border:none;background:transparent;}"));
}

QString GiftsDetailCell::transforMillisecondToDateWith(qint64 milliseconds)
{
    return FeedDate::text(milliseconds, FeedDate::kGiverTime);
}

void GiftsDetailCell::updataWithDiction(const QVariant &row, int userType)
{
    // The user type plays no part here; the controller words the gift text itself and passes it in
    // through setRowText.
    Q_UNUSED(userType);
    // A row that is not a map becomes an empty map, so a reused cell gets every label refilled
    // from missing values rather than keeping the previous row's text.
    const QVariantMap fields = row.typeId() == QMetaType::QVariantMap ? row.toMap() : QVariantMap();
    m_nicknameLa->setText(LooseValue::text(fields.value(QStringLiteral("name"))));
    FeedPictures::load(m_headIV, LooseValue::text(fields.value(QStringLiteral("img1"))),
                       QStringLiteral("webwxgetmsgimg.jpg"));
    // create_date is read as an integer count of milliseconds and turned into the giver-time
    // wording.
    m_dateLa->setText(
        transforMillisecondToDateWith(LooseValue::integer(fields.value(QStringLiteral("create_date")))));
}

void GiftsDetailCell::setRowText(const QString &text, const QString &iconName)
{
    m_textLa->setText(text);
    FeedPictures::show(m_imageview, iconName);
}

void GiftsDetailCell::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Only a white fill is painted; the child labels and images draw on top of it.
    p.fillRect(rect(), Qt::white);
}
