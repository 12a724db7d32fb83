// The preferences file as the app finds it on disk: every value it holds read
// the ways the screens read them, and the file the app would write back, which
// must read as the same values.

#include "platform/LooseValue.h"
#include "platform/Preferences.h"

#include <QByteArray>
#include <QVariantMap>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

// Doubles that are not numbers never equal themselves; the file keeps them as
// nothing, which is all the app can ask of a damaged value.
bool hasNaN(const QVariant &v)
{
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        return std::isnan(v.toDouble()) || std::isinf(v.toDouble());
    if (v.typeId() == QMetaType::QVariantList) {
        for (const QVariant &item : v.toList())
            if (hasNaN(item))
                return true;
    }
    if (v.typeId() == QMetaType::QVariantMap) {
        const QVariantMap map = v.toMap();
        for (auto it = map.begin(); it != map.end(); ++it)
            if (hasNaN(it.value()))
                return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray file = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const QVariantMap values = Preferences::valuesFromFile(file);
    bool comparable = true;
    for (auto it = values.begin(); it != values.end(); ++it) {
        const QVariant &v = it.value();
        volatile qint64 i = LooseValue::integer(v);
        volatile double d = LooseValue::real(v);
        volatile bool b = LooseValue::boolean(v);
        const QString s = Preferences::stringValue(v);
        (void)i;
        (void)d;
        (void)b;
        (void)s;
        comparable = comparable && !hasNaN(v);
    }
    const QVariantMap again = Preferences::valuesFromFile(Preferences::fileFromValues(values));
    if (again.keys() != values.keys())
        std::abort(); // a key lost or made up on the way back
    if (comparable && again != values)
        std::abort(); // a value changed on the way back
    return 0;
}
