#pragma once

#include <QByteArray>
#include <QString>

class QIODevice;

// Plain PCM WAV files: the voice recorder writes them and the players read how
// long they last. Reading checks every length against the file, so a cut or
// forged file gives -1, never a read past its end.
class WaveFile
{
public:
    struct Format
    {
        int sampleRate = 8000;
        int channels = 1;
        int bitsPerSample = 16;
        int bytesPerSecond() const { return sampleRate * channels * bitsPerSample / 8; }
    };

    // The 44-byte header for that many bytes of samples.
    static QByteArray header(const Format &format, quint32 dataBytes);
    // Rewrites the header of an open file once the samples are in.
    static bool finish(QIODevice *file, const Format &format);
    // A file of silence lasting msecs.
    static bool writeSilence(const QString &path, qint64 msecs);
    static bool writeSilence(const QString &path, qint64 msecs, const Format &format);
    // The length of the file's sound in milliseconds, or -1 when it is no PCM WAV file.
    static qint64 durationMSecs(const QString &path);
};
