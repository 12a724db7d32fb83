// The whole path of a back-end answer on arbitrary bytes: strict UTF-8, the
// clean-up, JSON, then what every screen does with it: the null-stripping copy
// of the envelope and of its records, and reading "status", "data" and "msg".
// The answer must be exactly what the old text-based pipeline (kept with the
// tests) gives for the same bytes.

#include "net/BBExtensions.h"
#include "net/JsonHandler.h"

#include "../tests/net/OldAnswerPipeline.h"

#include <QByteArray>
#include <QVariant>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray body = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const QVariant answer = JsonHandler::answerFromBody(body);
    if (answer.isValid() && answer.typeId() != QMetaType::QVariantMap &&
        answer.typeId() != QMetaType::QVariantList)
        std::abort(); // only a dictionary, a list or nothing may reach a callback
    if (!OldAnswerPipeline::identical(answer, OldAnswerPipeline::answerFromBody(body), nullptr))
        std::abort(); // the one-pass pipeline differs from the text-based one

    const QVariantMap top = dictionaryIngoreNullWithDictionary(answer);
    volatile int status = integerForKey(top, QStringLiteral("status"));
    (void)status;
    const QString msg = top.value(QStringLiteral("msg")).toString();
    (void)msg;
    for (auto it = top.begin(); it != top.end(); ++it)
        if (it->typeId() == QMetaType::Nullptr)
            std::abort(); // the copy leaves no null at its own level

    const QVariant payload = top.value(QStringLiteral("data"));
    const QVariantMap record = dictionaryIngoreNullWithDictionary(payload);
    const QVariantList rows = record.value(QStringLiteral("list")).toList() + payload.toList();
    for (const QVariant &row : rows) {
        const QVariantMap r = dictionaryIngoreNullWithDictionary(row);
        volatile qint64 id = longLongForKey(r, QStringLiteral("id"));
        volatile double lat = doubleForKey(r, QStringLiteral("lat"));
        volatile bool flag = boolForKey(r, QStringLiteral("status"));
        (void)id;
        (void)lat;
        (void)flag;
    }
    return 0;
}
