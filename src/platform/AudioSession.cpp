/*
 * A single session holds the recording permission, the output choice and the proximity state.
 * Requests made while the permission is undetermined wait in a list until setRecordPermission
 * settles it, and the proximity signal fires only on a real change while monitoring is on.
 */
#include "AudioSession.h"

AudioSession &AudioSession::shared()
{
    // Allocated once and never deleted, so it has no destruction order to keep at exit.
    static AudioSession *session = new AudioSession;
    return *session;
}

void AudioSession::reset()
{
    m_permission = RecordPermission::Granted;
    m_output = Speaker;
    m_proximityMonitoring = false;
    m_near = false;
    m_waiting.clear();
}

void AudioSession::requestRecordPermission(std::function<void(bool)> answer)
{
    // An empty callback is dropped rather than queued or called.
    if (!answer)
        return;
    if (m_permission == RecordPermission::Undetermined) {
        m_waiting.append(std::move(answer));
        return;
    }
    answer(m_permission == RecordPermission::Granted);
}

void AudioSession::setRecordPermission(RecordPermission permission)
{
    m_permission = permission;
    if (permission == RecordPermission::Undetermined)
        return;
    // The list is emptied before any answer runs, so an answer that asks again is answered at once
    // instead of joining the list being walked.
    const auto waiting = std::exchange(m_waiting, {});
    for (const auto &answer : waiting)
        answer(permission == RecordPermission::Granted);
}

void AudioSession::overrideOutput(Output output)
{
    m_output = output;
}

void AudioSession::setProximityMonitoringEnabled(bool enabled)
{
    m_proximityMonitoring = enabled;
    // Turning monitoring off also sets the phone away, without a signal.
    if (!enabled)
        m_near = false;
}

void AudioSession::setProximityState(bool near)
{
    if (!m_proximityMonitoring || near == m_near)
        return;
    m_near = near;
    Q_EMIT proximityStateChanged(near);
}

void AudioSession::interruptRecording()
{
    Q_EMIT recordingInterrupted();
}
