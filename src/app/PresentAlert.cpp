/*
 * A modal confirm alert. The constructor lays out the box and its buttons. showAlertView puts the
 * widget over the window, adds it to a shared registry and zooms the box in. A button press
 * records the button's tag and shrinks the box away. Once that animation finishes, the alert
 * leaves the registry, hides, tells its delegate and deletes itself later. During either animation
 * the real box is hidden, and paintEvent draws a grabbed snapshot of it, scaled and faded by
 * m_phase and m_progress.
 */
#include "PresentAlert.h"

#include "Pictures.h"
#include "platform/CurrentMember.h"
#include "platform/Device.h"
#include "platform/ViewAnimation.h"
#include "platform/Window.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

namespace {
// The alerts that have been shown and are not closed yet, oldest first. They are held as QPointer,
// so an alert deleted elsewhere reads null and visibleAlerts skips it.
QList<QPointer<PresentAlert>> &registry()
{
    static QList<QPointer<PresentAlert>> list;
    return list;
}

const QColor kGrey(128, 128, 128);

// The size is applied in pixels.
QFont systemFont(int points)
{
    QFont f;
    f.setPixelSize(points);
    return f;
}

QString escaped(const QString &text)
{
    return text.toHtmlEscaped();
}
} // namespace

PresentAlert::PresentAlert(const QString &title, const QString &message, const QString &username,
                           PresentAlertDelete *delegate, const QString &cancelButton,
                           const QString &otherButton, const QVariant &memberId)
{
    Q_UNUSED(memberId);
    setObjectName("presentAlert");
    setProperty("korvelOverlay", true);
    const int w = Device::screenWidth();
    const int h = Device::screenHeight();
    // The box leaves 40 pixels on each side. On a 375-wide screen, for example, boxWidth is 295,
    // messageWidth is 235 and pairWidth is 117.
    const int boxWidth = w - 80;
    setGeometry(0, 0, w, h);

    m_bgView = new QWidget(this);
    m_bgView->setObjectName("bgView");
    m_bgView->setAttribute(Qt::WA_StyledBackground);
    m_bgView->setStyleSheet("#bgView{background:white;border-radius:5px;}");
    m_mydelegate = delegate;

    m_titleLabel = new QLabel(m_bgView);
    m_titleLabel->setObjectName("titleLabel");
    m_titleLabel->setTextFormat(Qt::PlainText);
    m_titleLabel->setGeometry(20, 10, boxWidth, 20);
    m_titleLabel->setFont(systemFont(17));
    m_titleLabel->setStyleSheet(QStringLiteral("color:%1;").arg(kGrey.name()));
    m_titleLabel->setText(title);

    m_bgView->setGeometry(40, 200, boxWidth, 200);

    m_messageLabel = new QLabel(m_bgView);
    m_messageLabel->setObjectName("messageLabel");
    m_messageLabel->setFont(systemFont(15));
    m_messageLabel->setStyleSheet(QStringLiteral("color:%1;").arg(kGrey.name()));
    m_messageLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_messageLabel->setWordWrap(true);
    m_messageLabel->setTextFormat(Qt::RichText);
    m_messageLabel->setText(highlightedMessage(message, username));
    const int messageWidth = w - 140;
    // An empty message takes no height. Its bottom() is then 39, so the buttons start at 39 + 1 +
    // 20 = 60.
    const int messageHeight = message.isEmpty() ? 0 : m_messageLabel->heightForWidth(messageWidth);
    m_messageLabel->setGeometry(30, 40, messageWidth, messageHeight);
    // bottom() is the last pixel row inside the label, so adding 1 gives the first row below it,
    // and 20 more leaves the gap.
    const int buttonsTop = m_messageLabel->geometry().bottom() + 1 + 20;

    const int pairWidth = (boxWidth - 60) / 2;
    if (!cancelButton.isEmpty()) {
        m_cancelBtn = makeButton(cancelButton, 1);
        m_cancelBtn->setObjectName("cancelBtn");
        m_cancelBtn->setGeometry(20, buttonsTop, pairWidth, 30);
    }
    m_sureBtn = makeButton(otherButton, 2);
    m_sureBtn->setObjectName("sureBtn");
    // Without a cancel button, the confirm button is centred with 80 pixels clear on each side.
    if (m_cancelBtn)
        m_sureBtn->setGeometry(m_cancelBtn->geometry().right() + 1 + 20, buttonsTop, pairWidth, 30);
    else
        m_sureBtn->setGeometry(80, buttonsTop, boxWidth - 160, 30);

    // Continuing the empty-message example, the buttons span 60 to 89, so the box is 110 high,
    // with a 20-pixel margin under the buttons.
    const int boxHeight = m_sureBtn->geometry().bottom() + 1 + 20;
    m_bgView->setGeometry(40, h / 2 - boxHeight / 2, boxWidth, boxHeight);
}

// This covers an alert deleted without ever closing, so the registry keeps no entry for it.
PresentAlert::~PresentAlert()
{
    registry().removeAll(this);
}

QPushButton *PresentAlert::makeButton(const QString &title, int tag)
{
    auto *b = new QPushButton(title, m_bgView);
    b->setProperty("tag", tag);
    b->setFont(systemFont(15));
    b->setCursor(Qt::PointingHandCursor);
    // The picture sits on white, so a picture that fails to load still leaves a light button.
    b->setStyleSheet(
        QStringLiteral("QPushButton{color:white;background-color:white;border-image:url(%1) 0 0 0 0 "
                       "stretch stretch;border:none;}")
            .arg(Pictures::path("alertBtn")));
    // The tag set above (1 cancel, 2 confirm) is read back from the button in hiddenAlertView.
    connect(b, &QPushButton::clicked, this, [this, b] { hiddenAlertView(b); });
    return b;
}

QString PresentAlert::highlightedMessage(const QString &message, const QString &username)
{
    // Only the first occurrence is highlighted.
    const qsizetype at = username.isEmpty() ? -1 : message.indexOf(username);
    QString html;
    if (at < 0) {
        html = escaped(message);
    } else {
        // With the message "to Ann now" and the name "Ann", at is 3, giving "to ", the red span
        // around "Ann", then " now". Each piece is escaped on its own, so the span's tags stay
        // markup.
        html = escaped(message.left(at)) + QStringLiteral("<span style=\"color:#ff0000;\">") +
               escaped(username) + QStringLiteral("</span>") + escaped(message.mid(at + username.size()));
    }
    // Line breaks and runs of blanks stay as the caller wrote them.
    return QStringLiteral("<div style=\"white-space:pre-wrap;\">") + html + QStringLiteral("</div>");
}

bool PresentAlert::userSelf(const QVariant &memberId)
{
    return CurrentMember::isByNumber(memberId);
}

QList<PresentAlert *> PresentAlert::visibleAlerts()
{
    QList<PresentAlert *> out;
    for (const auto &a : registry())
        if (a)
            out.append(a);
    return out;
}

void PresentAlert::showAlertView()
{
    // Only an Idle alert opens, so a second call does nothing.
    if (m_phase != Phase::Idle)
        return;
    Window::shared().addOverlay(this);
    // The constructor sized the alert to Device's screen; here it takes the window's size instead.
    setGeometry(0, 0, Window::shared().width(), Window::shared().height());
    registry().append(this);
    animate(Phase::Opening);
}

void PresentAlert::hiddenAlertView(QAbstractButton *button)
{
    // One press closes the alert; a second press during the fade is not a second answer.
    if (m_phase == Phase::Closing || !button)
        return;
    // A press during Opening still counts, because animate cancels the opening animation before it
    // starts closing.
    m_selectIndex = button->property("tag").toInt();
    animate(Phase::Closing);
}

void PresentAlert::animate(Phase phase)
{
    // The cancelled animation's finish handler is expected to receive false, which returns early,
    // so only the newest phase acts.
    if (m_animation)
        m_animation->cancel();
    m_phase = phase;
    m_progress = 0;
    // The snapshot is what zooms and fades. The box is hidden so that only the snapshot shows.
    m_snapshot = m_bgView->grab();
    m_bgView->hide();
    update();
    m_animation = ViewAnimation::animate(
        this, kAnimationMSecs,
        [this](double t) {
            m_progress = t;
            update();
        },
        [this](bool finished) {
            if (!finished)
                return;
            if (m_phase == Phase::Opening) {
                m_phase = Phase::Shown;
                m_snapshot = QPixmap();
                m_bgView->show();
                return;
            }
            // The alert is hidden and unregistered before the delegate hears of it, so
            // visibleAlerts no longer lists it during the callback. deleteLater keeps the object
            // alive until the callback returns.
            registry().removeAll(this);
            hide();
            if (PresentAlertDelete *d = m_mydelegate.get())
                d->alertViewWithTag(m_tag, m_selectIndex);
            deleteLater();
        });
}

void PresentAlert::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // These are the Shown values: the backdrop alpha is qRound(255 × 0.3) = 77, and the box is at
    // full size and opacity. Halfway through Opening, dim is 0.15 (alpha 38), scale is 1.1 and
    // opacity is 0.5.
    qreal dim = 0.3;
    qreal scale = 1.0;
    qreal alpha = 1.0;
    if (m_phase == Phase::Opening) {
        dim = 0.3 * m_progress;
        scale = 1.2 - 0.2 * m_progress;
        alpha = m_progress;
    } else if (m_phase == Phase::Closing) {
        dim = 0.3 * (1.0 - m_progress);
        scale = 1.0 - 0.2 * m_progress;
        alpha = 1.0 - m_progress;
    }
    p.fillRect(rect(), QColor(0, 0, 0, qRound(255 * dim)));
    // Once Shown, the real box draws itself, so only the backdrop is painted here.
    if (m_snapshot.isNull() || m_bgView->isVisible())
        return;
    const QRectF box = m_bgView->geometry();
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setOpacity(alpha);
    // Translating to the box centre before scaling makes it zoom about its own centre.
    p.translate(box.center());
    p.scale(scale, scale);
    p.drawPixmap(QPointF(-box.width() / 2.0, -box.height() / 2.0), m_snapshot);
}

void PresentAlert::mousePressEvent(QMouseEvent *event)
{
    // The alert is modal: touches beside the box reach nothing.
    event->accept();
}

void PresentAlert::mouseReleaseEvent(QMouseEvent *event)
{
    // Releases are accepted as well, so a click beside the box reaches nothing.
    event->accept();
}
