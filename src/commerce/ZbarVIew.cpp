#include "ZbarVIew.h"

#include "platform/ImageView.h"
#include "platform/Preferences.h"

#include <QMouseEvent>
#include <QPainter>
#include <qrencode.h>

ZbarVIew::ZbarVIew(const QRect &frame, QWidget *parent) : QWidget(parent)
{
    setObjectName("zbarView");
    setGeometry(frame);
    m_codeText = QStringLiteral("#FRIEND:") + Preferences::standardUserDefaults().stringForKey("USERID");
    m_codeView = new ImageView(qrImage(m_codeText), this);
    m_codeView->setObjectName("friendCode");
    m_codeView->setGeometry((frame.width() - 200) / 2, 100, 200, 200);
    m_codeView->setContentMode(ImageView::ContentMode::AspectFit);
}

QImage ZbarVIew::qrImage(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    QRcode *code = QRcode_encodeString(utf8.constData(), 0, QR_ECLEVEL_M, QR_MODE_8, 1);
    if (!code)
        return QImage();
    const int quiet = 4;
    const int side = code->width + 2 * quiet;
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int y = 0; y < code->width; ++y)
        for (int x = 0; x < code->width; ++x)
            if (code->data[y * code->width + x] & 1)
                image.setPixel(x + quiet, y + quiet, qRgb(0, 0, 0));
    QRcode_free(code);
    return image;
}

void ZbarVIew::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    hide();
}

// The owner may give the overlay a background of its own; the dimmed backdrop
// is painted over it.
void ZbarVIew::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, int(255 * 0.3)));
}
