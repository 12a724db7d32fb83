/*
 * Plays the movie at source in a video widget laid out without margins to fill this view; play and
 * stop go straight to the player.
 */
#include "MovieView.h"

#include <QMediaPlayer>
#include <QVBoxLayout>
#include <QVideoWidget>

MovieView::MovieView(QWidget *parent, const QUrl &source) : QWidget(parent), m_player(new QMediaPlayer(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *video = new QVideoWidget(this);
    layout->addWidget(video);
    m_player->setVideoOutput(video);
    m_player->setSource(source);
}

void MovieView::play()
{
    m_player->play();
}

void MovieView::stop()
{
    m_player->stop();
}
