#pragma once

#include <QLabel>
#include <QPointer>
#include <functional>

class Timer;

// A label counting a number of seconds down to zero, once a second on the app's
// clock, showing what is left in a format of "dd", "HH", "mm" and "ss" fields.
// The day field shows every whole day left, with at least two digits (a period
// of 140 days shows "140"). At zero the label stops, stays at zero and tells
// whoever asked to hear of it.
class CountdownLabel : public QLabel
{
    Q_OBJECT
public:
    explicit CountdownLabel(QWidget *parent = nullptr);

    void setTimeFormat(const QString &format);
    QString timeFormat() const { return m_format; }
    // Sets the seconds left (negative counts as zero) and shows them; a running
    // countdown keeps running from the new value.
    void setCountDownTime(qint64 seconds);
    qint64 countDownTime() const { return m_left; }
    void start();
    void pause();
    bool isCounting() const;
    // Draws the format's fields (separated by blanks) each centred in an equal
    // share of the width, so they fall on boxes laid out under the label
    // whatever the font's blank width.
    void setSpreadsFields(bool spreads);
    // Called when a running countdown ticks down to zero (not when zero is set).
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
    QPointer<Timer> m_timer;
    std::function<void()> m_onZero;
};
