/*
 * Declares the Qt Multimedia speaker behind MediaEngine::Speaker: a player and an audio output
 * kept as its children, and one pending end hook.
 */
#pragma once

#include "platform/MediaEngine.h"

#include <QObject>

class QAudioOutput;
class QMediaPlayer;

// The machine's default speakers.
class SpeakerOutput : public QObject, public MediaEngine::Speaker
{
    Q_OBJECT
public:
    SpeakerOutput();
    ~SpeakerOutput() override;

    void play(const QString &file, Ended ended) override;
    void stop() override;

private:
    void end(const QString &error);

    QMediaPlayer *m_player;
    QAudioOutput *m_output;
    Ended m_ended;
};
