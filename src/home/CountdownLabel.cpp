#include "CountdownLabel.h"

#include "platform/Timer.h"

CountdownLabel::CountdownLabel(QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    refresh();
}

void CountdownLabel::setTimeFormat(const QString &format)
{
    m_format = format;
    refresh();
}

void CountdownLabel::setCountDownTime(qint64 seconds)
{
    m_left = qMax<qint64>(0, seconds);
    refresh();
}

void CountdownLabel::start()
{
    if (m_left <= 0)
        return;
    if (!m_timer) {
        m_timer = new Timer(this);
        m_timer->setCallback([this] { tick(); });
    }
    if (!m_timer->isActive())
        m_timer->start(1000, true);
}

void CountdownLabel::pause()
{
    if (m_timer)
        m_timer->stop();
}

bool CountdownLabel::isCounting() const
{
    return m_timer && m_timer->isActive();
}

void CountdownLabel::tick()
{
    if (m_left > 0)
        --m_left;
    refresh();
    if (m_left <= 0)
        pause();
}

void CountdownLabel::refresh()
{
    setText(formatted(m_format, m_left));
}

QString CountdownLabel::formatted(const QString &format, qint64 seconds)
{
    seconds = qMax<qint64>(0, seconds);
    const qint64 days = seconds / 86400;
    const qint64 hours = seconds % 86400 / 3600;
    const qint64 minutes = seconds % 3600 / 60;
    const qint64 secs = seconds % 60;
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
