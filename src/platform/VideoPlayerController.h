#pragma once

#include "MediaEngine.h"
#include "ViewController.h"

#include <QPointer>
#include <QUrl>

// A full-screen movie player for a local file, presented over the app and
// closed with "完成". With simulated devices (tests) nothing is decoded.
class VideoPlayerController : public ViewController
{
    Q_OBJECT
public:
    explicit VideoPlayerController(const QUrl &contentUrl, QObject *parent = nullptr);

    // Whether a movie can play here: simulated devices, or the capture and
    // playback module (loaded by this question). A screen asks before it presents a player.
    static bool canPlay();

    QUrl contentUrl() const { return m_url; }
    bool isPlaying() const { return m_playing; }

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    static bool simulated();

    QUrl m_url;
    // The module's movie and its widget, which the view owns: the movie is used while the widget lives.
    MediaEngine::VideoView *m_video = nullptr;
    QPointer<QWidget> m_videoWidget;
    bool m_playing = false;
};
