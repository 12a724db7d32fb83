/*
 * Shows a text message in a ChatTextLabel and turns taps on detected links into a router event.
 * setModel finds the links once with detectLinks and hands the text and the links to the label.
 * measure gives the text size at the fixed font, width and spacing, so rows can be sized without a
 * widget. The label lets mouse events pass through, so mouseReleaseEvent stores the release
 * position before passing the event on. bubbleViewPressed then maps that stored point to a
 * character and a link.
 */
#include "IMChatTextBubbleView.h"

#include "Router.h"
#include "app/BaseInfo.h"

#include <QMouseEvent>
#include <QRegularExpression>

IMChatTextBubbleView::IMChatTextBubbleView(QWidget *parent)
    : IMChatBaseBubbleView(parent), m_textLabel(new ChatTextLabel(this))
{
    m_textLabel->setObjectName(QStringLiteral("textLabel"));
    m_textLabel->setFont(BaseInfo::systemFontOfSize(14));
    m_textLabel->setLineSpacing(kLineSpacing);
    m_textLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
}

QList<ChatTextLabel::Link> IMChatTextBubbleView::detectLinks(const QString &text)
{
    // Group 1 is a web address that runs until whitespace, an angle bracket, a quote, or a CJK
    // symbol, full-width or ideograph character. Group 2 is an e-mail address whose domain has at
    // least one dot.
    static const QRegularExpression re(
        QStringLiteral(
            "((?:https?://|www\\.)[^\\s<>\"\\x{3000}-\\x{303F}\\x{FF00}-\\x{FFEF}\\x{4E00}-\\x{9FFF}]+)"
            "|([A-Za-z0-9._%+-]+@[A-Za-z0-9-]+(?:\\.[A-Za-z0-9-]+)+)"),
        QRegularExpression::CaseInsensitiveOption);
    QList<ChatTextLabel::Link> links;
    auto it = re.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        ChatTextLabel::Link link;
        link.start = int(m.capturedStart());
        QString found = m.captured();
        // Closing punctuation belongs to the sentence, not the address.
        while (!found.isEmpty() && QStringLiteral(".,;:!?)]'").contains(found.back()))
            found.chop(1);
        link.length = int(found.size());
        if (!m.captured(2).isEmpty())
            link.url = QUrl(QStringLiteral("mailto:") + found);
        else if (found.startsWith(QLatin1String("www."), Qt::CaseInsensitive))
            link.url = QUrl(QStringLiteral("http://") + found);
        else
            link.url = QUrl(found);
        // A match made only of punctuation, or one that QUrl rejects, is dropped.
        if (link.length > 0 && link.url.isValid())
            links.append(link);
    }
    return links;
}

QSizeF IMChatTextBubbleView::measure(const QString &content)
{
    return ChatTextLabel::measure(content, BaseInfo::systemFontOfSize(14), kMaxTextWidth, kLineSpacing);
}

void IMChatTextBubbleView::setModel(const MessageModelPtr &model)
{
    IMChatBaseBubbleView::setModel(model);
    const QString content = model ? model->content : QString();
    // Kept for bubbleViewPressed, which matches taps against these ranges.
    m_urlMatches = detectLinks(content);
    m_textLabel->setContent(content, m_urlMatches);
}

QSize IMChatTextBubbleView::sizeThatFits() const
{
    const QSizeF m = measure(model() ? model()->content : QString());
    // Adds 24 of padding to the width and 16 to the height, with a 40 minimum height; both are
    // rounded up. Example: text measuring 150.2 by 17 gives 175 by 40.
    return QSize(int(std::ceil(m.width())) + 24, int(std::ceil(qMax(m.height() + 16, 40.0))));
}

double IMChatTextBubbleView::heightForBubbleWithObject(const MessageModel &model)
{
    // Unlike sizeThatFits, this has no 40 minimum and no rounding.
    return measure(model.content).height() + 16;
}

void IMChatTextBubbleView::layoutSubviews()
{
    m_textLabel->setGeometry(contentArea());
}

void IMChatTextBubbleView::mouseReleaseEvent(QMouseEvent *event)
{
    // Stored in bubble coordinates, because the label lets mouse events pass through to the
    // bubble.
    m_lastTap = event->position();
    IMChatBaseBubbleView::mouseReleaseEvent(event);
}

void IMChatTextBubbleView::bubbleViewPressed()
{
    const QPointF inLabel = m_lastTap - QPointF(m_textLabel->pos());
    // The tap is moved into label coordinates. A release outside the bubble looks up no character.
    const int index = rect().contains(m_lastTap.toPoint()) ? m_textLabel->characterIndexAt(inLabel)
                                                           : ChatTextLabel::kNotFound;
    // Links are drawn afresh, then the first holding the character (past its first one) answers.
    m_textLabel->setContent(m_textLabel->text(), m_urlMatches);
    // Example: a link starting at 4 with length 9 answers for indexes 5 to 12.
    for (const ChatTextLabel::Link &link : m_urlMatches) {
        if (link.start < index && index < link.start + link.length) {
            raiseEvent(kRouterEventTextURLTapEventName, {{QStringLiteral("url"), link.url}});
            return;
        }
    }
}
