// Bytes a caller sends to the running app's address socket, cut into chunks
// as a connection might deliver them: the line reader, the address test, and
// the payment handler's reading of the app's own scheme.

#include "commerce/PaymentResult.h"
#include "shell/AddressLineReader.h"

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <cstdint>
#include <cstdlib>

namespace {
constexpr qsizetype kMax = 256; // small, so over-long lines are common
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The first byte sets the chunk size, the rest is what the caller sends.
    if (size == 0)
        return 0;
    const qsizetype chunk = 1 + data[0] % 64;
    const QByteArrayView sent(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));
    AddressLineReader reader(kMax);
    qsizetype delivered = 0;
    for (qsizetype at = 0; at < sent.size(); at += chunk) {
        for (const QByteArray &line : reader.feed(sent.sliced(at, qMin(chunk, sent.size() - at)))) {
            if (line.size() > kMax || line.contains('\n'))
                std::abort(); // an over-long line or its tail passed as a line
            delivered += line.size() + 1;
            const QString text = QString::fromUtf8(line.trimmed());
            if (!AddressLineReader::isAddress(text, kMax))
                continue;
            const QUrl url(text);
            if (url.scheme().compare(QStringLiteral("Korvel"), Qt::CaseInsensitive) == 0) {
                const PaymentResult result =
                    PaymentResult::read(QUrl::fromPercentEncoding(PaymentResult::rawQuery(text).toUtf8()));
                (void)result;
            }
        }
        if (reader.pendingBytes() > kMax)
            std::abort();
    }
    if (delivered > sent.size())
        std::abort();
    return 0;
}
