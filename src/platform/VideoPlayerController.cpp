#include "VideoPlayerController.h"

#include "Settings.h"

#include <QMediaPlayer>
#include <QPushButton>
#include <QVBoxLayout>
#include <QVideoWidget>

VideoPlayerController::VideoPlayerController(const QUrl &contentUrl, QObject *parent)
    : ViewController(parent), m_url(contentUrl)
{}

void VideoPlayerController::viewDidLoad()
{
    QWidget *v = view();
    v->setObjectName(QStringLiteral("videoPlayer"));
    QPalette pal = v->palette();
    pal.setColor(QPalette::Window, Qt::black);
    v->setPalette(pal);
    v->setAutoFillBackground(true);
    auto *done = new QPushButton(QStringLiteral("完成"));
    done->setObjectName(QStringLiteral("videoPlayerDone"));
    done->setFlat(true);
    done->setStyleSheet(QStringLiteral("color: white;"));
    connect(done, &QPushButton::clicked, this, [this] { dismissViewController(true); });
    setRightBarButton(done);
    auto *layout = new QVBoxLayout(v);
    layout->setContentsMargins(0, 0, 0, 0);
    if (Settings::instance().string(QStringLiteral("audioDevices")) == QLatin1String("simulated"))
        return;
    m_videoWidget = new QVideoWidget(v);
    layout->addWidget(m_videoWidget);
    m_player = new QMediaPlayer(this);
    m_player->setVideoOutput(m_videoWidget);
    m_player->setSource(m_url);
}

void VideoPlayerController::viewDidAppear(bool)
{
    m_playing = true;
    if (m_player)
        m_player->play();
}

void VideoPlayerController::viewWillDisappear(bool)
{
    m_playing = false;
    if (m_player)
        m_player->stop();
}
