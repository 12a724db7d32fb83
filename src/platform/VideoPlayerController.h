#pragma once

#include "ViewController.h"

#include <QUrl>

class QMediaPlayer;
class QVideoWidget;

// A full-screen movie player for a local file, presented over the app and
// closed with "完成". With simulated devices (tests) nothing is decoded.
class VideoPlayerController : public ViewController
{
    Q_OBJECT
public:
    explicit VideoPlayerController(const QUrl &contentUrl, QObject *parent = nullptr);

    QUrl contentUrl() const { return m_url; }
    bool isPlaying() const { return m_playing; }

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    QUrl m_url;
    QMediaPlayer *m_player = nullptr;
    QVideoWidget *m_videoWidget = nullptr;
    bool m_playing = false;
};
