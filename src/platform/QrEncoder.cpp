/*
 * Turns bytes into a QR module grid through the qrencode library, which is loaded at run time the
 * first time a symbol is asked for. encodingLibrary resolves the two needed functions once and
 * keeps the result for the life of the process. encode calls those functions and copies the grid
 * out as one byte per module.
 */
#include "QrEncoder.h"

#include "PlatformLog.h"

#include <QLibrary>
#include <qrencode.h>

namespace {

struct EncodingLibrary
{
    decltype(&QRcode_encodeData) encodeData = nullptr;
    decltype(&QRcode_free) free = nullptr;
};

const EncodingLibrary &encodingLibrary()
{
    // A function-local static is built once, on the first call. A failed load is kept as well, so
    // it is logged once and not retried.
    static const EncodingLibrary library = [] {
        EncodingLibrary e;
        QLibrary lib(QStringLiteral(KORVEL_QRENCODE_LIBRARY));
        // The library stays mapped after lib goes out of scope, so the resolved function pointers
        // remain usable.
        lib.setLoadHints(QLibrary::PreventUnloadHint);
        if (!lib.load()) {
            Log::line(lcPlatform(), QStringLiteral("QR codes: %1; no code is drawn").arg(lib.errorString()));
            return e;
        }
        e.encodeData = reinterpret_cast<decltype(&QRcode_encodeData)>(lib.resolve("QRcode_encodeData"));
        e.free = reinterpret_cast<decltype(&QRcode_free)>(lib.resolve("QRcode_free"));
        if (!e.encodeData || !e.free) {
            Log::line(lcPlatform(), QStringLiteral("QR codes: %1 lacks a function it needs; no code is drawn")
                                        .arg(lib.fileName()));
            // Both pointers are cleared, so encode needs only one test, on encodeData, to know
            // whether the library is usable.
            e = EncodingLibrary();
        }
        return e;
    }();
    return library;
}

} // namespace

QrEncoder::Symbol QrEncoder::encode(const QByteArray &data)
{
    Symbol symbol;
    const EncodingLibrary &q = encodingLibrary();
    if (data.isEmpty() || !q.encodeData)
        return symbol;
    // Version 0 lets the library pick the smallest version. A null result means the data did not
    // fit or encoding failed.
    QRcode *code = q.encodeData(int(data.size()), reinterpret_cast<const unsigned char *>(data.constData()),
                                0, QR_ECLEVEL_L);
    if (!code)
        return symbol;
    const int n = code->width;
    symbol.width = n;
    symbol.modules.resize(qsizetype(n) * n);
    // The library marks each module in several bits; the lowest says dark.
    for (qsizetype i = 0; i < symbol.modules.size(); ++i)
        symbol.modules[i] = char(code->data[i] & 1);
    q.free(code);
    return symbol;
}
