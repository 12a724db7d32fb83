/*
 * Shows the time left to a wall-clock deadline, driven by a Countdown. Each tick reads the seconds
 * left into m_left and sets the formatted text only if it changed. At zero it stops and calls
 * m_onZero. Setting the format or the deadline redraws at once. paintEvent can spread
 * blank-separated fields across equal-width cells.
 */
#include "CountdownLabel.h"

#include "platform/Clock.h"
#include "platform/Countdown.h"

#include <QPainter>
#include <QRegularExpression>

CountdownLabel::CountdownLabel(QWidget *parent)
    : QLabel(parent), m_countdown(new Countdown(Countdown::On::WallClock, this))
{
    setTextFormat(Qt::PlainText);
    m_countdown->setOnTick([this] { tick(); });
    refresh();
}

void CountdownLabel::setTimeFormat(const QString &format)
{
    m_format = format;
    refresh();
}

void CountdownLabel::setDeadline(qint64 msecsSinceEpoch)
{
    m_countdown->setDeadline(msecsSinceEpoch);
    refresh();
}

void CountdownLabel::setCountDownTime(qint64 seconds)
{
    // Relative seconds become an absolute deadline in milliseconds: 90 seconds gives now + 90000.
    setDeadline(Clock::currentMSecsSinceEpoch() + qMax<qint64>(0, seconds) * 1000);
}

void CountdownLabel::start()
{
    refresh();
    // Nothing left, or already running, means no start. So start() at zero never reaches tick or
    // m_onZero.
    if (m_left <= 0 || isCounting())
        return;
    m_countdown->start(m_countdown->deadline());
}

void CountdownLabel::pause()
{
    m_countdown->stop();
}

bool CountdownLabel::isCounting() const
{
    return m_countdown->isRunning();
}

void CountdownLabel::tick()
{
    refresh();
    if (m_left > 0)
        return;
    pause();
    if (m_onZero)
        m_onZero();
}

// Only a changed text is set, so a tick that changes nothing draws nothing.
void CountdownLabel::refresh()
{
    m_left = m_countdown->secondsLeft();
    const QString shown = formatted(m_format, m_left);
    if (shown != text())
        setText(shown);
}

QString CountdownLabel::formatted(const QString &format, qint64 seconds)
{
    seconds = qMax<qint64>(0, seconds);
    // 90061 seconds is 1 day, 1 hour, 1 minute and 1 second. With "HH:mm:ss" it shows "25:01:01".
    const qint64 days = seconds / 86400;
    const qint64 hours = seconds % 86400 / 3600;
    const qint64 minutes = seconds % 3600 / 60;
    const qint64 secs = seconds % 60;
    // Pads to at least two digits but never truncates, so 140 days stays "140".
    auto two = [](qint64 v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    // Without a day field the hours take in the whole days.
    const bool hasDays = format.contains(QLatin1String("dd"));
    QString out = format;
    out.replace(QLatin1String("dd"), two(days));
    out.replace(QLatin1String("HH"), two(hasDays ? hours : hours + days * 24));
    out.replace(QLatin1String("mm"), two(minutes));
    out.replace(QLatin1String("ss"), two(secs));
    return out;
}

void CountdownLabel::setSpreadsFields(bool spreads)
{
    m_spreads = spreads;
    update();
}

void CountdownLabel::paintEvent(QPaintEvent *event)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList fields = text().split(blanks, Qt::SkipEmptyParts);
    // A single field, or spreading switched off, uses plain QLabel painting.
    if (!m_spreads || fields.size() < 2) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter p(this);
    p.setFont(font());
    p.setPen(palette().color(QPalette::WindowText));
    // For example, width 200 with four fields gives each field a 50-point cell.
    const qreal share = qreal(width()) / fields.size();
    for (int i = 0; i < fields.size(); ++i)
        p.drawText(QRectF(i * share, 0, share, height()), Qt::AlignCenter, fields.at(i));
}
