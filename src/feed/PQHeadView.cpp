/*
 * Builds a post's head row from child widgets at fixed pixel positions. Each add step reads the
 * geometry of widgets placed before it, so setHeadViewContents must run them in order: avatar,
 * nickname, gender icon right of the nickname, date, text, then pictures below the text. addImages
 * ends by fixing the view's own height, and paintEvent draws the bottom line at that height. The
 * counter row is added separately by addLoveAndThead and placed by resetSubviewsFrame. Taps leave
 * through two weak delegates: the avatar goes to PQHeadDelegate, while the give buttons and the
 * opened pager go to PQHeadViewDelegate.
 */
#include "PQHeadView.h"

#include "FeedDate.h"
#include "FeedPictures.h"
#include "FeedText.h"
#include "HeartBtn.h"
#include "account/PhotoBrowser.h"
#include "app/BaseInfo.h"
#include "app/Pictures.h"
#include "app/Views.h"
#include "platform/Device.h"
#include "platform/ImageView.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace {

const QColor kGrey(128, 128, 128);
const QColor kLine = QColor::fromRgbF(0.89f, 0.89f, 0.89f, 0.5f);

QLabel *addLabel(QWidget *parent, const QString &text, float font, const QColor &color, const QString &name)
{
    // Labels start with an empty rect; each caller sets the geometry once it has measured the
    // text.
    return Views::label(parent, QRectF(), text, font, color, 0, name, Views::TapThrough);
}

int rightOf(const QWidget *w)
{
    return w->x() + w->width();
}

int bottomOf(const QWidget *w)
{
    return w->y() + w->height();
}

} // namespace

PQHeadView::PQHeadView(const QRect &frame, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("headView"));
    setGeometry(frame);
}

void PQHeadView::setHeadViewContents(const PQModel &pqModel, const PQDetailModel &detailModel)
{
    m_pqModel = pqModel;
    m_detailModel = detailModel;
    addHeadImageView();
    addNickNameLabel();
    addSexIcon();
    addDateLabel();
    addContentsLabel();
    addImages();
}

void PQHeadView::addHeadImageView()
{
    auto *button = new QPushButton(this);
    button->setObjectName(QStringLiteral("headImageButton"));
    button->setAccessibleName(QStringLiteral("头像"));
    button->setFocusPolicy(Qt::NoFocus);
    // The 40 by 40 avatar box at (20, 10) is the origin for later offsets: the nickname at x
    // 20+40+15 and the text at y 10+40+20.
    button->setGeometry(20, 10, 40, 40);
    button->setStyleSheet(QStringLiteral("QPushButton{border:none;background:transparent;}"));
    // With this view as the context object, the connection ends when the head view is destroyed.
    connect(button, &QPushButton::clicked, this, [this] { headImageClick(); });
    m_iocnView = new ImageView(button);
    m_iocnView->setObjectName(QStringLiteral("iocnView"));
    m_iocnView->setGeometry(0, 0, 40, 40);
    m_iocnView->setContentMode(ImageView::ContentMode::AspectFill);
    m_iocnView->setCornerRadius(5);
    FeedPictures::load(m_iocnView, m_pqModel.headimg(), QStringLiteral("headImage"));
    button->show();
}

void PQHeadView::addNickNameLabel()
{
    const QString nickname = m_pqModel.nickname();
    m_nickLabel = addLabel(this, nickname, 12, Qt::black, QStringLiteral("nickLabel"));
    m_nickLabel->setGeometry(
        QRectF(20 + 40 + 15, 15, FeedText::lineWidth(nickname, 12, 100), 12).toAlignedRect());
}

void PQHeadView::addSexIcon()
{
    m_logo = new ImageView(this);
    m_logo->setObjectName(QStringLiteral("logo"));
    // This reads the nickname label's right edge, so addNickNameLabel must already have run; the
    // icon sits 10 px past it.
    m_logo->setGeometry(rightOf(m_nickLabel) + 10, 15, 15, 12);
    m_logo->setContentMode(ImageView::ContentMode::AspectFit);
    // Gender 0 shows "man" and 1 shows "woman"; any other value passes an empty picture name.
    const qint64 gender = PQDetailModel::integerValue(m_pqModel.gender());
    FeedPictures::show(m_logo, gender == 0   ? QStringLiteral("man")
                               : gender == 1 ? QStringLiteral("woman")
                                             : QString());
    m_logo->show();
}

void PQHeadView::addDateLabel()
{
    const QString date = FeedDate::postTime(m_pqModel.create_date());
    m_dateLabel = addLabel(this, date, 10, kGrey, QStringLiteral("dateLabel"));
    // The date is placed 100 px from the screen's right edge, whatever the view's own width is.
    m_dateLabel->setGeometry(
        QRectF(Device::screenWidth() - 100, 15, FeedText::lineWidth(date, 10, 100), 12).toAlignedRect());
}

void PQHeadView::addContentsLabel()
{
    const QString content = m_pqModel.content();
    m_contentLabel = addLabel(this, content, 12, kGrey, QStringLiteral("contentLabel"));
    m_contentLabel->setWordWrap(true);
    m_contentLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The text wraps at 280 px, and the height has a floor of 20, so even an empty post text
    // reserves a line.
    const QSizeF size = FeedText::wrappedSize(content, 12, 280, true);
    m_contentLabel->setGeometry(
        QRectF(20, 10 + 40 + 20, size.width(), qMax<qreal>(20, size.height())).toAlignedRect());
}

void PQHeadView::addImages()
{
    const QStringList parts = m_pqModel.pictures();
    const qreal textBottom = bottomOf(m_contentLabel);
    m_pictureViews.clear();
    // The pictures form a grid three wide, with an 80 px picture on a 100 px column step and a
    // 70.4 px picture on an 80.4 px row step. For example, i = 4 falls in column 1 at x 120 and
    // row 1 at y textBottom + 90.4.
    for (int i = 0; i < parts.size(); ++i) {
        auto *picture = new ImageView(this);
        picture->setObjectName(QStringLiteral("picture%1").arg(i));
        picture->setProperty("tag", i);
        picture->setGeometry(
            QRectF(20 + (i % 3) * 100, textBottom + 10 + (i / 3) * 80.4, 80, 70.4).toAlignedRect());
        picture->setContentMode(ImageView::ContentMode::AspectFill);
        picture->setCornerRadius(5);
        FeedPictures::load(picture, parts.at(i), QStringLiteral("pelmo"));
        // A tapped picture opens the pager on itself.
        auto *tap = new QPushButton(picture);
        tap->setObjectName(QStringLiteral("pictureButton%1").arg(i));
        tap->setAccessibleName(QStringLiteral("图片%1").arg(i + 1));
        tap->setFocusPolicy(Qt::NoFocus);
        tap->setGeometry(0, 0, picture->width(), picture->height());
        tap->setStyleSheet(QStringLiteral("QPushButton{border:none;background:transparent;}"));
        // i is captured by value, so each button opens the pager on its own picture.
        connect(tap, &QPushButton::clicked, this, [this, i] { imagesClick(i); });
        picture->setUserInteractionEnabled(true);
        picture->show();
        m_pictureViews.append(picture);
        m_pqImgeView = picture;
    }
    // With four or more pictures the height ends 15 px below the last picture. Otherwise one
    // picture row is always reserved, even with no pictures. For example, textBottom 100 with 2
    // pictures gives 100 + 10 + 70.4 + 15 = 195.4, rounded up to 196 below.
    if (parts.size() >= 4 && m_pqImgeView)
        m_height = m_pqImgeView->geometry().y() + 70.4 + 15;
    else
        m_height = textBottom + 10 + 70.4 + 15;
    // This replaces the frame given to the constructor: the view is moved to (0, 0) and spans the
    // full screen width.
    setGeometry(0, 0, Device::screenWidth(), qCeil(m_height));
    update();
}

QPushButton *PQHeadView::makeGiveButton(const QString &title, const QString &background, const QString &name)
{
    auto *button = new QPushButton(title, this);
    button->setObjectName(name);
    button->setFocusPolicy(Qt::NoFocus);
    button->setStyleSheet(
        QStringLiteral("QPushButton{border-image:url(%1);color:white;font-size:9px;padding:0px;}")
            .arg(Pictures::path(background)));
    // The background picture's name is kept as a property next to the style sheet that uses its
    // path.
    button->setProperty("pictureName", background);
    button->show();
    return button;
}

void PQHeadView::addLoveAndThead()
{
    // The counter row sits 10 px below the nickname and starts at the avatar's right edge.
    const int top = bottomOf(m_nickLabel) + 10;
    const int avatarRight = 20 + 40;
    m_heartBtn = new HeartBtn(this);
    m_heartBtn->setObjectName(QStringLiteral("heartBtn"));
    m_heartBtn->setImage(QStringLiteral("klove"));
    m_heartBtn->setText(QStringLiteral("爱心:"));
    const bool big = PQDetailModel::integerValue(m_detailModel.love()) >= 1000;
    // A count of 1000 or more starts the heart at x 60; smaller counts start it at x 68. For
    // example, 1200 gives 60 and 20 gives 68.
    m_heartBtn->setGeometry(big ? avatarRight : avatarRight + 8, top, 50, 15);
    m_heartBtn->show();
    m_loveCountLabel = addLabel(this, PQDetailModel::countText(m_detailModel.love()), 12, kGrey,
                                QStringLiteral("loveCountLabel"));
    m_giveLoveBtn = makeGiveButton(QStringLiteral("赠送爱心"), QStringLiteral("sendLoveButton"),
                                   QStringLiteral("giveLoveBtn"));
    connect(m_giveLoveBtn, &QPushButton::clicked, this, [this] { giveButtonClick(); });

    m_treadBtn = new HeartBtn(this);
    m_treadBtn->setObjectName(QStringLiteral("treadBtn"));
    m_treadBtn->setImage(QStringLiteral("tile_b"));
    m_treadBtn->setText(QStringLiteral("板砖:"));
    m_treadBtn->show();
    m_thredCountLabel = addLabel(this, PQDetailModel::countText(m_detailModel.thred()), 12, kGrey,
                                 QStringLiteral("thredCountLabel"));
    m_giveTheadBtn = makeGiveButton(QStringLiteral("给TA板砖"), QStringLiteral("thredButton"),
                                    QStringLiteral("giveTheadBtn"));
    connect(m_giveTheadBtn, &QPushButton::clicked, this, [this] { giveThredClick(); });
    // Every counter widget except the heart button is placed by resetSubviewsFrame, so it must run
    // after all of them exist.
    resetSubviewsFrame();
}

void PQHeadView::resetSubviewsFrame()
{
    // Only the heart button is checked, since addLoveAndThead creates the whole row together.
    if (!m_heartBtn)
        return;
    const int top = m_heartBtn->y();
    // The give buttons are 18 px tall and sit 1 px above the 15 px counter row.
    const int buttonTop = bottomOf(m_nickLabel) + 9;
    // Each widget is chained right of the one before: heart, count (measured, at most 35), +2 give
    // button, +5 brick, count, +2 give button. Calling this again after a count label's text
    // changes lays the row out for the new width.
    m_loveCountLabel->setGeometry(
        QRectF(rightOf(m_heartBtn), top, FeedText::lineWidth(m_loveCountLabel->text(), 12, 35), 15)
            .toAlignedRect());
    m_giveLoveBtn->setGeometry(rightOf(m_loveCountLabel) + 2, buttonTop, 40, 18);
    m_treadBtn->setGeometry(rightOf(m_giveLoveBtn) + 5, top, 50, 15);
    m_thredCountLabel->setGeometry(
        QRectF(rightOf(m_treadBtn), top, FeedText::lineWidth(m_thredCountLabel->text(), 12, 35), 15)
            .toAlignedRect());
    m_giveTheadBtn->setGeometry(rightOf(m_thredCountLabel) + 2, buttonTop, 40, 18);
}

QString PQHeadView::transforMillisecondToDateWith(qint64 milliseconds)
{
    return FeedDate::text(milliseconds, FeedDate::kPostTime);
}

void PQHeadView::headImageClick()
{
    // The delegate is weak; once it is gone, an avatar tap does nothing.
    if (PQHeadDelegate *d = m_delegate.get())
        d->selectHeadImage();
}

void PQHeadView::giveButtonClick()
{
    // The screen receives the count label so it can write the new count into it.
    if (PQHeadViewDelegate *d = m_mydelegate.get())
        d->pqHeadViewGiveSomebodyLove(this, m_loveCountLabel);
}

void PQHeadView::giveThredClick()
{
    if (PQHeadViewDelegate *d = m_mydelegate.get())
        d->pqHeadViewGiveSomebodyThred(this, m_thredCountLabel);
}

void PQHeadView::imagesClick(int tag)
{
    // The pictures are split from the model again on every tap.
    setImageBrower(m_pqModel.pictures(), tag);
}

QWidget *PQHeadView::setImageBrower(const QStringList &pictures, int tag)
{
    PhotoBrowser *browser = PhotoBrowser::open(pictures, tag);
    // If no pager opens, nothing is stored and the delegate hears nothing.
    if (!browser)
        return nullptr;
    // m_pager is a QPointer, so it turns null once the pager is destroyed.
    m_pager = browser;
    if (PQHeadViewDelegate *d = m_mydelegate.get())
        d->pqHeadViewOpenedPager(this, browser);
    return browser;
}

void PQHeadView::tapClick()
{
    // This closes the pager only while it still exists and is a PhotoBrowser.
    if (auto *browser = qobject_cast<PhotoBrowser *>(m_pager.data()))
        browser->close();
}

void PQHeadView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    // The half-pixel line sits at the height that addImages computed, not at the widget's own
    // height.
    p.fillRect(QRectF(0, m_height - 0.5, width(), 0.5), kLine);
}
