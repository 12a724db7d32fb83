#pragma once

#include "platform/MediaEngine.h"

#include <QObject>
#include <QPointer>

class QCamera;
class QMediaCaptureSession;
class QVideoFrame;
class QVideoSink;
class QVideoWidget;

// The machine's default camera: its picture in a preview, its frames to the hooks.
class CameraFeed : public QObject, public MediaEngine::Camera
{
    Q_OBJECT
public:
    explicit CameraFeed(Hooks hooks);
    ~CameraFeed() override;

    QWidget *previewView(QWidget *parent) override;
    void start() override;
    void stop() override;

private:
    void videoFrame(const QVideoFrame &frame);

    Hooks m_hooks;
    QCamera *m_camera = nullptr;
    QMediaCaptureSession *m_session = nullptr;
    QVideoSink *m_sink = nullptr;
    QPointer<QVideoWidget> m_preview;
};
