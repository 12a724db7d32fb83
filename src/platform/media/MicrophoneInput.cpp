/*
 * Records the default microphone as 16-bit mono PCM at the rate asked for. start opens one
 * QAudioSource whose device the code reads itself, and wires its readyRead to readAvailable, which
 * hands each chunk to the block; stop drains what is left and tears the source down.
 */
#include "MicrophoneInput.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSource>
#include <QMediaDevices>

MicrophoneInput::~MicrophoneInput()
{
    // With the block cleared first, the final drain in stop hands nothing to a caller that may be
    // gone.
    m_block = nullptr;
    stop();
}

bool MicrophoneInput::start(int sampleRate, Block block, QString *error)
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
    format.setSampleRate(sampleRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    // No conversion is tried: a device that cannot give Int16 mono at this rate fails here.
    if (!device.isFormatSupported(format))
        return fail(QStringLiteral("the microphone does not record 16-bit mono"));
    m_source = new QAudioSource(device, format, this);
    m_input = m_source->start();
    if (!m_input) {
        delete m_source;
        m_source = nullptr;
        return fail(QStringLiteral("the microphone could not be opened"));
    }
    m_block = std::move(block);
    connect(m_input, &QIODevice::readyRead, this, &MicrophoneInput::readAvailable);
    return true;
}

void MicrophoneInput::readAvailable()
{
    if (!m_input)
        return;
    const QByteArray pcm = m_input->readAll();
    if (!pcm.isEmpty() && m_block)
        m_block(pcm);
}

void MicrophoneInput::stop()
{
    if (!m_source)
        return;
    // Reads what is still buffered before stopping, so the last chunk still reaches the block.
    readAvailable();
    m_source->stop();
    m_source->deleteLater();
    m_source = nullptr;
    m_input = nullptr;
    m_block = nullptr;
}
