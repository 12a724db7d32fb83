#include "CodeScanner.h"

#include <QList>
#include <QPointer>
#include <cstring>
#include <zbar.h>

namespace {
// Running sessions, oldest first.
QList<QPointer<CodeScanner>> &sessions()
{
    static QList<QPointer<CodeScanner>> s;
    return s;
}
} // namespace

CodeScanner::CodeScanner(QObject *parent) : QObject(parent) {}

CodeScanner::~CodeScanner()
{
    stopRunning();
}

void CodeScanner::startRunning()
{
    if (m_running)
        return;
    m_running = true;
    sessions().append(this);
}

void CodeScanner::stopRunning()
{
    m_running = false;
    sessions().removeAll(this);
    sessions().removeAll(nullptr);
}

CodeScanner *CodeScanner::running()
{
    sessions().removeAll(nullptr);
    return sessions().isEmpty() ? nullptr : sessions().last().data();
}

bool CodeScanner::deliver(const QString &text)
{
    CodeScanner *session = running();
    if (!session)
        return false;
    Q_EMIT session->codeRead(text);
    return true;
}

QStringList CodeScanner::codesIn(const QImage &image)
{
    QStringList out;
    if (image.isNull() || qint64(image.width()) * image.height() > kMaxPicturePixels)
        return out;
    const QImage gray = image.convertToFormat(QImage::Format_Grayscale8);
    // The reader wants the rows packed, without the padding a QImage keeps.
    const int w = gray.width();
    const int h = gray.height();
    QByteArray pixels(qsizetype(w) * h, Qt::Uninitialized);
    for (int y = 0; y < h; ++y)
        std::memcpy(pixels.data() + qsizetype(y) * w, gray.constScanLine(y), size_t(w));

    // The library's C interface sits in its namespace when built as C++.
    using namespace zbar;
    zbar_image_scanner_t *scanner = zbar_image_scanner_create();
    zbar_image_scanner_set_config(scanner, ZBAR_NONE, ZBAR_CFG_ENABLE, 0);
    zbar_image_scanner_set_config(scanner, ZBAR_QRCODE, ZBAR_CFG_ENABLE, 1);
    zbar_image_t *frame = zbar_image_create();
    zbar_image_set_format(frame, zbar_fourcc('Y', '8', '0', '0'));
    zbar_image_set_size(frame, unsigned(w), unsigned(h));
    zbar_image_set_data(frame, pixels.constData(), unsigned(pixels.size()), nullptr);
    if (zbar_scan_image(scanner, frame) > 0) {
        for (const zbar_symbol_t *s = zbar_image_first_symbol(frame); s; s = zbar_symbol_next(s))
            out.append(QString::fromUtf8(zbar_symbol_get_data(s), int(zbar_symbol_get_data_length(s))));
    }
    zbar_image_destroy(frame);
    zbar_image_scanner_destroy(scanner);
    return out;
}
