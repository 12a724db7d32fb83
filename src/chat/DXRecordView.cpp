/*
 * Builds the recording overlay and drives it from the talk button. A touch down resets the hint
 * and starts a 50 ms repeating timer. Each timer step reads the messaging client's recording level
 * and shows the matching meter picture. A touch up, inside or outside, stops the timer. Dragging
 * out or back in swaps the hint between kRelease on red and kSlideUp on a transparent background.
 * The overlay ignores mouse events, so the held button under it keeps receiving them.
 */
#include "DXRecordView.h"

#include "app/BaseInfo.h"
#include "app/Pictures.h"
#include "kits/Kits.h"
#include "platform/Timer.h"

#include <QLabel>
#include <cmath>

namespace {
const QString kSlideUp = QStringLiteral(" 手指上滑，取消发送 ");
const QString kRelease = QStringLiteral(" 松开手指，取消发送 ");
} // namespace

DXRecordView::DXRecordView(const QRect &frame, QWidget *parent)
    : QWidget(parent), m_background(new QWidget(this)), m_recordAnimationView(new QLabel(this)),
      m_textLabel(new QLabel(this))
{
    setObjectName(QStringLiteral("recordView"));
    setGeometry(frame);
    const int w = frame.width();
    const int h = frame.height();
    m_background->setGeometry(0, 0, w, h);
    m_background->setStyleSheet(QStringLiteral("background: rgba(128, 128, 128, 153); border-radius: 5px;"));
    m_recordAnimationView->setObjectName(QStringLiteral("recordAnimationView"));
    // The meter is inset 10 on each side and ends 10 above the bottom; the hint label (inset 5, 25
    // high, ending 5 above the bottom) overlaps its lower part.
    m_recordAnimationView->setGeometry(10, 0, w - 20, h - 10);
    m_recordAnimationView->setAlignment(Qt::AlignCenter);
    showVoiceImage(QStringLiteral("VoiceSearchFeedback001"));
    m_textLabel->setObjectName(QStringLiteral("recordHintLabel"));
    m_textLabel->setGeometry(5, h - 30, w - 10, 25);
    m_textLabel->setAlignment(Qt::AlignCenter);
    m_textLabel->setFont(BaseInfo::systemFontOfSize(13));
    m_textLabel->setTextFormat(Qt::PlainText);
    setHint(kSlideUp, QColor());
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void DXRecordView::setHint(const QString &text, const QColor &background)
{
    m_textLabel->setText(text);
    m_textLabel->setStyleSheet(
        background.isValid()
            ? QStringLiteral("color: white; background: %1; border-radius: 5px;").arg(background.name())
            : QStringLiteral("color: white; background: transparent; border-radius: 5px;"));
    // The colour is also kept as a property; an invalid QColor stands for the transparent
    // background.
    m_textLabel->setProperty("backgroundColor", background);
}

void DXRecordView::showVoiceImage(const QString &name)
{
    // Skipping an unchanged name keeps the timer step from reloading the same pixmap every 50 ms.
    if (name == m_voiceImageName)
        return;
    m_voiceImageName = name;
    const QSize size = m_recordAnimationView->size();
    // The picture is loaded as a square on the label's shorter side.
    m_recordAnimationView->setPixmap(
        Pictures::pixmap(name, QSize(qMin(size.width(), size.height()), qMin(size.width(), size.height()))));
}

QString DXRecordView::imageNameForLevel(double level)
{
    int k = 1;
    if (level > 0.9) {
        k = 20;
    } else if (level > 0) {
        // The smallest k from 2 on with level <= 0.05 * (k - 1); a small
        // allowance keeps exact steps (0.05, 0.1, ...) on their own picture.
        k = 2;
        // Example: level 0.12 passes k = 2 (0.12 > 0.05) and k = 3 (0.12 > 0.1), then stops at k =
        // 4, giving VoiceSearchFeedback004. Level 0.1 stops at k = 3, level 0.9 at k = 19, and
        // zero or negative levels keep 001.
        while (k < 20 && level > 0.05 * (k - 1) + 1e-9)
            ++k;
    }
    return QStringLiteral("VoiceSearchFeedback%1").arg(k, 3, 10, QLatin1Char('0'));
}

void DXRecordView::setVoiceImage()
{
    showVoiceImage(QStringLiteral("VoiceSearchFeedback001"));
    showVoiceImage(imageNameForLevel(Kits::messaging().recordingLevel()));
}

void DXRecordView::recordButtonTouchDown()
{
    setHint(kSlideUp, QColor());
    // Stopping first means a second touch down replaces the running timer instead of leaving two
    // running.
    stopTimer();
    m_timer = Timer::scheduled(50, true, this, [this] { setVoiceImage(); });
}

void DXRecordView::recordButtonTouchUpInside()
{
    stopTimer();
}

void DXRecordView::recordButtonTouchUpOutside()
{
    stopTimer();
}

void DXRecordView::recordButtonDragInside()
{
    setHint(kSlideUp, QColor());
}

void DXRecordView::recordButtonDragOutside()
{
    setHint(kRelease, QColor(Qt::red));
}

void DXRecordView::stopTimer()
{
    // The timer is deleted later; the QPointer also empties when it is destroyed, so
    // isTimerRunning reports false from here on.
    if (m_timer)
        m_timer->deleteLater();
    m_timer = nullptr;
}
