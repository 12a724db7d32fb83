#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
class Timer;

// The overlay in the middle of the chat while the talk button is held: a grey
// rounded panel with a level meter that follows the recording's loudness and a
// hint on how to cancel.
class DXRecordView : public QWidget
{
    Q_OBJECT
public:
    explicit DXRecordView(const QRect &frame, QWidget *parent = nullptr);

    void recordButtonTouchDown();
    void recordButtonTouchUpInside();
    void recordButtonTouchUpOutside();
    void recordButtonDragInside();
    void recordButtonDragOutside();
    // The level timer's step: the meter picture for the client's level now.
    void setVoiceImage();

    // "VoiceSearchFeedback" and three digits, 001 (silence) to 020 (above 0.9).
    static QString imageNameForLevel(double level);

    QLabel *textLabel() const { return m_textLabel; }
    QString voiceImageName() const { return m_voiceImageName; }
    bool isTimerRunning() const { return !m_timer.isNull(); }

private:
    void showVoiceImage(const QString &name);
    void setHint(const QString &text, const QColor &background);
    void stopTimer();

    QWidget *m_background;
    QLabel *m_recordAnimationView;
    QLabel *m_textLabel;
    QString m_voiceImageName;
    QPointer<Timer> m_timer;
};
