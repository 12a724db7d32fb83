/*
 * Plays one sound file at a time through the default audio output and reports its end once to the
 * Ended hook. The text is empty when the media ends, else it gives the reason playing failed.
 */
#include "SpeakerOutput.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QUrl>

SpeakerOutput::SpeakerOutput() : m_player(new QMediaPlayer(this)), m_output(new QAudioOutput(this))
{
    m_player->setAudioOutput(m_output);
    connect(m_player, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::EndOfMedia)
            end(QString());
        else if (status == QMediaPlayer::InvalidMedia)
            end(QStringLiteral("the sound file cannot be played"));
    });
    connect(m_player, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error, const QString &text) {
        end(text.isEmpty() ? QStringLiteral("error") : text);
    });
}

SpeakerOutput::~SpeakerOutput()
{
    m_ended = nullptr;
    m_player->stop();
}

void SpeakerOutput::play(const QString &file, Ended ended)
{
    stop();
    m_ended = std::move(ended);
    m_player->setSource(QUrl::fromLocalFile(file));
    m_player->play();
}

void SpeakerOutput::stop()
{
    // Whoever started the sound knows it stopped: nothing is reported.
    m_ended = nullptr;
    m_player->stop();
}

void SpeakerOutput::end(const QString &error)
{
    // The hook is taken out before it runs, so a later status or error for the same sound reports
    // nothing. A play started from inside the hook keeps its own new hook.
    if (Ended ended = std::exchange(m_ended, {}))
        ended(error);
}
