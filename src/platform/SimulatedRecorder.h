#pragma once

#include "AudioRecorder.h"

// The recorder of a machine without a microphone: the file holds silence as
// long as the recording lasted on the app's clock. Tests set the level the
// meter reads and make the next start fail.
class SimulatedRecorder : public AudioRecorder
{
    Q_OBJECT
public:
    bool start(const QString &wavPath, QString *error) override;
    bool stop(QString *error) override;
    void cancel() override;
    bool isRecording() const override { return m_recording; }
    double level() const override;

    static void setSimulatedLevel(double level);
    static void setFailNextStart(bool fail);

private:
    bool m_recording = false;
    QString m_path;
    qint64 m_startedAt = 0;
};
