/*
 * The head of a post card. setHeadViewContents keeps a copy of the model and creates the avatar,
 * nickname, date, up to three lines of content and a three-column grid of pictures. It then sets
 * its own geometry so its height ends 15 points under the picture area. The click handlers open a
 * photo browser on the avatar or on the post's pictures from the stored model, and keep it in
 * m_pager so tapClick can close it.
 */
#include "MyPQTopView.h"

#include "FeedDate.h"
#include "FeedPictures.h"
#include "FeedText.h"
#include "account/PhotoBrowser.h"
#include "app/BaseInfo.h"
#include "app/Views.h"
#include "platform/Device.h"
#include "platform/ImageView.h"

#include <QLabel>
#include <QPainter>

namespace {

const QColor kGrey(128, 128, 128);

QLabel *addLabel(QWidget *parent, const QString &text, float font, const QColor &color, const QString &name)
{
    // The frame is left empty; the caller sets the geometry once the text is measured.
    return Views::label(parent, QRectF(), text, font, color, 0, name, Views::TapThrough);
}

} // namespace

MyPQTopView::MyPQTopView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("headView"));
}

void MyPQTopView::setHeadViewContents(const PQModel &model)
{
    m_pqModel = model;
    const int w = Device::screenWidth();

    m_iocnView = new ImageView(this);
    m_iocnView->setObjectName(QStringLiteral("iocnView"));
    m_iocnView->setGeometry(20, 10, 40, 40);
    m_iocnView->setContentMode(ImageView::ContentMode::AspectFill);
    m_iocnView->setCornerRadius(5);
    FeedPictures::load(m_iocnView, model.headimg(), QStringLiteral("headImage"));
    m_iocnView->show();

    m_nickLabel = addLabel(this, model.nickname(), 15, Qt::black, QStringLiteral("nickLabel"));
    m_nickLabel->setGeometry(
        QRectF(20 + 40 + 15, 15, FeedText::lineWidth(model.nickname(), 15, 100), 12).toAlignedRect());

    const QString date = FeedDate::postTime(model.create_date());
    m_dateLabel = addLabel(this, date, 10, kGrey, QStringLiteral("dateLabel"));
    m_dateLabel->setGeometry(QRectF(w - 100, 15, FeedText::lineWidth(date, 10, 100), 12).toAlignedRect());

    m_contentLabel = addLabel(this, model.content(), 13, kGrey, QStringLiteral("contentLabel"));
    m_contentLabel->setWordWrap(true);
    m_contentLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // At most three lines of text.
    const qreal lineHeight = FeedText::wrappedSize(QStringLiteral("中"), 13, 280).height();
    const QSizeF text = FeedText::wrappedSize(model.content(), 13, 280, true);
    m_contentLabel->setGeometry(
        QRectF(20, 10 + 40 + 20, text.width(), qMin(text.height(), lineHeight * 3)).toAlignedRect());

    const QStringList parts = model.pictures();
    const int textBottom = m_contentLabel->y() + m_contentLabel->height();
    m_pictureViews.clear();
    for (int i = 0; i < parts.size(); ++i) {
        auto *picture = new ImageView(this);
        picture->setObjectName(QStringLiteral("picture%1").arg(i));
        // Picture i goes in column i % 3 at x 20 + 100 x column and in row i / 3 at y textBottom +
        // 10 + 80.4 x row; picture 4 sits at x 120, y textBottom + 90.4.
        picture->setGeometry(
            QRectF(20 + (i % 3) * 100, textBottom + 10 + (i / 3) * 80.4, 80, 70.4).toAlignedRect());
        picture->setContentMode(ImageView::ContentMode::AspectFill);
        picture->setCornerRadius(5);
        FeedPictures::load(picture, parts.at(i), QStringLiteral("pelmo"));
        picture->show();
        m_pictureViews.append(picture);
        // m_pqImgeView ends up as the last picture, which sets the height when there is more than
        // one row.
        m_pqImgeView = picture;
    }
    // With more than three pictures the height runs to 15 below the last picture. Otherwise one
    // picture row is kept even with no pictures: a textBottom of 118 gives qCeil(118 + 95.4) =
    // 214.
    const int height = parts.size() > 3 && m_pqImgeView ? qCeil(m_pqImgeView->geometry().y() + 70.4 + 15)
                                                        : qCeil(textBottom + 10 + 70.4 + 15);
    setGeometry(0, 0, w, height);
}

QWidget *MyPQTopView::setImageBrower(const QStringList &pictures, int tag)
{
    // The browser is kept in m_pager so tapClick can close it later.
    m_pager = PhotoBrowser::open(pictures, tag);
    return m_pager;
}

void MyPQTopView::headImageClick()
{
    // An empty avatar address opens no browser.
    if (!m_pqModel.headimg().isEmpty())
        setImageBrower({m_pqModel.headimg()}, 0);
}

void MyPQTopView::imagesClick(int tag)
{
    // The browser always gets all of the post's pictures, along with the tapped picture's tag.
    setImageBrower(m_pqModel.pictures(), tag);
}

void MyPQTopView::tapClick()
{
    // Closes only while m_pager still holds a PhotoBrowser; with none open the tap does nothing.
    if (auto *browser = qobject_cast<PhotoBrowser *>(m_pager.data()))
        browser->close();
}

void MyPQTopView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
}
