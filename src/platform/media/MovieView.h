#pragma once

#include "platform/MediaEngine.h"

#include <QWidget>

class QMediaPlayer;

// A movie from a file, filling its parent.
class MovieView : public QWidget, public MediaEngine::VideoView
{
    Q_OBJECT
public:
    MovieView(QWidget *parent, const QUrl &source);

    QWidget *widget() override { return this; }
    void play() override;
    void stop() override;

private:
    QMediaPlayer *m_player;
};
