#pragma once

#include "MediaEngine.h"

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <memory>

class CodeScanner;
class QWidget;

// The live camera of a scanner screen: its picture in a preview view, and its
// frames handed to the running code reader. Only where the machine has a
// camera and the capture module loads (MediaModule); a screen asks
// isAvailable() first and offers a picture file otherwise.
class CameraCapture : public QObject
{
    Q_OBJECT
public:
    // Frames decoded per second at most: reading every frame would only warm the machine.
    static constexpr int kReadsPerSecond = 5;

    explicit CameraCapture(QObject *parent = nullptr);
    ~CameraCapture() override;

    static bool isAvailable();
    // Tests and the driver: pretend the machine has (or lacks) a camera; the
    // pretended camera shows nothing and reads nothing. Reset with resetAvailability().
    static void setAvailableForTesting(bool available);
    static void resetAvailability();

    // The preview, made on first use inside the parent (aspect-fill).
    QWidget *previewView(QWidget *parent);
    // The part of each frame that is read, as fractions of its size (all of it by default).
    void setCrop(const QRectF &fractions) { m_crop = fractions; }
    QRectF crop() const { return m_crop; }
    // Starts the camera; its frames go to the reader (while it runs).
    void startRunning(CodeScanner *reader);
    void stopRunning();
    bool isRunning() const { return m_running; }

    // One frame, as the camera delivers it: read when the reader runs and the last read is long enough ago.
    void frameArrived(const QImage &frame);

private:
    // The module's camera, made on first use; null for a pretended camera or none.
    MediaEngine::Camera *camera();

    QPointer<CodeScanner> m_reader;
    std::unique_ptr<MediaEngine::Camera> m_camera;
    QPointer<QWidget> m_preview;
    bool m_running = false;
    qint64 m_lastRead = 0;
    QRectF m_crop{0, 0, 1, 1};
};
