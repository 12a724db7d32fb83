#pragma once

#include <QLabel>
#include <QPointer>
#include <functional>

class Countdown;

// A label counting down to a moment on the wall clock, showing what is left in
// a format of "dd", "HH", "mm" and "ss" fields. What it shows is the moment
// minus the clock, read again at every tick, and it ticks on the moment's
// whole seconds: after a stall or a sleep the first tick is right, and no tick
// comes between two changes of the text. The day field shows every whole day
// left, with at least two digits (a period of 140 days shows "140"). At zero
// the label stops, stays at zero and tells whoever asked to hear of it.
class CountdownLabel : public QLabel
{
    Q_OBJECT
public:
    explicit CountdownLabel(QWidget *parent = nullptr);

    void setTimeFormat(const QString &format);
    QString timeFormat() const { return m_format; }
    // Counts to that moment (milliseconds since 1970 on the wall clock) and
    // shows what is left; a running countdown keeps running to the new moment.
    void setDeadline(qint64 msecsSinceEpoch);
    // Counts to that many seconds from now (negative counts as zero).
    void setCountDownTime(qint64 seconds);
    // The whole seconds the label shows, a second begun counting as whole.
    qint64 countDownTime() const { return m_left; }
    void start();
    // Stops the ticks; the label keeps what it shows. A later start() counts to
    // the same moment, as the clock has it then.
    void pause();
    bool isCounting() const;
    // Draws the format's fields (separated by blanks) each centred in an equal
    // share of the width, so they fall on boxes laid out under the label
    // whatever the font's blank width.
    void setSpreadsFields(bool spreads);
    // Called when a running countdown reaches its moment (not when zero is set).
    void setOnZero(std::function<void()> onZero) { m_onZero = std::move(onZero); }

    // The seconds in the format: "dd   HH   mm   ss" of 90061 is "01   01   01   01".
    static QString formatted(const QString &format, qint64 seconds);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void tick();
    void refresh();

    QString m_format = QStringLiteral("HH:mm:ss");
    qint64 m_left = 0;
    bool m_spreads = false;
    QPointer<Countdown> m_countdown;
    std::function<void()> m_onZero;
};
