/*
 * Builds the full-window overlay that stands for the offer wall. It keeps a process-wide list of
 * every panel shown, so visiblePanels can find those still on screen. show creates a panel, adds
 * it to the shared window as an overlay and sizes it to the window. The close button and close()
 * hide the panel, schedule its deletion and run the opener's callback if the owner still exists.
 */
#include "LocalOfferWallPanel.h"

#include "platform/Window.h"

#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>

namespace {

// Guarded pointers turn null once a panel is deleted, so entries left behind after a close are
// skipped rather than dereferenced.
QList<QPointer<LocalOfferWallPanel>> &panels()
{
    static QList<QPointer<LocalOfferWallPanel>> list;
    return list;
}

} // namespace

LocalOfferWallPanel *LocalOfferWallPanel::show(const QString &title, QObject *owner,
                                               std::function<void()> closed)
{
    auto *panel = new LocalOfferWallPanel(title, owner, std::move(closed));
    Window::shared().addOverlay(panel);
    panel->setGeometry(Window::shared().rect());
    panels().append(panel);
    return panel;
}

QList<LocalOfferWallPanel *> LocalOfferWallPanel::visiblePanels()
{
    QList<LocalOfferWallPanel *> out;
    for (const QPointer<LocalOfferWallPanel> &p : std::as_const(panels()))
        if (p && p->isVisible())
            out.append(p);
    return out;
}

LocalOfferWallPanel::LocalOfferWallPanel(const QString &title, QObject *owner, std::function<void()> closed)
    : m_title(title), m_owner(owner), m_closed(std::move(closed))
{
    setObjectName(QStringLiteral("offerWallPanel"));
    const QRect window = Window::shared().rect();
    // The card keeps 20 pixels on each side and is centred vertically: on a 375x667 window it is
    // 335 wide and runs from y 223 to 443.
    const int cardWidth = window.width() - 40;
    auto *card = new QWidget(this);
    card->setObjectName(QStringLiteral("offerWallCard"));
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(QStringLiteral("#offerWallCard{background:white;border-radius:8px;}"));
    card->setGeometry(20, window.height() / 2 - 110, cardWidth, 220);

    auto *bar = new QLabel(title, card);
    bar->setObjectName(QStringLiteral("offerWallTitle"));
    // Plain text, so a title taken from the presentation settings is never read as rich-text
    // markup.
    bar->setTextFormat(Qt::PlainText);
    bar->setAlignment(Qt::AlignCenter);
    bar->setStyleSheet(QStringLiteral("background:#1dc275;color:white;font-size:17px;"
                                      "border-top-left-radius:8px;border-top-right-radius:8px;"));
    bar->setGeometry(0, 0, cardWidth, 44);

    auto *text =
        new QLabel(QStringLiteral("暂时没有可以完成的任务。\n完成任务获得的Vek币会由积分墙通知。"), card);
    text->setObjectName(QStringLiteral("offerWallText"));
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    text->setStyleSheet(QStringLiteral("color:#666;font-size:14px;"));
    // The title bar fills 0 to 44, the message 54 to 154 and the button 166 to 206, all inside the
    // card's 220-pixel height.
    text->setGeometry(15, 54, cardWidth - 30, 100);

    auto *close = new QPushButton(QStringLiteral("关闭"), card);
    close->setObjectName(QStringLiteral("offerWallClose"));
    close->setFocusPolicy(Qt::NoFocus);
    close->setStyleSheet(
        QStringLiteral("QPushButton{border:none;border-radius:4px;background:#1dc275;color:white;"
                       "font-size:15px;}QPushButton:pressed{background:#15a862;}"));
    close->setGeometry(15, 166, cardWidth - 30, 40);
    connect(close, &QPushButton::clicked, this, [this] { this->close(); });
}

void LocalOfferWallPanel::close()
{
    // A second close, from the button or a caller, finds the panel hidden and returns, so the
    // callback runs at most once.
    if (!isVisible())
        return;
    hide();
    deleteLater();
    // m_owner is a guarded pointer, so the callback is skipped once the kit that opened the wall
    // has been destroyed.
    if (m_owner && m_closed)
        m_closed();
}

void LocalOfferWallPanel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Alpha 102 of 255 dims the window behind to about 40 percent black.
    p.fillRect(rect(), QColor(0, 0, 0, 102));
}
