#pragma once

#include "AudioPlayer.h"
#include "MediaEngine.h"

#include <memory>

// The machine's default speakers through the capture and playback module.
// Made without the module (null), every sound fails at once with the reason.
class SpeakerPlayer : public AudioPlayer
{
    Q_OBJECT
public:
    explicit SpeakerPlayer(MediaEngine *media);
    ~SpeakerPlayer() override;

    void play(const QString &file, Done done) override;
    void stop() override;
    bool isPlaying() const override { return !m_file.isNull(); }
    QString currentFile() const override { return m_file; }

private:
    void end(const QString &error);
    std::unique_ptr<MediaEngine::Speaker> m_speaker;
    QString m_file;
    Done m_done;
};
