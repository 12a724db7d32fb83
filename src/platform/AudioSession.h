#pragma once

#include <QObject>
#include <functional>

// The phone's audio session as the chat uses it: permission to record, where
// played sound goes (earpiece or speaker), the proximity sensor that tells
// whether the phone is held to the ear, and interruptions of a recording (a
// call). A desktop has none of these: the session records what it was asked,
// and tests and the driver raise the sensor's and the interruption's events.
class AudioSession : public QObject
{
    Q_OBJECT
public:
    enum class RecordPermission
    {
        Undetermined,
        Granted,
        Denied
    };
    enum Output
    {
        Earpiece = 0,
        Speaker = 1
    };

    static AudioSession &shared();
    // Back to a granted permission, the speaker, the sensor off and away.
    void reset();

    // Asks to record. A person who answered before is answered at once; an
    // undetermined permission is answered once the person decides (setRecordPermission).
    void requestRecordPermission(std::function<void(bool granted)> answer);
    RecordPermission recordPermission() const { return m_permission; }
    // The person's answer (tests and the driver).
    void setRecordPermission(RecordPermission permission);

    void overrideOutput(Output output);
    Output output() const { return m_output; }

    void setProximityMonitoringEnabled(bool enabled);
    bool isProximityMonitoringEnabled() const { return m_proximityMonitoring; }
    bool proximityState() const { return m_near; }
    // The phone comes near the face or leaves it; heard only while monitoring is on.
    void setProximityState(bool near);

    // Something took the microphone away (tests and the driver).
    void interruptRecording();

Q_SIGNALS:
    void proximityStateChanged(bool near);
    void recordingInterrupted();

private:
    AudioSession() = default;
    RecordPermission m_permission = RecordPermission::Granted;
    Output m_output = Speaker;
    bool m_proximityMonitoring = false;
    bool m_near = false;
    QList<std::function<void(bool)>> m_waiting;
};
