#pragma once

#include "AudioRecorder.h"
#include "MediaEngine.h"
#include "WaveFile.h"

#include <QFile>
#include <memory>

// The machine's default microphone through the capture module, written as
// 16-bit mono PCM while the level follows the loudness of each block read.
// Made without the module (null), it refuses every start with the reason.
class MicrophoneRecorder : public AudioRecorder
{
    Q_OBJECT
public:
    explicit MicrophoneRecorder(MediaEngine *media);
    ~MicrophoneRecorder() override;

    bool start(const QString &wavPath, QString *error) override;
    bool stop(QString *error) override;
    void cancel() override;
    bool isRecording() const override { return m_microphone != nullptr; }
    double level() const override { return m_level; }

private:
    void blockArrived(const QByteArray &block);
    void close();

    MediaEngine *m_media;
    std::unique_ptr<MediaEngine::Microphone> m_microphone;
    QFile m_file;
    WaveFile::Format m_format;
    double m_level = 0;
    qint64 m_samples = 0;
};
