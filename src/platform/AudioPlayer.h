#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

// Plays one sound file at a time. The machine's speakers through Qt Multimedia
// where it has any; otherwise (and in tests, by the setting "audioDevices":
// "simulated") the sound "plays" for its length on the app's clock.
class AudioPlayer : public QObject
{
    Q_OBJECT
public:
    using Done = std::function<void(const QString &error)>;
    using Factory = std::function<std::unique_ptr<AudioPlayer>()>;

    static std::unique_ptr<AudioPlayer> create();
    static void setFactory(Factory factory);

    ~AudioPlayer() override = default;

    // Plays the file; done runs once when it has played to the end (null error),
    // failed, or was stopped ("stopped"). A new play() stops the one before.
    virtual void play(const QString &file, Done done) = 0;
    virtual void stop() = 0;
    virtual bool isPlaying() const = 0;
    virtual QString currentFile() const = 0;
};
