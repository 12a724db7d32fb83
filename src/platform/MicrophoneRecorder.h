#pragma once

#include "AudioRecorder.h"
#include "WaveFile.h"

#include <QFile>
#include <QPointer>

class QAudioSource;
class QIODevice;

// The machine's default microphone through Qt Multimedia, written as 16-bit
// mono PCM while the level follows the loudness of each block read.
class MicrophoneRecorder : public AudioRecorder
{
    Q_OBJECT
public:
    MicrophoneRecorder();
    ~MicrophoneRecorder() override;

    // Whether the machine has a microphone at all.
    static bool available();

    bool start(const QString &wavPath, QString *error) override;
    bool stop(QString *error) override;
    void cancel() override;
    bool isRecording() const override { return m_source != nullptr; }
    double level() const override { return m_level; }

private:
    void readAvailable();
    void close();

    QAudioSource *m_source = nullptr;
    QPointer<QIODevice> m_input;
    QFile m_file;
    WaveFile::Format m_format;
    double m_level = 0;
    qint64 m_samples = 0;
};
