#include "CameraFeed.h"

#include <QCamera>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QVideoFrame>
#include <QVideoSink>
#include <QVideoWidget>

CameraFeed::CameraFeed(Hooks hooks) : m_hooks(std::move(hooks)) {}

CameraFeed::~CameraFeed()
{
    stop();
}

QWidget *CameraFeed::previewView(QWidget *parent)
{
    if (!m_preview) {
        m_preview = new QVideoWidget(parent);
        m_preview->setAspectRatioMode(Qt::KeepAspectRatioByExpanding);
    }
    return m_preview;
}

void CameraFeed::start()
{
    if (!m_camera) {
        m_camera = new QCamera(QMediaDevices::defaultVideoInput(), this);
        m_session = new QMediaCaptureSession(this);
        m_session->setCamera(m_camera);
        // The preview shows the picture; the sink, when there is no preview, hands the frames on.
        if (m_preview) {
            m_session->setVideoOutput(m_preview);
            connect(m_preview->videoSink(), &QVideoSink::videoFrameChanged, this, &CameraFeed::videoFrame);
        } else {
            m_sink = new QVideoSink(this);
            m_session->setVideoSink(m_sink);
            connect(m_sink, &QVideoSink::videoFrameChanged, this, &CameraFeed::videoFrame);
        }
    }
    m_camera->start();
}

void CameraFeed::stop()
{
    if (m_camera)
        m_camera->stop();
}

void CameraFeed::videoFrame(const QVideoFrame &frame)
{
    // Decoding happens only when the reader wants a frame; skipped frames are never turned into pictures.
    if (!frame.isValid() || !m_hooks.wantsFrame || !m_hooks.wantsFrame())
        return;
    if (m_hooks.frame)
        m_hooks.frame(frame.toImage());
}
