/*
 * Shows a scaled picture inset within the given frame, with a word-wrapped white remark over the
 * picture's lower third. All geometry is fixed once in the constructor from the frame. setImage
 * and setRemark keep a copy for the getters and update the labels.
 */
#include "IMRemarkImageView.h"

#include "app/BaseInfo.h"

#include <QLabel>
#include <QPixmap>

IMRemarkImageView::IMRemarkImageView(const QRect &frame, QWidget *parent)
    : QWidget(parent), m_imageView(new QLabel(this)), m_remarkLabel(nullptr)
{
    setGeometry(frame);
    // m is a sixth of the frame's height. The picture is inset m/2 from the left and m from the
    // top, and is m narrower and m shorter than the frame. Example: a 120 by 60 frame gives m 10
    // and a picture at 5, 10 that is 110 by 50.
    const double m = frame.height() / 6.0;
    m_imageView->setObjectName(QStringLiteral("imageView"));
    m_imageView->setGeometry(int(m / 2), int(m), int(frame.width() - m), int(frame.height() - m));
    m_imageView->setScaledContents(true);
    m_imageView->setStyleSheet(QStringLiteral("border-radius: 5px;"));
    const int w = m_imageView->width();
    const int h = m_imageView->height();
    m_remarkLabel = new QLabel(m_imageView);
    m_remarkLabel->setObjectName(QStringLiteral("remarkLabel"));
    // The strip takes whatever lies below two thirds, so integer rounding leaves no gap. Example:
    // a 50-tall picture gives a strip at y 33 that is 17 tall.
    m_remarkLabel->setGeometry(0, h * 2 / 3, w, h - h * 2 / 3);
    m_remarkLabel->setWordWrap(true);
    m_remarkLabel->setTextFormat(Qt::PlainText);
    m_remarkLabel->setAlignment(Qt::AlignCenter);
    m_remarkLabel->setFont(BaseInfo::systemFontOfSize(10));
    // White level 0.3 at half alpha: a dark band even without a remark.
    m_remarkLabel->setStyleSheet(QStringLiteral("color: white; background: rgba(77, 77, 77, 128);"));
}

void IMRemarkImageView::setImage(const QImage &image)
{
    m_image = image;
    m_imageView->setPixmap(QPixmap::fromImage(image));
}

void IMRemarkImageView::setRemark(const QString &remark)
{
    m_remark = remark;
    m_remarkLabel->setText(remark);
}
