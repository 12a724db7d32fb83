/*
 * Builds a centred alert box (title, message, an optional text field, buttons) over the whole
 * window and reports the tapped button once through the callback. The constructor makes every
 * child widget; show sizes the overlay to the window, adds and registers it and lays out the box;
 * setMessage, setAlertViewStyle and each resize lay it out again. dismissWithClickedButtonIndex
 * unregisters, hides, calls back and schedules deletion, and a registry of guarded pointers gives
 * visibleAlerts in the order shown.
 */
#include "AlertView.h"

#include "Window.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

namespace {
QList<QPointer<AlertView>> &registry()
{
    static QList<QPointer<AlertView>> list;
    return list;
}
constexpr int kBoxWidth = 270;
} // namespace

AlertView::AlertView(const QString &title, const QString &message, const QString &cancelButtonTitle,
                     const QStringList &otherButtonTitles, Callback callback)
    : m_title(title), m_message(message), m_callback(std::move(callback))
{
    setObjectName("alertView");
    setProperty("korvelOverlay", true);
    // A null cancel title means no cancel button, while an empty non-null one still makes it; when
    // present it is always index 0.
    if (!cancelButtonTitle.isNull()) {
        m_buttons.append(cancelButtonTitle);
        m_hasCancel = true;
    }
    m_buttons.append(otherButtonTitles);

    m_box = new QWidget(this);
    m_box->setObjectName("alertBox");
    m_titleLabel = new QLabel(title, m_box);
    m_titleLabel->setObjectName("alertTitle");
    m_titleLabel->setTextFormat(Qt::PlainText);
    m_titleLabel->setAlignment(Qt::AlignCenter);
    m_titleLabel->setWordWrap(true);
    QFont tf = m_titleLabel->font();
    tf.setPixelSize(17);
    tf.setBold(true);
    m_titleLabel->setFont(tf);
    // Labels hidden for an empty text take no space, since layoutBox skips hidden children.
    m_titleLabel->setVisible(!title.isEmpty());
    m_messageLabel = new QLabel(message, m_box);
    m_messageLabel->setObjectName("alertMessage");
    m_messageLabel->setTextFormat(Qt::PlainText);
    m_messageLabel->setAlignment(Qt::AlignCenter);
    m_messageLabel->setWordWrap(true);
    QFont mf = m_messageLabel->font();
    mf.setPixelSize(14);
    m_messageLabel->setFont(mf);
    m_messageLabel->setVisible(!message.isEmpty());
    for (int i = 0; i < m_buttons.size(); ++i) {
        auto *b = new QPushButton(m_buttons[i], m_box);
        b->setObjectName(QStringLiteral("alertButton%1").arg(i));
        b->setFlat(true);
        b->setCursor(Qt::PointingHandCursor);
        b->setStyleSheet(QStringLiteral("QPushButton{border:none;border-top:1px solid #d0d0d0;color:#007aff;"
                                        "font-size:17px;%1background:transparent;}"
                                        "QPushButton:pressed{background:#e6e6e6;}")
                             .arg(i == 0 && m_hasCancel ? QStringLiteral("font-weight:bold;") : QString()));
        connect(b, &QPushButton::clicked, this, [this, i] { dismissWithClickedButtonIndex(i); });
        m_buttonWidgets.append(b);
    }
}

AlertView::~AlertView()
{
    registry().removeAll(this);
}

AlertView *AlertView::show(const QString &title, const QString &message, const QString &cancelButtonTitle,
                           const QStringList &otherButtonTitles, Callback callback)
{
    auto *a = new AlertView(title, message, cancelButtonTitle, otherButtonTitles, std::move(callback));
    // This calls the member show() with no arguments, which places and registers the alert.
    a->show();
    return a;
}

void AlertView::show()
{
    Window &w = Window::shared();
    setGeometry(0, 0, w.width(), w.height());
    // The overlay is sized before layoutBox, which centres the box using this widget's width and
    // height.
    w.addOverlay(this);
    registry().append(this);
    layoutBox();
    // Shown as an overlay, it takes no stray tap while it would fade in.
    if (QLineEdit *field = textFieldAtIndex(0))
        field->setFocus();
}

void AlertView::dismissWithClickedButtonIndex(int index)
{
    if (m_done)
        return;
    m_done = true;
    registry().removeAll(this);
    hide();
    // The callback is moved out so it runs at most once, even if it dismisses again.
    auto cb = std::move(m_callback);
    if (cb)
        cb(this, index);
    // Deferred deletion lets the callback still read the text field and the alert's other state.
    deleteLater();
}

void AlertView::setMessage(const QString &message)
{
    m_message = message;
    m_messageLabel->setText(message);
    m_messageLabel->setVisible(!message.isEmpty());
    layoutBox();
}

void AlertView::setAlertViewStyle(Style style)
{
    m_style = style;
    // The field is made once; switching back to Default only hides it, keeping its text.
    if (style == Style::PlainTextInput && !m_textField) {
        m_textField = new QLineEdit(m_box);
        m_textField->setObjectName("alertTextField");
        m_textField->setStyleSheet(
            "QLineEdit{background:white;border:1px solid #c8c8c8;padding:0 4px;font-size:14px;}");
    }
    if (m_textField)
        m_textField->setVisible(style == Style::PlainTextInput);
    layoutBox();
}

QLineEdit *AlertView::textFieldAtIndex(int index) const
{
    // Only index 0 in the input style has a field; every other case gives null.
    return index == 0 && m_style == Style::PlainTextInput ? m_textField : nullptr;
}

QList<AlertView *> AlertView::visibleAlerts()
{
    QList<AlertView *> out;
    for (const auto &a : registry())
        if (a)
            out.append(a);
    return out;
}

void AlertView::resizeEvent(QResizeEvent *)
{
    layoutBox();
}

void AlertView::layoutBox()
{
    const int pad = 16;
    const int inner = kBoxWidth - 2 * pad;
    int y = 20;
    // Visibility is checked relative to the box, so the layout is right before the alert itself is
    // shown.
    if (m_titleLabel->isVisibleTo(m_box)) {
        const int h = m_titleLabel->heightForWidth(inner);
        m_titleLabel->setGeometry(pad, y, inner, h);
        y += h + 6;
    }
    if (m_messageLabel->isVisibleTo(m_box)) {
        const int h = m_messageLabel->heightForWidth(inner);
        m_messageLabel->setGeometry(pad, y, inner, h);
        y += h;
    }
    if (m_textField && m_style == Style::PlainTextInput) {
        y += 12;
        m_textField->setGeometry(pad, y, inner, 28);
        y += 28;
    }
    // For example, a 22-pixel title, a 40-pixel message and two buttons give y = 20 + 28 + 40 + 18
    // = 106 before the buttons, and a 150-pixel box.
    y += 18;
    const int bh = 44;
    // Two buttons sit side by side; one or three and more are stacked.
    if (m_buttonWidgets.size() == 2) {
        m_buttonWidgets[0]->setGeometry(0, y, kBoxWidth / 2, bh);
        // The second button takes the remainder, so both halves sum to the full 270 pixels.
        m_buttonWidgets[1]->setGeometry(kBoxWidth / 2, y, kBoxWidth - kBoxWidth / 2, bh);
        y += bh;
    } else {
        // The cancel button goes last when stacked.
        QList<QPushButton *> order = m_buttonWidgets;
        // Cancel, A, B stack as A, B, Cancel; the indices reported stay 0, 1, 2, since each
        // button's handler captured its own index.
        if (m_hasCancel && order.size() > 2)
            order.append(order.takeFirst());
        for (QPushButton *b : order) {
            b->setGeometry(0, y, kBoxWidth, bh);
            y += bh;
        }
    }
    // The box is centred in the overlay; a window smaller than the box gives negative offsets and
    // clips it.
    m_box->setGeometry((width() - kBoxWidth) / 2, (height() - y) / 2, kBoxWidth, y);
    m_box->raise();
    update();
}

void AlertView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 0, 0, 90));
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(248, 248, 248));
    // The rounded box background is painted by the overlay behind the box's area, after the
    // dimming over the whole window.
    p.drawRoundedRect(m_box->geometry(), 10, 10);
}
