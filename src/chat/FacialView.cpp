/*
 * Builds the face keyboard as an 8 by 5 grid sized from the view's current frame. Faces fill the
 * cells in row order from cell 0, the delete key takes the last cell and the send key sits over
 * the cell before it. Each key stores its index, or kDeleteTag, in a "tag" property. selected
 * reads that property back to tell the delegate which face was chosen or that delete was pressed,
 * and sendAction passes the send key on.
 */
#include "FacialView.h"

#include "EmojiEmoticons.h"
#include "app/Pictures.h"
#include "platform/StateButton.h"

#include <QFont>
#include <cmath>

FacialView::FacialView(const QRect &frame, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("facialView"));
    setGeometry(frame);
    m_faces = EmojiEmoticons::allEmoticons();
}

void FacialView::loadFacialView(int page, const QSize &size)
{
    Q_UNUSED(page)
    Q_UNUSED(size)
    const double w = width() / 8.0;
    const double h = height() / 5.0;
    auto place = [](QWidget *key, double x, double y, double kw, double kh) {
        key->setGeometry(int(std::lround(x)), int(std::lround(y)), int(std::lround(kw)),
                         int(std::lround(kh)));
    };

    auto *deleteKey = new StateButton(this);
    deleteKey->setObjectName(QStringLiteral("faceDeleteKey"));
    deleteKey->setAccessibleName(QStringLiteral("删除"));
    deleteKey->setProperty("tag", kDeleteTag);
    deleteKey->setImage(Pictures::pixmap(QStringLiteral("faceDelete"), QSize(30, 22)));
    // Cell 39: row 4, column 7.
    place(deleteKey, 7 * w, 4 * h, w, h);
    connect(deleteKey, &QPushButton::clicked, this, [this, deleteKey] { selected(deleteKey); });

    auto *sendKey = new StateButton(this);
    sendKey->setObjectName(QStringLiteral("faceSendKey"));
    sendKey->setTitle(QStringLiteral("发送"));
    sendKey->setTitleColor(Qt::white);
    sendKey->setBackgroundColor(QColor(10, 82, 104));
    // The send key reaches 10 into cell 37 and is trimmed 5 at the top and bottom, so it stays
    // clear of face keys only while there are at most 37 faces.
    place(sendKey, 6 * w - 10, 4 * h + 5, w + 10, h - 10);
    connect(sendKey, &QPushButton::clicked, this, &FacialView::sendAction);

    QFont faceFont;
    faceFont.setFamilies({QStringLiteral("Apple Color Emoji"), QStringLiteral("Noto Color Emoji")});
    faceFont.setPixelSize(29);
    for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < 8; ++c) {
            const int i = 8 * r + c;
            // Only the inner loop breaks, but every later index is larger as well, so no further
            // keys are made; faces beyond 40 are never shown.
            if (i >= m_faces.size())
                break;
            auto *key = new StateButton(this);
            key->setObjectName(QStringLiteral("faceKey%1").arg(i));
            key->setProperty("tag", i);
            key->setFont(faceFont);
            key->setTitle(m_faces.at(i));
            key->setTitleColor(Qt::black);
            place(key, c * w, r * h, w, h);
            connect(key, &QPushButton::clicked, this, [this, key] { selected(key); });
        }
    }
}

void FacialView::selected(QAbstractButton *key)
{
    FacialViewDelegate *d = m_delegate.get();
    // Without a delegate, or without a key, the tap is dropped.
    if (!d || !key)
        return;
    const int tag = key->property("tag").toInt();
    // Delete sends an empty string; a tag outside the face list is ignored rather than indexed.
    if (tag == kDeleteTag)
        d->deleteSelected(QString());
    else if (tag >= 0 && tag < m_faces.size())
        d->selectedFacialView(m_faces.at(tag));
}

void FacialView::sendAction()
{
    if (FacialViewDelegate *d = m_delegate.get())
        d->sendFace();
}
