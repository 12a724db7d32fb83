#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QUrl>
#include <QtPlugin>
#include <functional>

class QWidget;

// Capture and playback (the camera, the microphone, the speakers and video)
// as a module the app loads the first time a scanner, a recording or a
// playback needs it, so a start maps none of Qt Multimedia's libraries (there
// are some twenty of them, sound codecs and servers included). MediaModule
// finds and loads it; CameraCapture, MicrophoneRecorder, SpeakerPlayer and
// VideoPlayerController are its only users.
//
// Like the web engine module it links Qt alone, never korvel_core, so its
// parts are plain interfaces and whatever needs the app's clock or files
// stays on the app's side.
class MediaEngine
{
public:
    // The default camera of the machine, feeding a preview and the app's reader.
    class Camera
    {
    public:
        struct Hooks
        {
            // Asked for each frame before it is turned into a picture: most are skipped.
            std::function<bool()> wantsFrame;
            std::function<void(const QImage &frame)> frame;
        };
        virtual ~Camera() = default;
        // The live picture (aspect-fill), made on the first call inside the parent, which owns it.
        virtual QWidget *previewView(QWidget *parent) = 0;
        virtual void start() = 0;
        virtual void stop() = 0;
    };

    // The default microphone as 16-bit mono PCM.
    class Microphone
    {
    public:
        using Block = std::function<void(const QByteArray &pcm)>;
        virtual ~Microphone() = default;
        // Opens it at that rate; the samples come to `block` on the main thread
        // as they arrive. False with the reason in *error when it cannot.
        virtual bool start(int sampleRate, Block block, QString *error) = 0;
        // Hands over what is still buffered, then closes.
        virtual void stop() = 0;
    };

    // The default speakers, one sound file at a time.
    class Speaker
    {
    public:
        using Ended = std::function<void(const QString &error)>;
        virtual ~Speaker() = default;
        // `ended` runs once, at the end (null error) or on a failure (the
        // reason), never after stop() or a newer play().
        virtual void play(const QString &file, Ended ended) = 0;
        virtual void stop() = 0;
    };

    // A movie filling its parent, which owns it.
    class VideoView
    {
    public:
        virtual ~VideoView() = default;
        virtual QWidget *widget() = 0;
        virtual void play() = 0;
        virtual void stop() = 0;
    };

    virtual ~MediaEngine() = default;

    virtual bool hasCamera() = 0;
    virtual bool hasMicrophone() = 0;
    virtual bool hasSpeakers() = 0;
    // The caller owns what these make (the views excepted, see above).
    virtual Camera *createCamera(Camera::Hooks hooks) = 0;
    virtual Microphone *createMicrophone() = 0;
    virtual Speaker *createSpeaker() = 0;
    virtual VideoView *createVideoView(QWidget *parent, const QUrl &source) = 0;
};

#define KORVEL_MEDIA_IID "org.korvel.Media/1"
Q_DECLARE_INTERFACE(MediaEngine, KORVEL_MEDIA_IID)
