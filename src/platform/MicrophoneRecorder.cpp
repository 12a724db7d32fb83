/*
 * Records the default microphone to a WAV file. start opens the file and the module's microphone,
 * and each block the microphone hands over is appended and sets the level. stop or cancel closes
 * the microphone before the file is finished or deleted. The destructor cancels, so a recorder
 * dropped mid-recording leaves no file behind.
 */
#include "MicrophoneRecorder.h"

#include <QtEndian>
#include <cmath>

MicrophoneRecorder::MicrophoneRecorder(MediaEngine *media) : m_media(media) {}

MicrophoneRecorder::~MicrophoneRecorder()
{
    cancel();
}

bool MicrophoneRecorder::start(const QString &wavPath, QString *error)
{
    auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    if (m_microphone)
        return fail(QStringLiteral("already recording"));
    if (!m_media)
        return fail(QStringLiteral("the capture and playback module is missing"));
    m_format.sampleRate = 16000;
    m_format.channels = 1;
    m_format.bitsPerSample = 16;
    m_file.setFileName(wavPath);
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return fail(m_file.errorString());
    // The header goes first with a length of zero so the samples follow it; WaveFile::finish gets
    // the file again at stop.
    m_file.write(WaveFile::header(m_format, 0));
    m_samples = 0;
    m_level = 0;
    m_microphone.reset(m_media->createMicrophone());
    QString why;
    if (!m_microphone->start(
            m_format.sampleRate, [this](const QByteArray &block) { blockArrived(block); }, &why)) {
        // On failure the half-made file is removed, so no empty recording remains.
        m_microphone.reset();
        m_file.close();
        m_file.remove();
        return fail(why);
    }
    return true;
}

void MicrophoneRecorder::blockArrived(const QByteArray &block)
{
    m_file.write(block);
    const qsizetype samples = block.size() / 2;
    double sum = 0;
    for (qsizetype i = 0; i < samples; ++i) {
        const double s = qFromLittleEndian<qint16>(block.constData() + 2 * i) / 32768.0;
        sum += s * s;
    }
    m_samples += samples;
    // Speech sits far below full scale: a square root spreads it over the meter.
    m_level = samples ? qBound(0.0, std::sqrt(std::sqrt(sum / double(samples))), 1.0) : 0.0;
}

bool MicrophoneRecorder::stop(QString *error)
{
    if (!m_microphone) {
        if (error)
            *error = QStringLiteral("not recording");
        return false;
    }
    close();
    const bool ok = WaveFile::finish(&m_file, m_format);
    m_file.close();
    if (!ok && error)
        *error = QStringLiteral("the recording could not be written");
    return ok;
}

void MicrophoneRecorder::cancel()
{
    if (!m_microphone)
        return;
    close();
    m_file.close();
    m_file.remove();
}

void MicrophoneRecorder::close()
{
    // What the microphone still holds reaches the file before it closes.
    if (m_microphone)
        m_microphone->stop();
    m_microphone.reset();
    // Zeroed so a meter shows silence once recording ends.
    m_level = 0;
}
