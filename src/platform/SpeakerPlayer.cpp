/*
 * Plays files through a speaker from the media engine, or reports a failure when there is no
 * speaker. m_file marks a sound in progress. end clears it and calls the completion, and does
 * nothing when no sound is on, so the speaker's own finish after a stop is not heard a second
 * time.
 */
#include "SpeakerPlayer.h"

#include "MainQueue.h"

SpeakerPlayer::SpeakerPlayer(MediaEngine *media) : m_speaker(media ? media->createSpeaker() : nullptr) {}

SpeakerPlayer::~SpeakerPlayer()
{
    // Stopping here tells a waiting caller that the sound stopped.
    stop();
}

void SpeakerPlayer::play(const QString &file, Done done)
{
    stop();
    m_file = file;
    m_done = std::move(done);
    if (!m_speaker) {
        // Like any failure, heard after the call (the caller may still be setting up).
        MainQueue::async(this, [this, file] {
            // The check drops the posted failure if play or stop has changed the file since it was
            // posted.
            if (m_file == file)
                end(QStringLiteral("the capture and playback module is missing"));
        });
        return;
    }
    m_speaker->play(file, [this](const QString &error) { end(error); });
}

void SpeakerPlayer::stop()
{
    if (m_file.isNull())
        return;
    if (m_speaker)
        m_speaker->stop();
    end(kStopped);
}

void SpeakerPlayer::end(const QString &error)
{
    if (m_file.isNull())
        return;
    m_file = QString();
    if (Done done = std::exchange(m_done, {}))
        done(error);
}
