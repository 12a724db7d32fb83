/*
 * Plays a movie full-screen through the media module's video view. When devices are simulated or
 * there is no engine, it shows only a black view. viewDidLoad builds that black view with a done
 * button that dismisses the player, and the appearance hooks start and stop playback. m_playing
 * follows appear and disappear even when nothing plays.
 */
#include "VideoPlayerController.h"

#include "MediaModule.h"
#include "Settings.h"

#include <QPushButton>
#include <QVBoxLayout>

VideoPlayerController::VideoPlayerController(const QUrl &contentUrl, QObject *parent)
    : ViewController(parent), m_url(contentUrl)
{}

bool VideoPlayerController::simulated()
{
    // Counts as simulated only when the "audioDevices" setting equals exactly "simulated".
    return Settings::instance().string(QStringLiteral("audioDevices")) == QLatin1String("simulated");
}

bool VideoPlayerController::canPlay()
{
    return simulated() || MediaModule::engine();
}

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
    // Asked of the presented player, dismissal goes through its presenter.
    connect(done, &QPushButton::clicked, this, [this] { dismissViewController(true); });
    setRightBarButton(done);
    auto *layout = new QVBoxLayout(v);
    layout->setContentsMargins(0, 0, 0, 0);
    // No video view is made here, so m_videoWidget stays null and play and stop are skipped.
    if (simulated())
        return;
    // Without the module the player stays black (the log says why).
    if (MediaEngine *media = MediaModule::engine()) {
        m_video = media->createVideoView(v, m_url);
        m_videoWidget = m_video->widget();
        layout->addWidget(m_videoWidget);
    }
}

void VideoPlayerController::viewDidAppear(bool)
{
    m_playing = true;
    // The widget is checked rather than m_video: once the view deletes the widget, the QPointer
    // turns null and the movie is no longer touched.
    if (m_videoWidget)
        m_video->play();
}

void VideoPlayerController::viewWillDisappear(bool)
{
    m_playing = false;
    if (m_videoWidget)
        m_video->stop();
}
