/*
 * A recorder that writes a silent WAV whose length is the time between start and stop on the app
 * clock. Two process-wide values kept in function statics are shared by every instance: the level
 * the meter reads while recording, and a one-shot flag that fails the next start.
 */
#include "SimulatedRecorder.h"

#include "Clock.h"
#include "WaveFile.h"

#include <QFile>

namespace {
double &simulatedLevel()
{
    static double level = 0;
    return level;
}

bool &failNextStart()
{
    static bool fail = false;
    return fail;
}
} // namespace

void SimulatedRecorder::setSimulatedLevel(double level)
{
    // Levels are held within 0 to 1.
    simulatedLevel() = qBound(0.0, level, 1.0);
}

void SimulatedRecorder::setFailNextStart(bool fail)
{
    failNextStart() = fail;
}

bool SimulatedRecorder::start(const QString &wavPath, QString *error)
{
    // The flag is cleared by the start it fails, so only one start fails.
    if (std::exchange(failNextStart(), false)) {
        if (error)
            *error = QStringLiteral("the microphone could not be opened");
        return false;
    }
    // The file exists from the first moment, as a real recorder's does.
    if (!WaveFile::writeSilence(wavPath, 0)) {
        if (error)
            *error = QStringLiteral("the recording could not be written");
        return false;
    }
    m_path = wavPath;
    m_startedAt = Clock::monotonicMSecs();
    m_recording = true;
    return true;
}

bool SimulatedRecorder::stop(QString *error)
{
    if (!m_recording) {
        if (error)
            *error = QStringLiteral("not recording");
        return false;
    }
    m_recording = false;
    // Example: started at 1000 ms and stopped at 3500 ms gives 2500 ms of silence, written over
    // the empty file made by start.
    const qint64 length = Clock::monotonicMSecs() - m_startedAt;
    if (!WaveFile::writeSilence(m_path, length)) {
        if (error)
            *error = QStringLiteral("the recording could not be written");
        return false;
    }
    return true;
}

void SimulatedRecorder::cancel()
{
    if (!m_recording)
        return;
    m_recording = false;
    // cancel removes the file, whereas stop keeps it.
    QFile::remove(m_path);
}

double SimulatedRecorder::level() const
{
    return m_recording ? simulatedLevel() : 0.0;
}
