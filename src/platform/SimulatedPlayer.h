#pragma once

#include "AudioPlayer.h"

#include <QPointer>

class Timer;

// A player without speakers: a WAV file ends after its length on the app's
// clock; a file that is no WAV ends at once with an error.
class SimulatedPlayer : public AudioPlayer
{
    Q_OBJECT
public:
    ~SimulatedPlayer() override;
    void play(const QString &file, Done done) override;
    void stop() override;
    bool isPlaying() const override { return !m_file.isNull(); }
    QString currentFile() const override { return m_file; }

private:
    void end(const QString &error);
    QString m_file;
    Done m_done;
    QPointer<Timer> m_timer;
};
