/*
 * Builds and reads plain PCM WAV files. header() lays out the fixed 44-byte RIFF header.
 * writeSilence() puts that header before zero samples, and finish() writes it over the start of a
 * device once the samples are in. durationMSecs() walks a file's chunks instead: it takes the byte
 * rate from "fmt " and the sound's length from "data". Every multi-byte field goes through putU32
 * or putU16, which write little-endian whatever the host's byte order.
 */
#include "WaveFile.h"

#include <QFile>
#include <QSaveFile>
#include <QtEndian>

namespace {
void putU32(QByteArray &b, quint32 v)
{
    char raw[4];
    qToLittleEndian(v, raw);
    b.append(raw, 4);
}

void putU16(QByteArray &b, quint16 v)
{
    char raw[2];
    qToLittleEndian(v, raw);
    b.append(raw, 2);
}

// Twelve bytes of RIFF intro, 24 of the "fmt " chunk and the eight that open the "data" chunk.
constexpr int kHeaderBytes = 44;
// A voice message is short; anything claiming more than this is not one of ours.
constexpr qint64 kMaxChunkBytes = qint64(1) << 31;
} // namespace

QByteArray WaveFile::header(const Format &format, quint32 dataBytes)
{
    QByteArray b;
    b.reserve(kHeaderBytes);
    b.append("RIFF", 4);
    // The RIFF size counts everything after its own eight bytes, that is 36 header bytes plus the
    // samples: 16000 bytes of samples give 16036.
    putU32(b, 36 + dataBytes);
    b.append("WAVE", 4);
    b.append("fmt ", 4);
    putU32(b, 16);
    putU16(b, 1); // PCM
    putU16(b, quint16(format.channels));
    putU32(b, quint32(format.sampleRate));
    // With the default Format this is 8000 * 1 * 16 / 8 = 16000 bytes a second, and the block
    // align below is 1 * 16 / 8 = 2.
    putU32(b, quint32(format.bytesPerSecond()));
    putU16(b, quint16(format.channels * format.bitsPerSample / 8));
    putU16(b, quint16(format.bitsPerSample));
    b.append("data", 4);
    putU32(b, dataBytes);
    return b;
}

bool WaveFile::finish(QIODevice *file, const Format &format)
{
    if (!file || !file->isOpen())
        return false;
    const qint64 size = file->size();
    // A device smaller than the header has no header to rewrite, and size - kHeaderBytes would go
    // negative.
    if (size < kHeaderBytes)
        return false;
    // The position is put back after the rewrite, so a caller still writing carries on where it
    // was.
    const qint64 end = file->pos();
    if (!file->seek(0))
        return false;
    const bool ok = file->write(header(format, quint32(size - kHeaderBytes))) == kHeaderBytes;
    file->seek(end);
    return ok;
}

bool WaveFile::writeSilence(const QString &path, qint64 msecs)
{
    return writeSilence(path, msecs, Format());
}

bool WaveFile::writeSilence(const QString &path, qint64 msecs, const Format &format)
{
    const qint64 bytes = qMax<qint64>(0, msecs) * format.bytesPerSecond() / 1000;
    const int frame = format.channels * format.bitsPerSample / 8;
    // Only whole frames are written. At 11025 Hz, two channels and 16 bits, 11 ms gives 485 bytes,
    // which is cut to 484, a multiple of the 4-byte frame.
    const qint64 aligned = frame > 0 ? bytes - bytes % frame : bytes;
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(header(format, quint32(aligned)));
    const QByteArray block(4096, '\0');
    // Zeros go out in 4096-byte blocks with the last one shortened, so no buffer the size of the
    // whole sound is needed.
    for (qint64 left = aligned; left > 0; left -= block.size())
        f.write(block.constData(), qMin<qint64>(left, block.size()));
    // The file at path is not replaced until commit succeeds.
    return f.commit();
}

qint64 WaveFile::durationMSecs(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray riff = f.read(12);
    if (riff.size() != 12 || !riff.startsWith("RIFF") || riff.mid(8, 4) != "WAVE")
        return -1;
    quint32 byteRate = 0;
    while (!f.atEnd()) {
        const QByteArray chunk = f.read(8);
        if (chunk.size() != 8)
            return -1;
        const quint32 length = qFromLittleEndian<quint32>(chunk.constData() + 4);
        if (length > kMaxChunkBytes)
            return -1;
        const QByteArray id = chunk.left(4);
        if (id == "fmt ") {
            if (length < 16)
                return -1;
            const QByteArray fmt = f.read(length);
            if (fmt.size() != qsizetype(length))
                return -1;
            if (qFromLittleEndian<quint16>(fmt.constData()) != 1)
                return -1; // not PCM
            byteRate = qFromLittleEndian<quint32>(fmt.constData() + 8);
            // Chunks are padded to an even length, so an odd-length "fmt " chunk is followed by
            // one byte that must be read past.
            if (length % 2 && !f.read(1).size())
                return -1;
        } else if (id == "data") {
            // A "data" chunk before any "fmt " chunk has no byte rate to divide by.
            if (byteRate == 0)
                return -1;
            // A recording cut short keeps the sound it has.
            const qint64 available = qMin<qint64>(length, f.size() - f.pos());
            // At 16000 bytes a second, 32000 bytes of samples give 2000 ms.
            return available * 1000 / byteRate;
        } else {
            // A chunk of length 5 takes 6 bytes. The check against the size keeps the seek from
            // landing past the end.
            const qint64 skip = length + (length % 2);
            if (f.pos() + skip > f.size() || !f.seek(f.pos() + skip))
                return -1;
        }
    }
    // Running out of chunks before a "data" chunk gives -1.
    return -1;
}
