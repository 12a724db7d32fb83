/*
 * Builds the cell for one post in a list. Its avatar, name, time, content, three pictures and four
 * counts are placed once in the constructor with placeholder text. updateNSdiction refills them
 * from a row dictionary after dictionaryIngoreNullWithDictionary. paintEvent draws a white ground
 * and a hairline between the pictures and the counts.
 */
#include "MyShowTableViewCell.h"

#include "app/BaseInfo.h"
#include "app/Views.h"
#include "feed/FeedDate.h"
#include "feed/FeedPictures.h"
#include "feed/FeedViews.h"
#include "feed/PQModel.h"
#include "net/BBExtensions.h"
#include "platform/Device.h"
#include "platform/ImageView.h"
#include "platform/LooseValue.h"

#include <QLabel>
#include <QPainter>

namespace {

QLabel *addLabel(QWidget *parent, const QRectF &frame, const QString &text, float font, const QColor &color,
                 const QString &name)
{
    return Views::label(parent, frame, text, font, color, 0, name, Views::TapThrough);
}

} // namespace

MyShowTableViewCell::MyShowTableViewCell(const QString &reuseIdentifier, QWidget *parent)
    : TableViewCell(reuseIdentifier, parent)
{
    setSelectionStyle(SelectionStyle::None);
    const int w = Device::screenWidth();
    // The cell spans the screen width at the fixed kHeight.
    resize(w, kHeight);
    m_headImage = new ImageView(this);
    m_headImage->setObjectName(QStringLiteral("headImage"));
    m_headImage->setGeometry(20, 10, 50, 50);
    m_headImage->setContentMode(ImageView::ContentMode::AspectFill);
    m_headImage->setCornerRadius(5);
    m_nameLabel = addLabel(this, QRectF(80, 10, 100, 30), QStringLiteral("Pelmo"), 14, Qt::black,
                           QStringLiteral("nameLabel"));
    m_timeLabel = addLabel(this, QRectF(w - 70, 10, 120, 30), QStringLiteral("01/9 10:52"), 11,
                           QColor(170, 170, 170), QStringLiteral("timeLabel"));
    m_contentLabel =
        addLabel(this, QRectF(20, 73, w - 40, 30), QString(), 14, Qt::black, QStringLiteral("contentLabel"));
    m_contentLabel->setWordWrap(true);
    m_contentLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The pictures are laid three across with 10 px gaps. On a 375 px screen each is 105 px wide,
    // at x 20, 135 and 250, ending at 355 with a 20 px right margin.
    const qreal pictureWidth = w / 3.0 - 20;
    for (int i = 0; i < 3; ++i) {
        auto *picture = new ImageView(this);
        picture->setObjectName(QStringLiteral("picture%1").arg(i));
        // The picture tags count up from kFirstPictureTag in left-to-right order.
        picture->setProperty("tag", kFirstPictureTag + i);
        picture->setGeometry(QRectF(20 + i * (pictureWidth + 10), 105, pictureWidth, 80).toAlignedRect());
        picture->setContentMode(ImageView::ContentMode::AspectFill);
        picture->setCornerRadius(5);
        m_pictures.append(picture);
    }
    const QStringList icons{QStringLiteral("psd_massgae"), QStringLiteral("psd_gif"),
                            QStringLiteral("psd_love"), QStringLiteral("psd_boardImage")};
    const QStringList captions{QStringLiteral("评论:"), QStringLiteral("礼物:"), QStringLiteral("爱心:"),
                               QStringLiteral("板砖:")};
    const QStringList names{QStringLiteral("comentLabel"), QStringLiteral("giftLabel"),
                            QStringLiteral("loveLabel"), QStringLiteral("boerdLabel")};
    for (int i = 0; i < 4; ++i) {
        // Each count group is 80 px wide from x 15, with the icon at x, the caption at x + 17 and
        // the number at x + 47. For example, group 3 places them at 255, 272 and 302.
        const int x = 15 + 80 * i;
        auto *icon = new ImageView(this);
        icon->setObjectName(QStringLiteral("countIcon%1").arg(i));
        icon->setGeometry(x, 211, 13, 12);
        FeedPictures::show(icon, icons.at(i));
        addLabel(this, QRectF(x + 17, 205, 30, 24), captions.at(i), 10, QColor(128, 128, 128),
                 QStringLiteral("countCaption%1").arg(i));
        // m_counts keeps the order reply, gift, love, tread, which updateNSdiction relies on when
        // filling them by index.
        m_counts.append(addLabel(this, QRectF(x + 47, 205, 30, 24), QStringLiteral("11"), 10,
                                 QColor(128, 128, 128), names.at(i)));
    }
}

QString MyShowTableViewCell::transforMillisecondToDateWith(qint64 milliseconds)
{
    return FeedDate::text(milliseconds, FeedDate::kDayAndClock);
}

void MyShowTableViewCell::updateNSdiction(const QVariant &row)
{
    const QVariantMap copy = dictionaryIngoreNullWithDictionary(row);
    // Each value is read as text through LooseValue, so a missing key gives LooseValue's text for
    // an empty variant.
    auto text = [&copy](const char *key) { return LooseValue::text(copy.value(QString::fromLatin1(key))); };
    m_nameLabel->setText(text("nickname"));
    FeedPictures::load(m_headImage, text("headimg"), QStringLiteral("webwxgetmsgimg.jpg"));
    m_contentLabel->setText(text("content"));
    m_timeLabel->setText(
        transforMillisecondToDateWith(LooseValue::integer(copy.value(QStringLiteral("create_date")))));
    // These four indexes rely on the constructor always making exactly four count labels.
    m_counts.at(0)->setText(text("reply"));
    m_counts.at(1)->setText(text("gift"));
    m_counts.at(2)->setText(text("love"));
    m_counts.at(3)->setText(text("tread"));

    // A reused row never shows an earlier post's pictures.
    for (ImageView *picture : std::as_const(m_pictures))
        picture->setImageWithURL(QString());
    const QVariant imgs = copy.value(QStringLiteral("imgs"));
    // Without an "imgs" key the pictures stay cleared.
    if (!imgs.isValid())
        return;
    const QStringList pieces = PQModel::pictures(LooseValue::text(imgs));
    // Pieces beyond the three pictures are dropped; with fewer pieces, the remaining pictures stay
    // blank.
    for (int i = 0; i < pieces.size() && i < m_pictures.size(); ++i)
        m_pictures.at(i)->setImageWithURL(pieces.at(i));
}

void MyShowTableViewCell::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    // The half-pixel line at y 200 falls between the pictures, which end at 185, and the counts
    // row, which starts at 205.
    p.fillRect(QRectF(0, 200, width(), 0.5), QColor::fromRgbF(0.89f, 0.89f, 0.89f));
}
