/*
 * Lays out and fills one 240-point feed row. The constructor places every subview once at
 * positions worked out from the screen width. updateCellWithData then refills the same views for
 * each post, so a reused row has to overwrite or clear everything it shows. itemIndex, which the
 * list sets before filling, decides whether the avatar is hidden and whether the appointment mark
 * is forced on. paintEvent draws the white background and the two lines that frame the count row.
 */
#include "ForumCell.h"

#include "FeedDate.h"
#include "FeedPictures.h"
#include "PQModel.h"
#include "app/BaseInfo.h"
#include "app/Views.h"
#include "net/BBExtensions.h"
#include "platform/Device.h"
#include "platform/ImageView.h"
#include "platform/LooseValue.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace {

const QColor kLine = QColor::fromRgbF(0.86f, 0.86f, 0.86f);
const QColor kGrey(128, 128, 128);
const QColor kLightGrey(170, 170, 170);
const QColor kDarkGrey(85, 85, 85);
constexpr int kNicknameMaxWidth = 100;

QLabel *addLabel(QWidget *parent, const QRectF &frame, float font, const QColor &color, int alignment,
                 const QString &name)
{
    // Labels start empty and let taps pass through to the row (Views::TapThrough).
    return Views::label(parent, frame, QString(), font, color, alignment, name, Views::TapThrough);
}

ImageView *addImage(QWidget *parent, const QRect &frame, const QString &name)
{
    auto *view = new ImageView(parent);
    view->setObjectName(name);
    view->setGeometry(frame);
    return view;
}

} // namespace

ForumCell::ForumCell(const QString &reuseIdentifier, QWidget *parent) : TableViewCell(reuseIdentifier, parent)
{
    setSelectionStyle(SelectionStyle::None);
    const int w = Device::screenWidth();
    // The row is sized once for the whole screen width; all x positions below assume this width.
    resize(w, kHeight);

    m_headButton = new QPushButton(this);
    m_headButton->setObjectName(QStringLiteral("headButton"));
    m_headButton->setAccessibleName(QStringLiteral("头像"));
    m_headButton->setFocusPolicy(Qt::NoFocus);
    m_headButton->setGeometry(20, 10, 40, 40);
    m_headButton->setStyleSheet(
        QStringLiteral("QPushButton{border:none;border-radius:5px;background:#d3d3d3;}"));
    // The head picture is a child of the head button, so taps on it reach the button.
    m_headImage = addImage(m_headButton, QRect(0, 0, 40, 40), QStringLiteral("headImage"));
    m_headImage->setContentMode(ImageView::ContentMode::AspectFill);
    m_headImage->setCornerRadius(5);
    // "hide" is the default avatar until a post is filled in.
    FeedPictures::show(m_headImage, QStringLiteral("hide"));

    // Zero width here; updateCellWithData sizes the label to each nickname.
    m_nickNameLa = addLabel(this, QRectF(70, 18, 0, 14), 13, Qt::black, 0, QStringLiteral("nickNameLa"));
    m_sexIV = addImage(this, QRect(80, 18, 14, 15), QStringLiteral("sexIV"));
    m_sexIV->setContentMode(ImageView::ContentMode::AspectFit);
    m_dateIV = addImage(this, QRect(130, 14, 45, 23), QStringLiteral("dateIV"));
    m_dateIV->setContentMode(ImageView::ContentMode::AspectFit);
    m_dateLa = addLabel(this, QRectF(20, 50, 120, 25), 12, kLightGrey, 0, QStringLiteral("dateLa"));
    m_textLa = addLabel(this, QRectF(20, 70, w - 40, 45), 12, kGrey, 0, QStringLiteral("textLa"));
    m_textLa->setWordWrap(true);
    m_textLa->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    for (int i = 0; i < kPictureSlots; ++i) {
        // Spreads the three 80-point slots with equal margins; on a 375-point screen the step is
        // 46.5 + 80 = 126.5, giving x = 21, 147.5 and 274, so the last slot ends 21 points from
        // the right edge.
        const qreal x = 21 + i * ((w - 282) / 2.0 + 80);
        ImageView *slot =
            addImage(this, QRectF(x, 122, 80, 69).toAlignedRect(), QStringLiteral("picture%1").arg(i));
        slot->setContentMode(ImageView::ContentMode::AspectFill);
        slot->setCornerRadius(5);
        m_pictures.append(slot);
    }

    // The order of these calls sets the order of m_counts, which updateCellWithData fills as
    // reply, gift, love and tread.
    buildCountGroup(0, QStringLiteral("coment"), QStringLiteral("评论:"));
    buildCountGroup(1, QStringLiteral("gift_y"), QStringLiteral("礼物:"));
    buildCountGroup(2, QStringLiteral("love_y"), QStringLiteral("爱心:"));
    buildCountGroup(3, QStringLiteral("tile"), QStringLiteral("板砖:"));
}

void ForumCell::buildCountGroup(int index, const QString &icon, const QString &caption)
{
    // Four 70-point groups with equal side margins; on a 375-point screen the step is 23.67 + 70,
    // giving x of about 12, 105.7, 199.3 and 293, so the last group ends at 363.
    const qreal x = 12 + index * ((Device::screenWidth() - 304) / 3.0 + 70);
    auto *group = new QWidget(this);
    group->setObjectName(QStringLiteral("countGroup%1").arg(index));
    // The group ignores the mouse, so taps fall through to the row.
    group->setAttribute(Qt::WA_TransparentForMouseEvents);
    group->setGeometry(QRectF(x, 200, 70, 35).toAlignedRect());
    ImageView *iconView =
        addImage(group, QRectF(0, 11.5, 13, 12).toAlignedRect(), QStringLiteral("countIcon"));
    FeedPictures::show(iconView, icon);
    QLabel *captionLabel = addLabel(group, QRectF(20, 10, 50, 15), 11, kGrey, 0, QStringLiteral("caption"));
    captionLabel->setText(caption);
    m_counts.append(
        addLabel(group, QRectF(45, 10, 30, 15), 11, kDarkGrey, 1, QStringLiteral("count%1").arg(index)));
}

QString ForumCell::transforMillisecondToDateWith(qint64 milliseconds)
{
    return FeedDate::text(milliseconds, FeedDate::kPostTime);
}

void ForumCell::updateCellWithData(const QVariant &row)
{
    // The row is read only through this map; each text field goes through LooseValue::text.
    const QVariantMap copy = dictionaryIngoreNullWithDictionary(row);
    auto text = [&copy](const char *key) { return LooseValue::text(copy.value(QString::fromLatin1(key))); };

    // Segment 4 shows the "hide" picture instead of the poster's head; every other segment loads
    // "headimg" over the "headImage" placeholder.
    if (m_itemIndex == 4)
        FeedPictures::show(m_headImage, QStringLiteral("hide"));
    else
        FeedPictures::load(m_headImage, text("headimg"), QStringLiteral("headImage.jpg"));

    m_nickNameLa->setText(text("nickname"));
    // The nickname is cut to 100 points, and the icons after it follow its real width; for example
    // a 40-point name ends at 110, so the sex icon goes to 120 and the appointment mark to 170.
    const qreal nickWidth = qMin<qreal>(
        kNicknameMaxWidth, QFontMetricsF(m_nickNameLa->font()).horizontalAdvance(m_nickNameLa->text()));
    m_nickNameLa->setGeometry(QRectF(70, 18, nickWidth, 14).toAlignedRect());
    const int nickRight = m_nickNameLa->x() + m_nickNameLa->width();

    // A gender of 0 shows "man"; any other value shows "woman".
    FeedPictures::show(m_sexIV, LooseValue::integer(copy.value(QStringLiteral("gender"))) == 0
                                    ? QStringLiteral("man")
                                    : QStringLiteral("woman"));
    m_sexIV->move(nickRight + 10, 18);
    m_dateIV->move(nickRight + 60, 14);

    m_counts.at(0)->setText(text("reply"));
    m_counts.at(1)->setText(text("gift"));
    m_counts.at(2)->setText(text("love"));
    m_counts.at(3)->setText(text("tread"));

    m_dateLa->setText(FeedDate::postTime(copy.value(QStringLiteral("create_date"))));
    m_textLa->setText(text("content"));

    const bool appointment = LooseValue::integer(copy.value(QStringLiteral("appointments"))) != 0;
    // Segment 3 always shows the appointment mark; elsewhere it shows only when "appointments" is
    // non-zero, and the empty name clears it.
    FeedPictures::show(m_dateIV, appointment || m_itemIndex == 3 ? QStringLiteral("date") : QString());

    // A reused row never shows an earlier post's pictures.
    for (ImageView *slot : std::as_const(m_pictures))
        slot->setImageWithURL(QString());
    const QVariant imgs = copy.value(QStringLiteral("imgs"));
    // The slots were already cleared, so a post without "imgs" shows three empty slots.
    if (!imgs.isValid())
        return;
    const QStringList pieces = PQModel::pictures(LooseValue::text(imgs));
    // Only the first kPictureSlots addresses are shown; any further ones are dropped.
    for (int i = 0; i < pieces.size() && i < kPictureSlots; ++i)
        FeedPictures::load(m_pictures.at(i), pieces.at(i), QStringLiteral("pelmo"));
}

void ForumCell::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // The white fill also covers the previous contents, since the row paints its own background.
    p.fillRect(rect(), Qt::white);
    // Lines at y 200 and 237 bracket the count groups, which run from 200 to 235.
    p.fillRect(QRect(0, 200, width(), 1), kLine);
    p.fillRect(QRect(0, 237, width(), 1), kLine);
}
