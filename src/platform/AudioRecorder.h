#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

// Records the microphone into a PCM WAV file. Where this machine has a
// microphone it is the real one, through the capture and playback module
// (MediaModule); otherwise (and in tests, by the setting "audioDevices":
// "simulated") a simulated one records silence for as long as the recording
// lasts on the app's clock. Without the module no recording starts.
class AudioRecorder : public QObject
{
    Q_OBJECT
public:
    using Factory = std::function<std::unique_ptr<AudioRecorder>()>;

    // The recorder this machine offers.
    static std::unique_ptr<AudioRecorder> create();
    // Tests put in their own recorder (an empty factory restores the default).
    static void setFactory(Factory factory);

    ~AudioRecorder() override = default;

    // Starts writing the file; false with the reason in *error when it cannot.
    virtual bool start(const QString &wavPath, QString *error) = 0;
    // Ends the file; false when nothing usable was written.
    virtual bool stop(QString *error) = 0;
    // Ends the recording and deletes its file.
    virtual void cancel() = 0;
    virtual bool isRecording() const = 0;
    // Loudness of the last moment, 0 (silence) to 1.
    virtual double level() const = 0;
};
