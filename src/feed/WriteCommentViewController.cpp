/*
 * Builds the comment screen: a white panel holding a plain text editor, a placeholder label inside
 * the editor's viewport, a hairline and a send button. The placeholder hides when the editor gains
 * focus or its text becomes non-empty. It shows again on focus loss if the text is empty. Sending
 * empty text raises an alert. Otherwise the member id, m_showID and the text go to BVNetwokAPI
 * while OneTap holds the send button. An ok Envelope shows its message and then pops the screen.
 */
#include "WriteCommentViewController.h"

#include "app/BaseInfo.h"
#include "app/Hairline.h"
#include "app/Pictures.h"
#include "net/Envelope.h"
#include "platform/AlertView.h"
#include "platform/CurrentMember.h"
#include "platform/Device.h"
#include "platform/NavigationController.h"

#include <QEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

WriteCommentViewController::WriteCommentViewController(QObject *parent) : BVBaseViewController(parent)
{
    setTitle(QStringLiteral("写评论"));
}

void WriteCommentViewController::viewDidLoad()
{
    BVBaseViewController::viewDidLoad();
    // The comment screen runs without the tab bar.
    tabBar()->hide();
    initWriteComment();
}

void WriteCommentViewController::initWriteComment()
{
    const int w = Device::screenWidth();
    auto *panel = new QWidget;
    panel->setObjectName(QStringLiteral("commentPanel"));
    // The panel is 230 px tall: the editor spans y 10 to 180, the hairline sits at 190, and the
    // send button spans 195 to 220.
    panel->setGeometry(0, 0, w, 230);
    panel->setAutoFillBackground(true);
    QPalette white = panel->palette();
    white.setColor(QPalette::Window, Qt::white);
    panel->setPalette(white);
    addSubview(panel);

    m_text = new QPlainTextEdit(panel);
    m_text->setObjectName(QStringLiteral("commentText"));
    m_text->setGeometry(10, 10, w - 20, 170);
    m_text->setFrameShape(QFrame::NoFrame);
    m_text->setFont(BaseInfo::systemFontOfSize(15));
    QPalette textPalette = m_text->palette();
    textPalette.setColor(QPalette::Text, QColor(128, 128, 128));
    textPalette.setColor(QPalette::Base, Qt::white);
    m_text->setPalette(textPalette);
    // Focus changes on the editor reach eventFilter, which drives the placeholder.
    m_text->installEventFilter(this);
    // Text that arrives without a focus change (an input method, a script) begins editing too.
    connect(m_text, &QPlainTextEdit::textChanged, this, [this] {
        if (m_text && !m_text->toPlainText().isEmpty())
            textViewDidBeginEditing();
    });

    m_labeltext = BaseInfo::lableWithFrame(QRectF(0, 0, 100, 30), QStringLiteral("| 分享新鲜事"), 12,
                                           QColor(128, 128, 128), 1, Qt::white);
    // As a viewport child, the label sits over the typing area. It passes mouse events through, so
    // taps still land in the editor.
    m_labeltext->setParent(m_text->viewport());
    m_labeltext->setObjectName(QStringLiteral("labeltext"));
    m_labeltext->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_labeltext->show();

    (new Hairline(QRectF(0, 190, w, 1), QColor::fromRgbF(0.89f, 0.89f, 0.89f), panel))->show();

    auto *send = new QPushButton(QStringLiteral("发表评论"), panel);
    send->setObjectName(QStringLiteral("sendComment"));
    send->setFocusPolicy(Qt::NoFocus);
    send->setGeometry(w - 110, 195, 100, 25);
    send->setStyleSheet(QStringLiteral("QPushButton{border-image:url(%1);color:gray;font-size:12px;}")
                            .arg(Pictures::path(QStringLiteral("publish_b"))));
    connect(send, &QPushButton::clicked, this, [this] { pulibisStButton(); });
    send->show();
    m_sendButton = send;
}

bool WriteCommentViewController::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_text) {
        if (event->type() == QEvent::FocusIn)
            textViewDidBeginEditing();
        else if (event->type() == QEvent::FocusOut)
            textViewDidEndEditing();
    }
    // The filter only watches: every event still goes on to the base class.
    return BVBaseViewController::eventFilter(watched, event);
}

void WriteCommentViewController::textViewDidBeginEditing()
{
    if (m_labeltext)
        m_labeltext->hide();
}

void WriteCommentViewController::textViewDidEndEditing()
{
    // The placeholder returns only when the editor is empty; any typed text keeps it hidden.
    if (m_labeltext && m_text && m_text->toPlainText().isEmpty())
        m_labeltext->show();
}

void WriteCommentViewController::pulibisStButton()
{
    const QString content = m_text ? m_text->toPlainText() : QString();
    // Only exactly empty text is refused; text of spaces or line breaks is sent.
    if (content.isEmpty()) {
        AlertView::show(QStringLiteral("温馨提示"), QStringLiteral("请填写您的评论"), QStringLiteral("OK"));
        return;
    }
    requestCommentwith(CurrentMember::id(), m_showID, content);
}

void WriteCommentViewController::requestCommentwith(const QString &userId, const QString &showId,
                                                    const QString &content)
{
    // A comment taken stays the only one while its toast shows and the screen goes.
    const OneTap tap = OneTap::take(m_sendButton);
    BVNetwokAPI::showCommentListWith(userId, showId, content,
                                     reply(tap, &WriteCommentViewController::commentDone), ignoreFailure(tap),
                                     true);
}

void WriteCommentViewController::commentDone(const QVariant &answer)
{
    const Envelope envelope(answer);
    // A refused comment stays on screen to be sent again; the back end says nothing we show.
    if (!envelope.ok())
        return;
    showHUDWithString(envelope.msg(), [this, hold = keepAlive()] { leftNavItemClick(); });
}

void WriteCommentViewController::leftNavItemClick()
{
    // Leaving is a fade, not the usual slide.
    if (NavigationController *nav = navigationController())
        if (nav->topViewController() == this)
            nav->popViewControllerAnimated(false);
}
