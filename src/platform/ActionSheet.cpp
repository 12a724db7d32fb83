/*
 * Builds a sheet of buttons across the bottom of the window and reports the tapped index once
 * through the callback. The constructor fixes the button order and records where the destructive
 * and cancel buttons fall; showInWindow lays out the panel, adds the sheet as an overlay and
 * registers it; dismissWithClickedButtonIndex unregisters, hides, calls back and schedules
 * deletion. A file-wide registry of guarded pointers lists the shown sheets for visibleSheets.
 */
#include "ActionSheet.h"

#include "Window.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>

namespace {
// Guarded pointers turn null if a sheet is deleted before it leaves the list; visibleSheets skips
// those.
QList<QPointer<ActionSheet>> &registry()
{
    static QList<QPointer<ActionSheet>> list;
    return list;
}
} // namespace

ActionSheet::ActionSheet(const QString &title, const QString &cancelButtonTitle,
                         const QString &destructiveButtonTitle, const QStringList &otherButtonTitles,
                         Callback callback)
    : m_title(title), m_callback(std::move(callback))
{
    setObjectName("actionSheet");
    setProperty("korvelOverlay", true);
    // A null title means no button, while an empty but non-null one still makes a button; with
    // "Delete", others "A" and "B", and "Cancel", the indices are 0, 1, 2, 3.
    if (!destructiveButtonTitle.isNull()) {
        m_destructiveIndex = int(m_titles.size());
        m_titles.append(destructiveButtonTitle);
    }
    m_titles.append(otherButtonTitles);
    if (!cancelButtonTitle.isNull()) {
        m_cancelIndex = int(m_titles.size());
        m_titles.append(cancelButtonTitle);
    }
}

ActionSheet::~ActionSheet()
{
    registry().removeAll(this);
}

void ActionSheet::showInWindow()
{
    Window &w = Window::shared();
    setGeometry(0, 0, w.width(), w.height());
    m_panel = new QWidget(this);
    m_panel->setObjectName("actionSheetPanel");
    const int bh = 44, gap = 8, margin = 8;
    int y = margin;
    // The panel and its buttons span the window less 8 pixels on each side.
    const int width = w.width() - 2 * margin;
    if (!m_title.isEmpty()) {
        auto *label = new QLabel(m_title, m_panel);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignCenter);
        label->setGeometry(0, y, width, 30);
        y += 34;
    }
    for (int i = 0; i < m_titles.size(); ++i) {
        // Cancel sits apart from the other buttons by an extra 8 pixels.
        if (i == m_cancelIndex)
            y += gap;
        auto *b = new QPushButton(m_titles[i], m_panel);
        b->setObjectName(QStringLiteral("actionSheetButton%1").arg(i));
        const QString color = i == m_destructiveIndex ? "#ff3b30" : "#007aff";
        b->setStyleSheet(
            QStringLiteral("QPushButton{background:#f8f8f8;border:none;border-radius:8px;color:%1;"
                           "font-size:19px;%2}QPushButton:pressed{background:#e0e0e0;}")
                .arg(color, i == m_cancelIndex ? "font-weight:bold;" : ""));
        b->setGeometry(0, y, width, bh);
        connect(b, &QPushButton::clicked, this, [this, i] { dismissWithClickedButtonIndex(i); });
        // Each button advances 45 pixels, leaving a 1-pixel seam between buttons.
        y += bh + 1;
    }
    y += margin;
    // The panel's height is the summed y, anchored to the bottom: a title and two buttons give 8 +
    // 34 + 45 + 45 + 8 = 140 pixels.
    m_panel->setGeometry(margin, height() - y, width, y);
    // Shown as an overlay, it takes no stray tap while it would slide up.
    w.addOverlay(this);
    registry().append(this);
}

void ActionSheet::dismissWithClickedButtonIndex(int index)
{
    if (m_done)
        return;
    // Later taps, such as a button after a dimmed-area cancel, are ignored once the sheet is done.
    m_done = true;
    registry().removeAll(this);
    hide();
    // The callback is moved out so it runs at most once and the sheet no longer holds its
    // captures.
    auto cb = std::move(m_callback);
    if (cb)
        cb(this, index);
    // Deferred deletion keeps the sheet pointer valid inside the callback and until control
    // returns to the event loop.
    deleteLater();
}

QList<ActionSheet *> ActionSheet::visibleSheets()
{
    QList<ActionSheet *> out;
    for (const auto &s : registry())
        if (s)
            out.append(s);
    return out;
}

void ActionSheet::mouseReleaseEvent(QMouseEvent *event)
{
    // A tap on the dimmed area counts as cancel, when there is a cancel button.
    if (m_panel && !m_panel->geometry().contains(event->position().toPoint()) && m_cancelIndex >= 0)
        dismissWithClickedButtonIndex(m_cancelIndex);
}

void ActionSheet::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 0, 0, 100));
}
