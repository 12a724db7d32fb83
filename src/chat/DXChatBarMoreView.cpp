/*
 * Builds the more panel's photo and camera keys and sizes the panel by its type. Each key tap is
 * passed to the delegate when one is set.
 */
#include "DXChatBarMoreView.h"

#include "app/Pictures.h"
#include "platform/StateButton.h"

DXChatBarMoreView::DXChatBarMoreView(const QRect &frame, int typw, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("moreView"));
    setGeometry(frame);
    setupSubviewsForType(typw);
}

void DXChatBarMoreView::setupSubviewsForType(int type)
{
    // The gap is set as if four 60-wide keys shared the width with five equal gaps; only two are
    // placed. For a width of 320 the gap is 16, so the photo key sits at x 16 and the camera at x
    // 92.
    const int inset = (width() - 240) / 5;
    // Each key is 60 square at y 10, with a normal and a highlighted picture.
    auto key = [this](const QString &name, const QString &accessible, int x) {
        auto *button = new StateButton(this);
        button->setGeometry(x, 10, 60, 60);
        button->setImage(Pictures::pixmap(name, QSize(60, 60)));
        button->setImage(Pictures::pixmap(name + QStringLiteral("Selected"), QSize(60, 60)),
                         StateButton::State::Highlighted);
        button->setAccessibleName(accessible);
        return button;
    };
    m_photoButton = key(QStringLiteral("chatBar_colorMore_photo"), QStringLiteral("相册"), inset);
    m_photoButton->setObjectName(QStringLiteral("photoButton"));
    connect(m_photoButton, &QPushButton::clicked, this, &DXChatBarMoreView::photoAction);
    m_takePicButton = key(QStringLiteral("chatBar_colorMore_camera"), QStringLiteral("拍照"), 2 * inset + 60);
    m_takePicButton->setObjectName(QStringLiteral("takePicButton"));
    connect(m_takePicButton, &QPushButton::clicked, this, &DXChatBarMoreView::takePicAction);
    // The height is set after the keys are placed, so the keys' positions do not depend on it.
    if (type == 0)
        resize(width(), 150);
    else if (type == 1)
        resize(width(), 80);
}

void DXChatBarMoreView::photoAction()
{
    // With no delegate the tap does nothing.
    if (DXChatBarMoreViewDelegate *d = m_delegate.get())
        d->moreViewPhotoAction(this);
}

void DXChatBarMoreView::takePicAction()
{
    if (DXChatBarMoreViewDelegate *d = m_delegate.get())
        d->moreViewTakePicAction(this);
}
