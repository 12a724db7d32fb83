/*
 * Keeps a list of running scanner sessions, newest last, and reads codes from pictures through the
 * zbar library loaded at run time. deliver() hands a text to the newest running session, while
 * readPicture() and codesIn() convert a picture to packed 8-bit grey, scan it with the chosen
 * symbologies enabled, and collect each symbol's bytes as UTF-8. The library is resolved once;
 * when it or any of its functions is missing, every search returns no codes.
 */
#include "CodeScanner.h"

#include "PlatformLog.h"

#include <QLibrary>
#include <QList>
#include <QPointer>
#include <cstring>
#include <zbar.h>

namespace {

// The reading library is opened the first time a picture is read, so a start
// maps none of it (nor the camera and JPEG libraries it brings). The library's
// C interface sits in its namespace when built as C++.
struct ReadingLibrary
{
    // Each pointer has the type of the library's own function, so calls through it are checked
    // against zbar's declarations.
    decltype(&zbar::zbar_image_scanner_create) scannerCreate = nullptr;
    decltype(&zbar::zbar_image_scanner_set_config) scannerSetConfig = nullptr;
    decltype(&zbar::zbar_image_scanner_destroy) scannerDestroy = nullptr;
    decltype(&zbar::zbar_image_create) imageCreate = nullptr;
    decltype(&zbar::zbar_image_set_format) imageSetFormat = nullptr;
    decltype(&zbar::zbar_image_set_size) imageSetSize = nullptr;
    decltype(&zbar::zbar_image_set_data) imageSetData = nullptr;
    decltype(&zbar::zbar_image_first_symbol) imageFirstSymbol = nullptr;
    decltype(&zbar::zbar_image_destroy) imageDestroy = nullptr;
    decltype(&zbar::zbar_scan_image) scanImage = nullptr;
    decltype(&zbar::zbar_symbol_next) symbolNext = nullptr;
    decltype(&zbar::zbar_symbol_get_data) symbolData = nullptr;
    decltype(&zbar::zbar_symbol_get_data_length) symbolDataLength = nullptr;
    // True only when the library loaded and every function pointer above resolved.
    bool loaded = false;
};

const ReadingLibrary &readingLibrary()
{
    // The lambda runs once on first use; a failure is logged once and not retried for the rest of
    // the run.
    static const ReadingLibrary library = [] {
        ReadingLibrary r;
        QLibrary lib(QStringLiteral(KORVEL_ZBAR_LIBRARY));
        // Its functions are kept for the rest of the run.
        lib.setLoadHints(QLibrary::PreventUnloadHint);
        if (!lib.load()) {
            Log::line(
                lcPlatform(),
                QStringLiteral("code reader: %1; no code is read from pictures").arg(lib.errorString()));
            return r;
        }
        bool all = true;
        // Casts each looked-up symbol to the pointer's own type and clears all at the first one
        // missing; later lookups still run.
        auto resolve = [&lib, &all](auto &fn, const char *name) {
            fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(lib.resolve(name));
            all = all && fn;
        };
        resolve(r.scannerCreate, "zbar_image_scanner_create");
        resolve(r.scannerSetConfig, "zbar_image_scanner_set_config");
        resolve(r.scannerDestroy, "zbar_image_scanner_destroy");
        resolve(r.imageCreate, "zbar_image_create");
        resolve(r.imageSetFormat, "zbar_image_set_format");
        resolve(r.imageSetSize, "zbar_image_set_size");
        resolve(r.imageSetData, "zbar_image_set_data");
        resolve(r.imageFirstSymbol, "zbar_image_first_symbol");
        resolve(r.imageDestroy, "zbar_image_destroy");
        resolve(r.scanImage, "zbar_scan_image");
        resolve(r.symbolNext, "zbar_symbol_next");
        resolve(r.symbolData, "zbar_symbol_get_data");
        resolve(r.symbolDataLength, "zbar_symbol_get_data_length");
        if (!all)
            Log::line(
                lcPlatform(),
                QStringLiteral("code reader: %1 lacks a function it needs; no code is read from pictures")
                    .arg(lib.fileName()));
        // A partly resolved library counts as not loaded, so codesIn returns before calling any of
        // its pointers.
        r.loaded = all;
        return r;
    }();
    return library;
}

// Running sessions, oldest first.
QList<QPointer<CodeScanner>> &sessions()
{
    // Guarded pointers, so a deleted session reads as null and is pruned.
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
    // Starting twice adds the session once.
    if (m_running)
        return;
    m_running = true;
    sessions().append(this);
}

void CodeScanner::stopRunning()
{
    m_running = false;
    sessions().removeAll(this);
    // Also clears any entries whose session no longer exists.
    sessions().removeAll(nullptr);
}

CodeScanner *CodeScanner::running()
{
    sessions().removeAll(nullptr);
    // The newest entry wins: with A started and then B, B receives codes; once B stops, A does
    // again.
    return sessions().isEmpty() ? nullptr : sessions().last().data();
}

bool CodeScanner::deliver(const QString &text)
{
    CodeScanner *session = running();
    if (!session)
        return false;
    // The text goes to that one session only, as its codeRead signal.
    Q_EMIT session->codeRead(text);
    return true;
}

QStringList CodeScanner::readPicture(const QImage &image)
{
    // Every code found is returned, but only the first is emitted, and only while this session
    // runs.
    const QStringList codes = codesIn(image, m_symbologies);
    if (m_running && !codes.isEmpty())
        Q_EMIT codeRead(codes.first());
    return codes;
}

QStringList CodeScanner::codesIn(const QImage &image, Symbologies symbologies)
{
    QStringList out;
    // The pixel count is taken in 64 bits so huge sizes cannot overflow: 8000x5000 (40,000,000) is
    // searched, 8001x5000 is not; a null picture gives no codes.
    if (image.isNull() || qint64(image.width()) * image.height() > kMaxPicturePixels)
        return out;
    const ReadingLibrary &z = readingLibrary();
    if (!z.loaded)
        return out;
    // One byte per pixel, the layout the scanner is told below.
    const QImage gray = image.convertToFormat(QImage::Format_Grayscale8);
    // The reader wants the rows packed, without the padding a QImage keeps.
    const int w = gray.width();
    const int h = gray.height();
    QByteArray pixels(qsizetype(w) * h, Qt::Uninitialized);
    // QImage rows may carry padding: a 101-pixel grey row takes 104 bytes there, so each row is
    // copied to its packed offset y*w.
    for (int y = 0; y < h; ++y)
        std::memcpy(pixels.data() + qsizetype(y) * w, gray.constScanLine(y), size_t(w));

    using namespace zbar;
    zbar_image_scanner_t *scanner = z.scannerCreate();
    if (symbologies == Symbologies::QrCodeOnly) {
        // All symbologies are switched off, then QR alone back on.
        z.scannerSetConfig(scanner, ZBAR_NONE, ZBAR_CFG_ENABLE, 0);
        z.scannerSetConfig(scanner, ZBAR_QRCODE, ZBAR_CFG_ENABLE, 1);
    } else {
        // The library's defaults, less Interleaved 2 of 5.
        z.scannerSetConfig(scanner, ZBAR_I25, ZBAR_CFG_ENABLE, 0);
    }
    // The app writes its codes in UTF-8 without a charset mark; the library
    // would guess another charset for some of them, so it hands over the bytes.
    z.scannerSetConfig(scanner, ZBAR_QRCODE, ZBAR_CFG_BINARY, 1);
    zbar_image_t *frame = z.imageCreate();
    // Y800 is the fourcc for packed 8-bit greyscale, matching the buffer built above.
    z.imageSetFormat(frame, zbar_fourcc('Y', '8', '0', '0'));
    z.imageSetSize(frame, unsigned(w), unsigned(h));
    // No cleanup handler: the bytes stay owned by pixels, which outlives the image destroyed
    // below.
    z.imageSetData(frame, pixels.constData(), unsigned(pixels.size()), nullptr);
    // The scan returns the number of symbols found; zero or an error leaves the list empty.
    if (z.scanImage(scanner, frame) > 0) {
        for (const zbar_symbol_t *s = z.imageFirstSymbol(frame); s; s = z.symbolNext(s))
            out.append(QString::fromUtf8(z.symbolData(s), int(z.symbolDataLength(s))));
    }
    // Both zbar objects made above are destroyed before returning, whether or not codes were
    // found.
    z.imageDestroy(frame);
    z.scannerDestroy(scanner);
    return out;
}
