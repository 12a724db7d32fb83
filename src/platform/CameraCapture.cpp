#include "CameraCapture.h"

#include "Clock.h"
#include "CodeScanner.h"

#include <QCamera>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QVideoFrame>
#include <QVideoSink>
#include <QVideoWidget>
#include <optional>

namespace {
std::optional<bool> &pretended()
{
    static std::optional<bool> p;
    return p;
}
} // namespace

CameraCapture::CameraCapture(QObject *parent) : QObject(parent) {}

CameraCapture::~CameraCapture()
{
    stopRunning();
}

bool CameraCapture::isAvailable()
{
    if (pretended())
        return *pretended();
    return !QMediaDevices::videoInputs().isEmpty();
}

void CameraCapture::setAvailableForTesting(bool available)
{
    pretended() = available;
}

void CameraCapture::resetAvailability()
{
    pretended().reset();
}

QWidget *CameraCapture::previewView(QWidget *parent)
{
    if (!m_preview) {
        m_preview = new QVideoWidget(parent);
        m_preview->setObjectName(QStringLiteral("cameraPreview"));
        m_preview->setAspectRatioMode(Qt::KeepAspectRatioByExpanding);
    }
    return m_preview;
}

void CameraCapture::startRunning(CodeScanner *reader)
{
    m_reader = reader;
    m_running = true;
    // A pretended camera, or a machine without one, shows nothing.
    if (pretended() || QMediaDevices::videoInputs().isEmpty())
        return;
    if (!m_camera) {
        m_camera = new QCamera(QMediaDevices::defaultVideoInput(), this);
        m_session = new QMediaCaptureSession(this);
        m_session->setCamera(m_camera);
        m_sink = new QVideoSink(this);
        // The preview shows the picture; the sink, when there is no preview, hands the frames on.
        if (m_preview) {
            m_session->setVideoOutput(m_preview);
            connect(m_preview->videoSink(), &QVideoSink::videoFrameChanged, this, &CameraCapture::videoFrame);
        } else {
            m_session->setVideoSink(m_sink);
            connect(m_sink, &QVideoSink::videoFrameChanged, this, &CameraCapture::videoFrame);
        }
    }
    m_camera->start();
}

void CameraCapture::stopRunning()
{
    m_running = false;
    if (m_camera)
        m_camera->stop();
}

void CameraCapture::videoFrame(const QVideoFrame &frame)
{
    if (!m_running || !frame.isValid())
        return;
    // Decoding happens only at the reading pace; skipped frames are never turned into pictures.
    const qint64 now = Clock::currentMSecsSinceEpoch();
    if (now - m_lastRead < 1000 / kReadsPerSecond)
        return;
    frameArrived(frame.toImage());
}

void CameraCapture::frameArrived(const QImage &frame)
{
    if (!m_running || !m_reader || !m_reader->isRunning() || frame.isNull())
        return;
    m_lastRead = Clock::currentMSecsSinceEpoch();
    const QRect part(int(m_crop.x() * frame.width()), int(m_crop.y() * frame.height()),
                     int(m_crop.width() * frame.width()), int(m_crop.height() * frame.height()));
    m_reader->readPicture(part == frame.rect() || part.isEmpty() ? frame : frame.copy(part));
}
