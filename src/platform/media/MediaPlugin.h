#pragma once

#include "platform/MediaEngine.h"

#include <QObject>

// The capture and playback module: Qt Multimedia behind the app's MediaEngine interface.
class MediaPlugin : public QObject, public MediaEngine
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID KORVEL_MEDIA_IID)
    Q_INTERFACES(MediaEngine)
public:
    bool hasCamera() override;
    bool hasMicrophone() override;
    bool hasSpeakers() override;
    Camera *createCamera(Camera::Hooks hooks) override;
    Microphone *createMicrophone() override;
    Speaker *createSpeaker() override;
    VideoView *createVideoView(QWidget *parent, const QUrl &source) override;
};
