#pragma once

#include "platform/MediaEngine.h"

#include <QObject>
#include <QPointer>

class QAudioSource;
class QIODevice;

// The machine's default microphone, read as 16-bit mono PCM blocks.
class MicrophoneInput : public QObject, public MediaEngine::Microphone
{
    Q_OBJECT
public:
    ~MicrophoneInput() override;

    bool start(int sampleRate, Block block, QString *error) override;
    void stop() override;

private:
    void readAvailable();

    QAudioSource *m_source = nullptr;
    QPointer<QIODevice> m_input;
    Block m_block;
};
