// The settings file (config/korvel.example.json's shape, written by hand):
// every key read the ways the app reads settings, and the checked numbers the
// app sizes its screen, time-outs and answer limit by.

#include "platform/Settings.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray file = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    Settings &settings = Settings::instance();
    settings.clear();
    settings.setDefaults(
        {{"timeoutSeconds", 10}, {"screenWidth", 320}, {"baseUrl", "http://127.0.0.1:8080/korvel"}});
    if (!settings.loadBytes(file))
        return 0;
    for (const QString &key : QJsonDocument::fromJson(file).object().keys()) {
        const QString s = settings.string(key);
        volatile qint64 i = settings.integer(key);
        volatile bool b = settings.boolean(key);
        (void)s;
        (void)i;
        (void)b;
    }
    struct Range
    {
        const char *key;
        qint64 min, max, fallback;
    };
    for (const Range &r : {Range{"timeoutMs", 1, 3600 * 1000, 0}, Range{"timeoutSeconds", 1, 3600, 10},
                           Range{"maxAnswerBytes", 1, qint64(1) << 30, 8 << 20},
                           Range{"screenWidth", 160, 2048, 320}, Range{"screenHeight", 240, 4096, 568}}) {
        const qint64 n = settings.integer(QString::fromLatin1(r.key), r.min, r.max, r.fallback);
        if (n != r.fallback && (n < r.min || n > r.max))
            std::abort();
        volatile int asInt = int(n); // every checked number fits the int the app keeps it in
        (void)asInt;
    }
    return 0;
}
