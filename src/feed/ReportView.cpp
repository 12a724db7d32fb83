/*
 * Builds the report panel as a full-frame widget painted 70% black, with a white panel of
 * kPanelHeight pinned to its bottom. The panel holds four StateButtons in a two-column grid, a
 * green divider, and submit and cancel buttons. Tapping a reason selects only that button and
 * records its index from the button's "tag" property. Submit looks the reason text up by that
 * index, passes it to the delegate if the delegate still exists, then hides. Cancel and presses on
 * the backdrop only hide, so the widget and its choice are kept for the next showing.
 */
#include "ReportView.h"

#include "FeedPictures.h"
#include "app/BaseInfo.h"
#include "app/Pictures.h"
#include "platform/StateButton.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

namespace {

const QColor kGreen(29, 194, 117);

// Builds one of the two bottom buttons: it is drawn with the "smallBtn" border image and white
// 13px text. It takes no focus, so tapping it leaves keyboard focus where it was.
QPushButton *smallButton(QWidget *parent, const QString &title, const QRect &frame, const QString &name)
{
    auto *button = new QPushButton(title, parent);
    button->setObjectName(name);
    button->setFocusPolicy(Qt::NoFocus);
    button->setGeometry(frame);
    button->setStyleSheet(QStringLiteral("QPushButton{border-image:url(%1);color:white;font-size:13px;}")
                              .arg(Pictures::path("smallBtn")));
    return button;
}

} // namespace

ReportView::ReportView(const QRect &frame, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("reportView"));
    setGeometry(frame);
    m_titleArray = {QStringLiteral("色情"), QStringLiteral("人身攻击"), QStringLiteral("谣言"),
                    QStringLiteral("政治言论")};
    const int w = frame.width();
    const int h = frame.height();

    m_panel = new QWidget(this);
    m_panel->setObjectName(QStringLiteral("reportPanel"));
    m_panel->setGeometry(0, h - kPanelHeight, w, kPanelHeight);
    m_panel->setAutoFillBackground(true);
    QPalette palette = m_panel->palette();
    palette.setColor(QPalette::Window, Qt::white);
    m_panel->setPalette(palette);

    const QPixmap normal = Pictures::pixmap(QStringLiteral("normal"), QSize(30, 30));
    const QPixmap select = Pictures::pixmap(QStringLiteral("select"), QSize(30, 30));
    for (int k = 0; k < m_titleArray.size(); ++k) {
        // Reasons fill rows of two: k = 3 gives row 1, column 1, so x = w - 126 and y = 60. A
        // right-column button therefore ends 26 px short of the right edge.
        const int row = k / 2;
        const int column = k % 2;
        StateButton *button =
            BaseInfo::buttonWithFrame(QRectF(10 + column * (w - 136), 15 + 45 * row, 100, 30), 14, Qt::black,
                                      m_titleArray.at(k), normal, select, QPixmap(), QColor());
        button->setParent(m_panel);
        button->setObjectName(QStringLiteral("reportReason%1").arg(k));
        // btnClick reads this tag back as the index into m_titleArray, so it must equal the
        // title's position.
        button->setProperty("tag", k);
        connect(button, &QPushButton::clicked, this, [this, button] { btnClick(button); });
        m_btnArray.append(button);
    }
    auto *line = new QWidget(m_panel);
    line->setGeometry(0, 110, w, 1);
    line->setAutoFillBackground(true);
    QPalette green = line->palette();
    green.setColor(QPalette::Window, kGreen);
    line->setPalette(green);

    QPushButton *submit =
        smallButton(m_panel, QStringLiteral("提交"), QRect(25, 124, 84, 30), QStringLiteral("reportSubmit"));
    connect(submit, &QPushButton::clicked, this, [this] { submitBtnClick(); });
    QPushButton *cancel = smallButton(m_panel, QStringLiteral("取消"), QRect(w - 109, 124, 84, 30),
                                      QStringLiteral("reportCancel"));
    connect(cancel, &QPushButton::clicked, this, [this] { cancelBtnClick(); });
}

QString ReportView::getReportViewType(int index) const
{
    // QStringList::value gives an empty string for an index outside the list instead of failing.
    return m_titleArray.value(index);
}

void ReportView::btnClick(StateButton *button)
{
    for (StateButton *b : std::as_const(m_btnArray))
        b->setSelected(b == button);
    // Until a reason is tapped this stays 0, so a submit with no choice reports the first title.
    m_selectIndex = button->property("tag").toInt();
}

void ReportView::submitBtnClick()
{
    const QString reason = getReportViewType(m_selectIndex);
    // Even with no live delegate the panel still hides.
    if (ReportViewDelegate *d = m_delegate.get())
        d->reportisClick(reason);
    hide();
}

void ReportView::cancelBtnClick()
{
    hide();
}

void ReportView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // The backdrop alpha is qRound(178.5) = 179, drawn over the whole frame under the white panel.
    p.fillRect(rect(), QColor(0, 0, 0, qRound(255 * 0.7)));
}

void ReportView::mousePressEvent(QMouseEvent *event)
{
    // Only touches outside the buttons reach the panel and its backdrop.
    event->accept();
    // Only hidden, not deleted, so the same view can be shown again.
    hide();
}
