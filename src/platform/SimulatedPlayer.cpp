/*
 * Plays a WAV file as a timer on the app clock. play stops any earlier sound, reads the new file's
 * length and schedules end after it. end clears the state and calls the stored completion once.
 */
#include "SimulatedPlayer.h"

#include "MainQueue.h"
#include "Timer.h"
#include "WaveFile.h"

SimulatedPlayer::~SimulatedPlayer()
{
    // Whoever waits hears that the sound stopped, once.
    if (m_done) {
        // The completion is posted rather than called, since the player is going away; the lambda
        // holds its own copy of it.
        Done done = std::exchange(m_done, {});
        m_file.clear();
        MainQueue::async([done] { done(kStopped); });
    }
}

void SimulatedPlayer::play(const QString &file, Done done)
{
    stop();
    const qint64 length = WaveFile::durationMSecs(file);
    m_file = file;
    m_done = std::move(done);
    // A negative length means the file could not be read as WAV. The error is posted, so the
    // caller hears it after play returns, and the QPointer skips it if the player is gone.
    if (length < 0) {
        QPointer<SimulatedPlayer> self(this);
        MainQueue::async(this, [self] {
            if (self)
                self->end(QStringLiteral("the sound file cannot be played"));
        });
        return;
    }
    // At least 1 ms, so even an empty WAV ends through the timer.
    m_timer = Timer::scheduled(qMax<qint64>(1, length), false, this, [this] { end(QString()); });
}

void SimulatedPlayer::stop()
{
    if (m_file.isNull())
        return;
    end(kStopped);
}

void SimulatedPlayer::end(const QString &error)
{
    if (m_timer)
        m_timer->deleteLater();
    m_timer = nullptr;
    m_file = QString();
    if (Done done = std::exchange(m_done, {}))
        done(error);
}
