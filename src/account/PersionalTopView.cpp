/*
 * Draws the profile's top panel in three bands: a green strip of up to four photos, a line with
 * name, gender icon, age and optional distance, and a line with the member number and relation.
 * setTopViewContents collects the non-empty photo addresses into m_images before the strip is
 * built, because the photo buttons index into that list. Tapping a photo opens one PhotoBrowser
 * over all the photos; m_brower blocks a second one and is cleared when the browser reports
 * closed. The destructor closes any browser still open.
 */
#include "PersionalTopView.h"

#include "MemberRelation.h"
#include "PhotoBrowser.h"
#include "ProfilePanels.h"
#include "app/Hairline.h"
#include "app/Pictures.h"
#include "app/Views.h"
#include "platform/CurrentMember.h"
#include "platform/Device.h"
#include "platform/ImageView.h"
#include "platform/LooseValue.h"

#include <QLabel>
#include <QPushButton>

using namespace ProfilePanels;

namespace {

// Gives a plain child widget a solid background by filling it with its palette's Window colour.
QWidget *plainView(QWidget *parent, const QRect &frame, const QColor &color, const QString &objectName)
{
    auto *view = new QWidget(parent);
    view->setObjectName(objectName);
    view->setGeometry(frame);
    view->setAutoFillBackground(true);
    QPalette palette = view->palette();
    palette.setColor(QPalette::Window, color);
    view->setPalette(palette);
    return view;
}

QLabel *icon(QWidget *parent, const QRectF &frame, const QString &name, const QString &objectName)
{
    auto *view = new QLabel(parent);
    view->setObjectName(objectName);
    view->setGeometry(frame.toAlignedRect());
    view->setAlignment(Qt::AlignCenter);
    // The pixmap is scaled to the frame size, and the picture name is kept on the widget as a
    // property.
    view->setPixmap(Pictures::pixmap(name, frame.size().toSize()));
    view->setProperty("pictureName", name);
    return view;
}

} // namespace

PersionalTopView::PersionalTopView(QWidget *parent) : QWidget(parent)
{
    setObjectName("topView");
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
}

PersionalTopView::~PersionalTopView()
{
    // The browser lives in the window, not in the panel.
    if (m_brower)
        m_brower->close();
}

void PersionalTopView::setTopViewContents(const PersionalDetailInfo &info)
{
    m_images.clear();
    for (const QString &address : {info.img1(), info.img2(), info.img3(), info.img4()})
        if (!address.isEmpty())
            m_images.append(address);
    buildPhotoStrip();
    buildNameLine(info);
    buildNumberLine(info);
}

void PersionalTopView::buildPhotoStrip()
{
    const int w = Device::screenWidth();
    m_imageBgView = plainView(this, QRect(0, 0, w, 80), kGreen, "imageBgView");
    const QImage placeholder = Views::picture("headImage", QSize(60, 60), 2);
    for (int i = 0; i < m_images.size(); ++i) {
        // Four photos per line in 75 px steps; the fourth photo (i = 3) sits at x 240, y 10.
        const QRect frame(15 + 75 * (i % 4), 10 + 60 * (i / 4), 60, 60);
        auto *photo = new ImageView(this);
        photo->setObjectName(QStringLiteral("photo%1").arg(i));
        photo->setGeometry(frame);
        photo->setContentMode(ImageView::ContentMode::AspectFill);
        photo->setCornerRadius(5);
        photo->setImageWithURL(m_images.at(i), placeholder);
        // A flat transparent button over each photo takes the tap and passes its index to
        // imagesClick.
        auto *tap = new QPushButton(this);
        tap->setObjectName(QStringLiteral("photoButton%1").arg(i));
        tap->setAccessibleName(QStringLiteral("照片%1").arg(i + 1));
        tap->setProperty("tag", i);
        tap->setGeometry(frame);
        tap->setFlat(true);
        tap->setStyleSheet("QPushButton{border:none;background:transparent;}");
        connect(tap, &QPushButton::clicked, this, [this, i] { imagesClick(i); });
    }
}

void PersionalTopView::buildNameLine(const PersionalDetailInfo &info)
{
    const int w = Device::screenWidth();
    m_bottomView1 = plainView(this, QRect(0, 80, w, 44), Qt::white, "bottomView1");
    const QString name = info.name().isNull() ? QStringLiteral("") : info.name();
    const qreal nameWidth = fittedWidth(name, 14, 200);
    Views::label(m_bottomView1, QRectF(15, 0, nameWidth, 43.5), name, 14, Qt::gray, 0, "nameLabel");
    const bool woman = LooseValue::integer(info.gender()) != 0;
    // The gender icon and the age follow the name's fitted width, 10 px after it.
    const qreal iconX = 15 + nameWidth + 10;
    icon(m_bottomView1, QRectF(iconX, 14.75, 19, 15), woman ? "woman" : "man", "genderIcon");
    Views::label(m_bottomView1, QRectF(iconX + 19 + 5, 14.75, 40, 15), QStringLiteral("%1岁").arg(info.age()),
                 13, Qt::gray, 0, "ageLabel");
    // A null distance means the key was absent, so neither label nor icon is added; a text that is
    // not a number still gets the icon with an empty label.
    if (!info.distance().isNull()) {
        const QString text = distanceText(info.distance());
        const qreal width = fittedWidth(text, 13, 100);
        const qreal x = w - width - 5;
        Views::label(m_bottomView1, QRectF(x, 13.75, width, 16), text, 13, Qt::gray, 0, "distanceLabel");
        icon(m_bottomView1, QRectF(x - 15, 13.75, 10, 16), "psd_deance", "distanceIcon");
    }
    QColor line(Qt::gray);
    line.setAlphaF(0.5f);
    new Hairline(QRectF(15, 43.5, w - 30, 0.5), line, m_bottomView1);
}

void PersionalTopView::buildNumberLine(const PersionalDetailInfo &info)
{
    const int w = Device::screenWidth();
    m_bottomView2 = plainView(this, QRect(0, 124, w, 44), Qt::white, "bottomView2");
    const QString number = LooseValue::text(info.vek_number());
    const QString text = QStringLiteral("Korvel号: %1").arg(number);
    QLabel *numberLabel = Views::label(m_bottomView2, QRectF(15, 0, fittedWidth(text, 14, 150), 44), text, 13,
                                       Qt::gray, 0, "vekNumberLabel");
    // The number stands out in red; a member without one keeps the grey title.
    if (!number.isEmpty()) {
        // Splitting around the number's position keeps the prefix and suffix grey while only the
        // number goes in a red span. Each piece is HTML-escaped, so markup characters in the
        // number show as text.
        const int at = int(text.indexOf(number));
        numberLabel->setTextFormat(Qt::RichText);
        numberLabel->setText(QStringLiteral("%1<span style=\"color:%2;font-size:14px\">%3</span>%4")
                                 .arg(text.left(at).toHtmlEscaped(), kRed.name(), number.toHtmlEscaped(),
                                      text.mid(at + number.size()).toHtmlEscaped()));
        // The label now holds markup, so the unformatted text is kept as a property.
        numberLabel->setProperty("plainText", text);
    }
    // The own record always reads 自己, whatever relation the answer sends.
    const QString relation = CurrentMember::is(LooseValue::text(info.userId()))
                                 ? QStringLiteral("自己")
                                 : getFriendType(info.relation());
    const qreal relationWidth = fittedWidth(relation, 13, 80);
    const qreal relationX = w - 15 - relationWidth;
    Views::label(m_bottomView2, QRectF(relationX, 0, relationWidth, 44), relation, 13, kRed, 0,
                 "relationLabel");
    icon(m_bottomView2, QRectF(relationX - 25, 15, 19, 15), "psd_myself", "relationIcon");
    QColor line(Qt::gray);
    line.setAlphaF(0.3f);
    new Hairline(QRectF(0, 43.5, w, 0.5), line, m_bottomView2);
}

// Clamping keeps large values within int before the cast; any value outside 0..3 gives an empty
// label, so "7" and "-5" (clamped to -1) both show nothing.
QString PersionalTopView::getFriendType(const QString &relation)
{
    // An empty code reads as 0, as every numeric text of the answer does.
    return MemberRelation::relationText(int(qBound(qint64(-1), LooseValue::integer(relation), qint64(99))));
}

QString PersionalTopView::distanceText(const QString &distance)
{
    bool ok = false;
    // Non-numeric, infinite or NaN text gives an empty string; "3.456" gives "3.5Km".
    const double value = distance.trimmed().toDouble(&ok);
    if (!ok || !qIsFinite(value))
        return QStringLiteral("");
    return QString::number(value, 'f', 1) + QStringLiteral("Km");
}

void PersionalTopView::imagesClick(int tag)
{
    setImageBrower(m_images, tag);
}

void PersionalTopView::setImageBrower(const QStringList &images, int imageTag)
{
    // Only one browser at a time: a tap while one is open does nothing.
    if (m_brower)
        return;
    m_brower = PhotoBrowser::open(images, imageTag);
    // A null browser from open means no connection is made, and the next tap tries again; clearing
    // on closed lets a later tap open a new browser.
    if (m_brower)
        connect(m_brower, &PhotoBrowser::closed, this, [this] { m_brower = nullptr; });
}

void PersionalTopView::tapClick()
{
    // Closes any open browser and forgets it in either case.
    if (m_brower)
        m_brower->close();
    m_brower = nullptr;
}
