/*
 * Builds the member's friend-code overlay. The constructor fixes the code text from the current
 * member id and renders it once through qrImage into a 200-point picture, centred across the width
 * and 100 points from the top. paintEvent dims the whole widget, and a press anywhere hides it.
 */
#include "ZbarVIew.h"

#include "platform/CurrentMember.h"
#include "platform/ImageView.h"
#include "platform/QrEncoder.h"

#include <QMouseEvent>
#include <QPainter>

ZbarVIew::ZbarVIew(const QRect &frame, QWidget *parent) : QWidget(parent)
{
    setObjectName("zbarView");
    setGeometry(frame);
    m_codeText = QStringLiteral("#FRIEND:") + CurrentMember::id();
    m_codeView = new ImageView(qrImage(m_codeText, kCodeSide), this);
    m_codeView->setObjectName("friendCode");
    m_codeView->setGeometry((frame.width() - 200) / 2, 100, 200, 200);
    m_codeView->setContentMode(ImageView::ContentMode::AspectFit);
}

QImage ZbarVIew::qrImage(const QString &text, int side)
{
    if (text.isEmpty() || side <= 0)
        return QImage();
    const QrEncoder::Symbol code = QrEncoder::encode(text.toUtf8());
    if (code.isNull())
        return QImage();
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const int n = code.width;
    // The module size in pixels stays fractional so the code and both margins fill the side
    // exactly: a 25-module code with 3-module margins on a 200 side gives 200 / 31 ≈ 6.45.
    const float s = float(double(side) / double(n + 2 * kMarginModules));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            if (code.isDark(i, j))
                p.fillRect(QRectF((j + kMarginModules) * s, (i + kMarginModules) * s, s, s), Qt::black);
    p.end();
    return image;
}

void ZbarVIew::mousePressEvent(QMouseEvent *event)
{
    // The press is accepted, so it stops at the overlay and does not reach the parent.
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
