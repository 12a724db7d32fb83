#include "SpeakerPlayer.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>

SpeakerPlayer::SpeakerPlayer() : m_player(new QMediaPlayer(this)), m_output(new QAudioOutput(this))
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

SpeakerPlayer::~SpeakerPlayer()
{
    stop();
}

bool SpeakerPlayer::available()
{
    return !QMediaDevices::audioOutputs().isEmpty();
}

void SpeakerPlayer::play(const QString &file, Done done)
{
    stop();
    m_file = file;
    m_done = std::move(done);
    m_player->setSource(QUrl::fromLocalFile(file));
    m_player->play();
}

void SpeakerPlayer::stop()
{
    if (m_file.isNull())
        return;
    m_player->stop();
    end(QStringLiteral("stopped"));
}

void SpeakerPlayer::end(const QString &error)
{
    if (m_file.isNull())
        return;
    m_file = QString();
    if (Done done = std::exchange(m_done, {}))
        done(error);
}
