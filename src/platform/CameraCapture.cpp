/*
 * Wraps the capture module's camera for a scanner screen. The camera is made lazily by camera(),
 * the preview comes from it or is a black widget, and frames pass a throttle hook and a crop
 * before reaching the code reader. A test override of availability takes precedence over the
 * module and keeps any module camera from being made.
 */
#include "CameraCapture.h"

#include "Clock.h"
#include "CodeScanner.h"
#include "MediaModule.h"

#include <QWidget>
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
    // Stops the module camera before it is destroyed along with this object.
    stopRunning();
}

bool CameraCapture::isAvailable()
{
    if (pretended())
        return *pretended();
    MediaEngine *media = MediaModule::engine();
    return media && media->hasCamera();
}

void CameraCapture::setAvailableForTesting(bool available)
{
    pretended() = available;
}

void CameraCapture::resetAvailability()
{
    pretended().reset();
}

MediaEngine::Camera *CameraCapture::camera()
{
    // Once a module camera exists, or while availability is pretended, nothing new is made; a
    // pretended camera thus stays null.
    if (m_camera || pretended())
        return m_camera.get();
    MediaEngine *media = MediaModule::engine();
    if (!media || !media->hasCamera())
        return nullptr;
    MediaEngine::Camera::Hooks hooks;
    // Decoding happens only at the reading pace; skipped frames are never turned into pictures.
    hooks.wantsFrame = [this] {
        // With 5 reads a second the gap is 200 ms: a frame 150 ms after the last read is refused
        // before it becomes a picture, and one at 200 ms is taken.
        return m_running && Clock::monotonicMSecs() - m_lastRead >= 1000 / kReadsPerSecond;
    };
    hooks.frame = [this](const QImage &frame) { frameArrived(frame); };
    m_camera.reset(media->createCamera(std::move(hooks)));
    return m_camera.get();
}

QWidget *CameraCapture::previewView(QWidget *parent)
{
    if (!m_preview) {
        // A pretended camera, or a machine without one, shows a black picture.
        if (MediaEngine::Camera *c = camera()) {
            m_preview = c->previewView(parent);
        } else {
            m_preview = new QWidget(parent);
            QPalette black = m_preview->palette();
            black.setColor(QPalette::Window, Qt::black);
            m_preview->setPalette(black);
            m_preview->setAutoFillBackground(true);
        }
        m_preview->setObjectName(QStringLiteral("cameraPreview"));
    }
    return m_preview;
}

void CameraCapture::startRunning(CodeScanner *reader)
{
    m_reader = reader;
    m_running = true;
    // A pretended camera, or a machine without one, reads nothing.
    if (MediaEngine::Camera *c = camera())
        c->start();
}

void CameraCapture::stopRunning()
{
    m_running = false;
    if (m_camera)
        m_camera->stop();
}

void CameraCapture::frameArrived(const QImage &frame)
{
    if (!m_running || !m_reader || !m_reader->isRunning() || frame.isNull())
        return;
    // Stamped before decoding, so the gap is measured from the start of each read.
    m_lastRead = Clock::monotonicMSecs();
    // The crop's fractions become pixels, truncated: (0.25, 0.25, 0.5, 0.5) on a 640x480 frame
    // gives the rectangle at 160,120 sized 320x240.
    const QRect part(int(m_crop.x() * frame.width()), int(m_crop.y() * frame.height()),
                     int(m_crop.width() * frame.width()), int(m_crop.height() * frame.height()));
    // The whole frame, or an empty crop, goes to the reader uncropped.
    m_reader->readPicture(part == frame.rect() || part.isEmpty() ? frame : frame.copy(part));
}
