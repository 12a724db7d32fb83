// NMEA lines as a position log replays them: Qt Positioning's sentence reader,
// then what the app does with a fix: the shift into GCJ-02 and the 32-bit
// numbers the location is stored as.

#include "location/WGS84TOGCJ02.h"

#include <QByteArray>
#include <QGeoPositionInfo>
#include <QNmeaPositionInfoSource>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

// The sentence reader is the source's own; only a subclass may call it.
class SentenceReader : public QNmeaPositionInfoSource
{
public:
    SentenceReader() : QNmeaPositionInfoSource(QNmeaPositionInfoSource::SimulationMode) {}
    bool read(const QByteArray &line, QGeoPositionInfo *info, bool *hasFix)
    {
        return parsePosInfoFromNmeaData(line.constData(), int(line.size()), info, hasFix);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static SentenceReader *reader = new SentenceReader;
    const QByteArray log = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    for (const QByteArray &line : log.split('\n')) {
        QGeoPositionInfo info;
        bool hasFix = false;
        if (!reader->read(line, &info, &hasFix) || !info.coordinate().isValid())
            continue;
        const QGeoCoordinate wgs = info.coordinate();
        const QGeoCoordinate gcj = WGS84TOGCJ02::transformFromWGSToGCJ(wgs);
        if (!std::isfinite(gcj.latitude()) || !std::isfinite(gcj.longitude()))
            std::abort(); // a fix the app would store as no number
        if (std::fabs(gcj.latitude() - wgs.latitude()) > 0.1 ||
            std::fabs(gcj.longitude() - wgs.longitude()) > 0.1)
            std::abort(); // the shift is a few hundred metres, never more
        volatile float lat = float(gcj.latitude());
        volatile float lng = float(gcj.longitude());
        (void)lat;
        (void)lng;
    }
    return 0;
}
