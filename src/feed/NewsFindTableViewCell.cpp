#include "NewsFindTableViewCell.h"

#include "app/BaseInfo.h"
#include "app/Pictures.h"
#include "commerce/BusinessModel.h"
#include "net/BBExtensions.h"
#include "platform/DateFormatter.h"
#include "platform/Device.h"
#include "platform/ImageView.h"
#include "platform/LooseValue.h"

#include <QFontMetrics>
#include <QLabel>

namespace {

const QColor kLightGrey(170, 170, 170);
constexpr int kPicture = 40;
constexpr int kMaxName = 100;

QLabel *label(QWidget *parent, const QRect &frame, float font, const QColor &colour, const QString &name)
{
    QLabel *l = BaseInfo::lableWithFrame(frame, QString(), font, colour, 0, QColor());
    l->setParent(parent);
    l->setObjectName(name);
    return l;
}

QImage placeholder()
{
    return Pictures::pixmap(QStringLiteral("webwxgetmsgimg"), QSize(kPicture, kPicture)).toImage();
}

} // namespace

NewsFindTableViewCell::NewsFindTableViewCell(const QString &reuseIdentifier, QWidget *parent)
    : TableViewCell(reuseIdentifier, parent)
{
    const int W = Device::screenWidth();
    resize(W, kHeight);
    m_headImage = new ImageView(this);
    m_headImage->setObjectName(QStringLiteral("headImage"));
    m_headImage->setGeometry(10, 10, kPicture, kPicture);
    m_headImage->setCornerRadius(5);
    m_headImage->setContentMode(ImageView::ContentMode::AspectFill);
    m_headImage->setStyleSheet(
        QStringLiteral("background: rgb(204,204,204); border: 1px solid rgb(240,240,240);"));
    m_namelabel =
        label(this, QRect(10 + kPicture + 10, 10, kMaxName, 18), 14, Qt::black, QStringLiteral("namelabel"));
    m_sginimage = BaseInfo::imageIVWithFrame(QRectF(0, 11, 16, 16), QPixmap(), false, QColor());
    m_sginimage->setParent(this);
    m_sginimage->setObjectName(QStringLiteral("sginimage"));
    m_contentLabel = label(this, QRect(10 + kPicture + 10, 32, W - 130, 40), 13, kLightGrey,
                           QStringLiteral("contentLabel"));
    m_contentLabel->setWordWrap(true);
    m_contentLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_dantenceLabel = label(this, QRect(W - 60, 10, 55, 18), 12, kLightGrey, QStringLiteral("dantenceLabel"));
    m_dantenceimage = BaseInfo::imageIVWithFrame(
        QRectF(W - 60 - 13 - 3, 12, 13, 15), Pictures::pixmap(QStringLiteral("psd_deance"), QSize(13, 15)),
        false, QColor());
    m_dantenceimage->setParent(this);
    m_dantenceimage->setObjectName(QStringLiteral("dantenceimage"));
}

QString NewsFindTableViewCell::transforMillisecondToDateWith(qint64 milliseconds)
{
    return DateFormatter(QStringLiteral("HH:mm"))
        .stringFromDate(QDateTime::fromSecsSinceEpoch(milliseconds / 1000));
}

void NewsFindTableViewCell::fitName(int gap)
{
    const QFontMetrics fm(m_namelabel->font());
    const int w = qMin(kMaxName, fm.horizontalAdvance(m_namelabel->text()));
    m_namelabel->setGeometry(10 + kPicture + gap, m_namelabel->y(), w, m_namelabel->height());
}

void NewsFindTableViewCell::updateNsdiction(const QVariantMap &record, const QString &type)
{
    const QVariantMap d = dictionaryIngoreNullWithDictionary(record);
    const int W = width();
    if (type == QStringLiteral("near")) {
        m_headImage->setImageWithURL(LooseValue::text(d.value(QStringLiteral("img4"))), placeholder());
        m_namelabel->setText(LooseValue::text(d.value(QStringLiteral("name"))));
        fitName(5);
        const QVariant gender = d.value(QStringLiteral("gender"));
        const QString g = LooseValue::text(gender);
        QString icon;
        if (g == QStringLiteral("1"))
            icon = QStringLiteral("woman");
        else if (g.isEmpty() || g == QStringLiteral("0"))
            icon = QStringLiteral("man");
        m_sginimage->setPixmap(icon.isEmpty() ? QPixmap() : Pictures::pixmap(icon, QSize(16, 16)));
        m_sginimage->move(m_namelabel->geometry().right() + 1 + 10, m_sginimage->y());
        m_contentLabel->setText(LooseValue::text(d.value(QStringLiteral("personage_explain"))));
        const double km = LooseValue::real(d.value(QStringLiteral("distance"))) / 1000.0;
        m_dantenceLabel->setText((BusinessModel::cformat("%.f", km)) + QStringLiteral("KM"));
        const int w = QFontMetrics(m_dantenceLabel->font()).horizontalAdvance(m_dantenceLabel->text()) + 10;
        m_dantenceLabel->setGeometry(Device::screenWidth() - 5 - w, m_dantenceLabel->y(), w,
                                     m_dantenceLabel->height());
        m_dantenceimage->move(m_dantenceLabel->x() - 13 - 3, m_dantenceimage->y());
        return;
    }
    if (type == QStringLiteral("business")) {
        m_headImage->setImageWithURL(LooseValue::text(d.value(QStringLiteral("photo4"))), placeholder());
        m_namelabel->setText(LooseValue::text(d.value(QStringLiteral("name"))));
        m_namelabel->setGeometry(10 + kPicture + 10, m_namelabel->y(), kMaxName, m_namelabel->height());
        m_contentLabel->setText(LooseValue::text(d.value(QStringLiteral("title"))));
        const QVariant raw = record.value(QStringLiteral("distance"));
        m_dantenceLabel->setText(LooseValue::isNull(raw) ? QStringLiteral("0m")
                                                         : BusinessModel::distanceText(raw));
        return;
    }
    if (type == QStringLiteral("message")) {
        m_dantenceimage->hide();
        m_headImage->setImageWithURL(LooseValue::text(d.value(QStringLiteral("photo4"))), placeholder());
        m_namelabel->setText(LooseValue::text(d.value(QStringLiteral("name"))));
        fitName(10);
        m_contentLabel->setText(LooseValue::text(d.value(QStringLiteral("title"))));
        m_dantenceLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_dantenceLabel->setGeometry(W - 80, 5, 70, 30);
        m_dantenceLabel->setText(
            transforMillisecondToDateWith(LooseValue::integer(record.value(QStringLiteral("create_date")))));
    }
}
