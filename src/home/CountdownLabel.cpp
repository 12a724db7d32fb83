#include "CountdownLabel.h"

#include "platform/Timer.h"

#include <QPainter>
#include <QRegularExpression>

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
    if (m_left > 0)
        return;
    pause();
    if (m_onZero)
        m_onZero();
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

void CountdownLabel::setSpreadsFields(bool spreads)
{
    m_spreads = spreads;
    update();
}

void CountdownLabel::paintEvent(QPaintEvent *event)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList fields = text().split(blanks, Qt::SkipEmptyParts);
    if (!m_spreads || fields.size() < 2) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter p(this);
    p.setFont(font());
    p.setPen(palette().color(QPalette::WindowText));
    const qreal share = qreal(width()) / fields.size();
    for (int i = 0; i < fields.size(); ++i)
        p.drawText(QRectF(i * share, 0, share, height()), Qt::AlignCenter, fields.at(i));
}
