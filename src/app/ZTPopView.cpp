/*
 * Shows a drop-down list over a dimmed backdrop, built from a list of maps, and reports the chosen
 * row or a cancel. setDataSourceAry fills the list and sizes it to at most the given frame.
 * showPopView fades the backdrop in and then unrolls the list; hiddenPopView rolls the list up,
 * then fades out and hides. A row tap runs choose and a release on the backdrop runs cancel; each
 * starts hiding and then notifies the callback and the delegate. Each animation is held in
 * m_animation and cancels the one before it.
 */
#include "ZTPopView.h"

#include "platform/ViewAnimation.h"
#include "platform/Window.h"

#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>

ZTPopView::ZTPopView(const QRect &frame, QWidget *parent)
    : QWidget(parent), m_backView(new QWidget(this)), m_table(new QListWidget(this)), m_tableRect(frame)
{
    setObjectName("popView");
    setGeometry(frame);
    // Over its screen while it shows: opening or closing it is a change of what is in front.
    Window::watchPanel(this);
    m_backView->setObjectName("popViewBackdrop");
    // The backdrop covers the whole pop view, and its mouse releases arrive through eventFilter.
    m_backView->setGeometry(rect());
    m_backView->installEventFilter(this);
    // It starts fully transparent, so the first showPopView fades in from 0.
    setBackAlpha(0.0);
    m_table->setObjectName("popViewTable");
    // The list starts with zero height at the frame's position, and showPopView grows it.
    m_table->setGeometry(frame.x(), frame.y(), frame.width(), 0);
    m_table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_table->setFrameShape(QFrame::NoFrame);
    // Marking the chosen row must not scroll the list.
    m_table->setAutoScroll(false);
    m_table->setStyleSheet("QListWidget{background:white;outline:none;}"
                           "QListWidget::item{border-bottom:1px solid rgba(227,227,227,77);}"
                           "QListWidget::item:selected{background:#1dc275;}");
    // A tap on a row goes through choose with that row's index.
    connect(m_table, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { choose(m_table->row(item)); });
}

void ZTPopView::addToView(QWidget *view)
{
    // The view is hidden after reparenting and sized to cover the whole host view, so the backdrop
    // dims all of it.
    setParent(view);
    hide();
    setGeometry(view->rect());
    m_backView->setGeometry(rect());
}

void ZTPopView::resizeEvent(QResizeEvent *)
{
    // Keeps the backdrop covering the pop view after any resize.
    m_backView->setGeometry(rect());
}

void ZTPopView::setTableFrame(const QRect &frame)
{
    // m_tableRect is reset as well, which restores a height shrunk by an earlier setDataSourceAry.
    m_tableFrame = frame;
    m_tableRect = frame;
}

void ZTPopView::setDataSourceAry(const QVariantList &rows, const QString &keyName)
{
    m_rows = rows;
    m_keyName = keyName;
    // The table shrinks to its rows but never grows past the frame it was given.
    if (rows.size() * kRowHeight < m_tableRect.height())
        m_tableRect.setHeight(int(rows.size()) * kRowHeight);
    reload();
}

QString ZTPopView::rowText(int row) const
{
    // A missing row, a non-map row or a missing key gives an empty text. Nested maps and lists
    // also show as empty instead of being converted.
    const QVariant v = m_rows.value(row).toMap().value(m_keyName);
    return v.typeId() == QMetaType::QVariantMap || v.typeId() == QMetaType::QVariantList ? QString()
                                                                                         : v.toString();
}

void ZTPopView::reload()
{
    m_table->clear();
    for (int i = 0; i < m_rows.size(); ++i) {
        auto *item = new QListWidgetItem(rowText(i));
        item->setTextAlignment(Qt::AlignCenter);
        // Each row gets the list width and kRowHeight, so the rows add up to the height set in
        // m_tableRect.
        item->setSizeHint(QSize(m_tableRect.width(), kRowHeight));
        QFont f = item->font();
        f.setPixelSize(13);
        item->setFont(f);
        m_table->addItem(item);
    }
}

void ZTPopView::setBackAlpha(double alpha)
{
    m_backAlpha = alpha;
    // Alpha from 0.0 to 1.0 is mapped to 0 to 255 and truncated, so 0.3 gives 76.
    m_backView->setStyleSheet(QStringLiteral("background: rgba(0,0,0,%1);").arg(int(alpha * 255)));
}

void ZTPopView::showPopView()
{
    // Cancelling keeps a running hide from later shrinking the list or hiding the view.
    if (m_animation)
        m_animation->cancel();
    // The list collapses before showing, so it unrolls from zero height each time.
    m_table->setGeometry(m_tableRect.x(), m_tableRect.y(), m_tableRect.width(), 0);
    show();
    raise();
    m_table->raise();
    // The fade starts from the current alpha, so a show during a half-done hide does not first
    // jump back to clear.
    const double from = m_backAlpha;
    m_animation = ViewAnimation::animate(
        this, 100, [this, from](double t) { setBackAlpha(ViewAnimation::lerp(from, 0.3, t)); },
        [this](bool finished) {
            // The list unrolls only if the fade ran to its end; a cancelled fade leaves it
            // collapsed.
            if (!finished)
                return;
            // m_animation is replaced with this second stage, so a later cancel stops the stage
            // that is actually running.
            m_animation = ViewAnimation::animate(this, 200, [this](double t) {
                m_table->setGeometry(m_tableRect.x(), m_tableRect.y(), m_tableRect.width(),
                                     qRound(ViewAnimation::lerp(0, m_tableRect.height(), t)));
            });
        });
}

void ZTPopView::hiddenPopView()
{
    if (m_animation)
        m_animation->cancel();
    // The list rolls up from its current height, which may be part-way if the unrolling was cut
    // short.
    const int fromHeight = m_table->height();
    m_animation = ViewAnimation::animate(
        this, 200,
        [this, fromHeight](double t) {
            m_table->setGeometry(m_tableRect.x(), m_tableRect.y(), m_tableRect.width(),
                                 qRound(ViewAnimation::lerp(fromHeight, 0, t)));
        },
        [this](bool finished) {
            if (!finished)
                return;
            const double from = m_backAlpha;
            m_animation = ViewAnimation::animate(
                this, 100, [this, from](double t) { setBackAlpha(ViewAnimation::lerp(from, 0.0, t)); },
                [this](bool done) {
                    // The view hides only when the fade finished. A showPopView started meanwhile
                    // cancels this stage and keeps the view up.
                    if (done)
                        hide();
                });
        });
}

void ZTPopView::setCurrentSelectIndex(int row)
{
    m_highLightIndex = row;
    // An out-of-range row is kept in m_highLightIndex but marks no row in the list.
    if (row >= 0 && row < m_table->count())
        m_table->setCurrentRow(row);
}

void ZTPopView::choose(int row)
{
    // Hiding starts before the callbacks, so a handler that calls showPopView cancels that hide.
    hiddenPopView();
    setCurrentSelectIndex(row);
    // The callback is told first, then the delegate, and either one may be unset.
    if (selectIndex)
        selectIndex(row);
    if (m_delegate)
        m_delegate->popViewDidSelectRowAtIndex(this, row);
}

void ZTPopView::cancel()
{
    hiddenPopView();
    if (cancle)
        cancle();
    if (m_delegate)
        m_delegate->popViewDidCancle(this);
}

bool ZTPopView::eventFilter(QObject *watched, QEvent *event)
{
    // The filter is installed only on the backdrop, so only a release there cancels. The event is
    // consumed and goes no further.
    if (watched == m_backView && event->type() == QEvent::MouseButtonRelease) {
        cancel();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
