#include "MicrophoneRecorder.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSource>
#include <QMediaDevices>
#include <QtEndian>
#include <cmath>

MicrophoneRecorder::MicrophoneRecorder() = default;

MicrophoneRecorder::~MicrophoneRecorder()
{
    cancel();
}

bool MicrophoneRecorder::available()
{
    return !QMediaDevices::audioInputs().isEmpty();
}

bool MicrophoneRecorder::start(const QString &wavPath, QString *error)
{
    auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    if (m_source)
        return fail(QStringLiteral("already recording"));
    const QAudioDevice device = QMediaDevices::defaultAudioInput();
    if (device.isNull())
        return fail(QStringLiteral("no microphone"));
    QAudioFormat format;
    format.setSampleRate(16000);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format))
        return fail(QStringLiteral("the microphone does not record 16-bit mono"));
    m_format.sampleRate = format.sampleRate();
    m_format.channels = 1;
    m_format.bitsPerSample = 16;
    m_file.setFileName(wavPath);
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return fail(m_file.errorString());
    m_file.write(WaveFile::header(m_format, 0));
    m_samples = 0;
    m_level = 0;
    m_source = new QAudioSource(device, format, this);
    m_input = m_source->start();
    if (!m_input) {
        close();
        m_file.remove();
        return fail(QStringLiteral("the microphone could not be opened"));
    }
    connect(m_input, &QIODevice::readyRead, this, &MicrophoneRecorder::readAvailable);
    return true;
}

void MicrophoneRecorder::readAvailable()
{
    if (!m_input)
        return;
    const QByteArray block = m_input->readAll();
    if (block.isEmpty())
        return;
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
    if (!m_source) {
        if (error)
            *error = QStringLiteral("not recording");
        return false;
    }
    readAvailable();
    close();
    const bool ok = WaveFile::finish(&m_file, m_format);
    m_file.close();
    if (!ok && error)
        *error = QStringLiteral("the recording could not be written");
    return ok;
}

void MicrophoneRecorder::cancel()
{
    if (!m_source)
        return;
    close();
    m_file.close();
    m_file.remove();
}

void MicrophoneRecorder::close()
{
    if (m_source) {
        m_source->stop();
        m_source->deleteLater();
        m_source = nullptr;
    }
    m_input = nullptr;
    m_level = 0;
}
