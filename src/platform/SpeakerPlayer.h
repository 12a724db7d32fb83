#pragma once

#include "AudioPlayer.h"

class QAudioOutput;
class QMediaPlayer;

// The machine's default speakers through Qt Multimedia.
class SpeakerPlayer : public AudioPlayer
{
    Q_OBJECT
public:
    SpeakerPlayer();
    ~SpeakerPlayer() override;

    static bool available();

    void play(const QString &file, Done done) override;
    void stop() override;
    bool isPlaying() const override { return !m_file.isNull(); }
    QString currentFile() const override { return m_file; }

private:
    void end(const QString &error);
    QMediaPlayer *m_player;
    QAudioOutput *m_output;
    QString m_file;
    Done m_done;
};
