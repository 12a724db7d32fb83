/*
 * Answers the app's media questions with Qt Multimedia: each has check asks whether the machine
 * lists at least one camera, microphone or speaker, and each create call builds a new wrapper.
 */
#include "MediaPlugin.h"

#include "CameraFeed.h"
#include "MicrophoneInput.h"
#include "MovieView.h"
#include "SpeakerOutput.h"

#include <QAudioDevice>
#include <QCameraDevice>
#include <QMediaDevices>

bool MediaPlugin::hasCamera()
{
    return !QMediaDevices::videoInputs().isEmpty();
}

bool MediaPlugin::hasMicrophone()
{
    return !QMediaDevices::audioInputs().isEmpty();
}

bool MediaPlugin::hasSpeakers()
{
    return !QMediaDevices::audioOutputs().isEmpty();
}

// A new object on every call, with no Qt parent; only the view from createVideoView is parented,
// to the given widget.
MediaEngine::Camera *MediaPlugin::createCamera(Camera::Hooks hooks)
{
    return new CameraFeed(std::move(hooks));
}

MediaEngine::Microphone *MediaPlugin::createMicrophone()
{
    return new MicrophoneInput;
}

MediaEngine::Speaker *MediaPlugin::createSpeaker()
{
    return new SpeakerOutput;
}

MediaEngine::VideoView *MediaPlugin::createVideoView(QWidget *parent, const QUrl &source)
{
    return new MovieView(parent, source);
}
