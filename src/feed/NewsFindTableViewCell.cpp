/*
 * Builds a 60-point row with a framed avatar, a name and an icon beside it, a grey line of text,
 * and a distance or time at the right. The constructor places every subview once. updateNsdiction
 * reads the record twice, as a raw map and as the copy from dictionaryIngoreNullWithDictionary,
 * and passes them to the update for the mode. Each update rewrites the texts and moves the name,
 * icon and distance views, since a reused row keeps the layout of whatever mode it last showed.
 * paintEvent draws the avatar's backing frame beneath the image.
 */
#include "NewsFindTableViewCell.h"

#include "FeedDate.h"
#include "FeedPictures.h"
#include "FeedText.h"
#include "app/BaseInfo.h"
#include "app/Views.h"
#include "net/BBExtensions.h"
#include "platform/DecimalText.h"
#include "platform/Device.h"
#include "platform/ImageView.h"
#include "platform/LooseValue.h"

#include <QLabel>
#include <QPainter>

namespace {

const QColor kLightGrey(170, 170, 170);
constexpr int kPicture = 40;
constexpr int kNameMaxWidth = 100;

QLabel *addLabel(QWidget *parent, const QRectF &frame, float font, const QColor &color, const QString &name)
{
    // Labels start empty and carry the TapThrough flag; their text comes from the updates.
    return Views::label(parent, frame, QString(), font, color, 0, name, Views::TapThrough);
}

} // namespace

NewsFindTableViewCell::NewsFindTableViewCell(const QString &reuseIdentifier, QWidget *parent)
    : TableViewCell(reuseIdentifier, parent)
{
    setSelectionStyle(SelectionStyle::None);
    const int w = Device::screenWidth();
    resize(w, kHeight);

    m_headImage = new ImageView(this);
    m_headImage->setObjectName(QStringLiteral("headImage"));
    m_headImage->setGeometry(10, 10, kPicture, kPicture);
    m_headImage->setContentMode(ImageView::ContentMode::AspectFill);
    m_headImage->setCornerRadius(5);

    m_namelabel = addLabel(this, QRectF(10 + kPicture + 10, 10, kNameMaxWidth, 20), 14, Qt::black,
                           QStringLiteral("namelabel"));
    m_sginimage = new ImageView(this);
    m_sginimage->setObjectName(QStringLiteral("sginimage"));
    // The icon starts 10 points right of the name's initial 100-wide box; updateNear moves it
    // after fitting the name.
    m_sginimage->setGeometry(m_namelabel->x() + m_namelabel->width() + 10, 12, 16, 16);
    m_sginimage->setContentMode(ImageView::ContentMode::AspectFit);

    m_contentLabel =
        addLabel(this, QRectF(60, 32, w - 60 - 85, 20), 13, kLightGrey, QStringLiteral("contentLabel"));
    m_contentLabel->setWordWrap(true);
    m_contentLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    m_dantenceLabel =
        addLabel(this, QRectF(w - 65, 10, 60, 20), 12, kLightGrey, QStringLiteral("dantenceLabel"));
    m_dantenceimage = new ImageView(this);
    m_dantenceimage->setObjectName(QStringLiteral("dantenceimage"));
    // The distance icon sits 13 points left of the distance label, and each mode that moves the
    // label moves the icon after it.
    m_dantenceimage->setGeometry(m_dantenceLabel->x() - 13, 12, 13, 15);
    m_dantenceimage->setContentMode(ImageView::ContentMode::AspectFit);
    FeedPictures::show(m_dantenceimage, QStringLiteral("psd_deance"));
}

QString NewsFindTableViewCell::transforMillisecondToDateWith(qint64 milliseconds)
{
    return FeedDate::text(milliseconds, FeedDate::kClock);
}

QString NewsFindTableViewCell::nearDistanceText(const QVariant &distance)
{
    // Example: 1234 becomes 1.234 and prints as 1KM; anything under 500 prints 0KM.
    const double metres = LooseValue::leadingDouble(LooseValue::text(distance));
    // "%.fKM": a half goes to the even neighbour, as the C library rounds it.
    return DecimalText::fixed(metres / 1000.0, 0) + QStringLiteral("KM");
}

QString NewsFindTableViewCell::businessDistanceText(const QVariant &distance)
{
    // A missing or null distance shows 0m.
    if (!distance.isValid() || LooseValue::isNull(distance))
        return QStringLiteral("0m");
    const QString text = LooseValue::text(distance);
    const double metres = LooseValue::leadingDouble(text);
    // Only above one kilometre does it switch to km with one decimal: 2340 gives 2.3km, while
    // exactly 1000 gives 1000m because the test is strict. Otherwise the raw text is kept, so
    // 800.0 shows as 800.0m.
    if (metres / 1000.0 > 1)
        return DecimalText::fixed(metres / 1000.0, 1) + QStringLiteral("km");
    return text + QStringLiteral("m");
}

void NewsFindTableViewCell::updateNsdiction(const QVariant &record, const QString &type)
{
    // raw is empty when the record is not a map. Distance and create_date are read from raw, every
    // other field from the copy.
    const QVariantMap raw = record.typeId() == QMetaType::QVariantMap ? record.toMap() : QVariantMap();
    const QVariantMap copy = dictionaryIngoreNullWithDictionary(record);
    if (type == QLatin1String("near"))
        updateNear(copy);
    else if (type == QLatin1String("business"))
        updateBusiness(raw, copy);
    else if (type == QLatin1String("message"))
        updateMessage(raw, copy);
}

void NewsFindTableViewCell::setName(const QString &name, qreal x, bool fitted)
{
    m_namelabel->setText(name);
    // A fitted name is measured at 14 points and capped at 100 wide; an unfitted one keeps the
    // full 100.
    const qreal width = fitted ? FeedText::lineWidth(name, 14, kNameMaxWidth) : kNameMaxWidth;
    m_namelabel->setGeometry(QRectF(x, 10, width, 20).toAlignedRect());
}

void NewsFindTableViewCell::setContent(const QString &text)
{
    m_contentLabel->setText(text);
}

void NewsFindTableViewCell::updateNear(const QVariantMap &copy)
{
    FeedPictures::load(m_headImage, LooseValue::text(copy.value(QStringLiteral("img4"))),
                       QStringLiteral("webwxgetmsgimg.jpg"));
    setName(LooseValue::text(copy.value(QStringLiteral("name"))), 10 + kPicture + 5, true);

    const QString gender = LooseValue::text(copy.value(QStringLiteral("gender"))).trimmed();
    // 1 picks one icon, while empty or 0 picks the other. Any other value passes an empty name to
    // FeedPictures::show.
    QString icon;
    if (gender == QLatin1String("1"))
        icon = QStringLiteral("woman");
    else if (gender.isEmpty() || gender == QLatin1String("0"))
        icon = QStringLiteral("man");
    FeedPictures::show(m_sginimage, icon);
    // The icon follows the fitted name, 10 points past its right edge.
    m_sginimage->move(m_namelabel->x() + m_namelabel->width() + 10, m_sginimage->y());

    setContent(LooseValue::text(copy.value(QStringLiteral("personage_explain"))));

    const QString distance = nearDistanceText(copy.value(QStringLiteral("distance")));
    m_dantenceLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_dantenceLabel->setText(distance);
    // The label is the text's width plus 10, ending 5 points from the screen edge. Example: text
    // 30 wide gives a 40-wide label at x screen width − 45.
    const qreal width = FeedText::lineWidth(distance, 12, 1000) + 10;
    const int right = Device::screenWidth() - 5;
    m_dantenceLabel->setGeometry(QRectF(right - width, 10, width, 20).toAlignedRect());
    m_dantenceimage->move(m_dantenceLabel->x() - 13, m_dantenceimage->y());
    // The icon is shown again because message mode hides it.
    m_dantenceimage->show();
}

void NewsFindTableViewCell::updateBusiness(const QVariantMap &raw, const QVariantMap &copy)
{
    FeedPictures::load(m_headImage, LooseValue::text(copy.value(QStringLiteral("photo4"))),
                       QStringLiteral("webwxgetmsgimg"));
    setName(LooseValue::text(copy.value(QStringLiteral("name"))), 10 + kPicture + 10, false);
    setContent(LooseValue::text(copy.value(QStringLiteral("title"))));
    // The distance sits where the row was made to show it, with its icon,
    // whatever mode the reused row showed before.
    m_dantenceLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_dantenceLabel->setGeometry(Device::screenWidth() - 65, 10, 60, 20);
    m_dantenceimage->move(m_dantenceLabel->x() - 13, m_dantenceimage->y());
    m_dantenceimage->show();
    // Read from raw, a null distance still reaches businessDistanceText and shows 0m.
    m_dantenceLabel->setText(businessDistanceText(raw.value(QStringLiteral("distance"))));
}

void NewsFindTableViewCell::updateMessage(const QVariantMap &raw, const QVariantMap &copy)
{
    // Message mode has no distance icon. Its right-aligned label is 70 wide and 30 tall, ending 10
    // points before the row's own width rather than the screen's.
    m_dantenceimage->hide();
    FeedPictures::load(m_headImage, LooseValue::text(copy.value(QStringLiteral("photo4"))),
                       QStringLiteral("webwxgetmsgimg"));
    setName(LooseValue::text(copy.value(QStringLiteral("name"))), 10 + kPicture + 10, true);
    setContent(LooseValue::text(copy.value(QStringLiteral("title"))));
    m_dantenceLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_dantenceLabel->setGeometry(width() - 80, 10, 70, 30);
    // create_date is read as an integer count of milliseconds and shown as a time of day.
    m_dantenceLabel->setText(
        transforMillisecondToDateWith(LooseValue::integer(raw.value(QStringLiteral("create_date")))));
}

void NewsFindTableViewCell::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    // The picture's frame: grey ground and a thin border.
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor::fromRgbF(0.94f, 0.94f, 0.94f), 1));
    p.setBrush(QColor(211, 211, 211));
    // The frame extends half a point beyond the avatar on every side, so its border shows around
    // the image with the same 5-point rounding.
    p.drawRoundedRect(QRectF(m_headImage->geometry()).adjusted(-0.5, -0.5, 0.5, 0.5), 5, 5);
}
