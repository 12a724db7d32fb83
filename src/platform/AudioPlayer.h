#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

// Plays one sound file at a time. The machine's speakers through the capture
// and playback module (MediaModule) where it has any; otherwise (and in tests,
// by the setting "audioDevices": "simulated") the sound "plays" for its length
// on the app's clock. Without the module every sound fails with the reason.
class AudioPlayer : public QObject
{
    Q_OBJECT
public:
    using Done = std::function<void(const QString &error)>;
    using Factory = std::function<std::unique_ptr<AudioPlayer>()>;

    static std::unique_ptr<AudioPlayer> create();
    static void setFactory(Factory factory);

    ~AudioPlayer() override = default;

    // The error of a sound that was stopped: no failure.
    static constexpr QLatin1String kStopped{"stopped"};

    // Plays the file; done runs once when it has played to the end (null error),
    // failed (the reason), or was stopped (kStopped). A new play() stops the one before.
    virtual void play(const QString &file, Done done) = 0;
    virtual void stop() = 0;
    virtual bool isPlaying() const = 0;
    virtual QString currentFile() const = 0;
};
