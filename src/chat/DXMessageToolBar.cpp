/*
 * Runs the chat input bar: a strip of three switch buttons around a text input or a hold-to-talk
 * button, with the face keyboard, the more panel or room for the system keyboard below it. The
 * strip's controls are made once, the first time the bar gets a parent. willShowBottomHeight and
 * willShowInputTextViewToHeight keep the bar's bottom edge fixed, grow or shrink it upward, and
 * report the bar's new height to the delegate. The switches are told apart by their tag, and
 * presses on the record button are read through an event filter.
 */
#include "DXMessageToolBar.h"

#include "DXChatBarMoreView.h"
#include "DXFaceView.h"
#include "DXRecordView.h"
#include "XHMessageTextView.h"
#include "app/BaseInfo.h"
#include "app/DismissKeyboard.h"
#include "app/Pictures.h"
#include "platform/Device.h"
#include "platform/NotificationCenter.h"
#include "platform/StateButton.h"
#include "platform/StretchableImageView.h"
#include "platform/TextCut.h"
#include "platform/ViewAnimation.h"

#include <QEvent>
#include <QMouseEvent>
#include <cmath>

namespace {
constexpr int kStripHeight = DXMessageToolBar::kDefaultHeight;
// The input's height never goes below this, whatever its text measures.
constexpr double kMinInputHeight = 36;
const QColor kLightGray(211, 211, 211);

// The tag chooses the branch in buttonAction: 0 the voice switch, 1 the face button, 2 the more
// button.
StateButton *switchButton(QWidget *parent, const QString &name, const QString &accessible, int tag)
{
    auto *b = new StateButton(parent);
    b->setObjectName(name);
    b->setAccessibleName(accessible);
    b->setProperty("tag", tag);
    return b;
}
} // namespace

DXMessageToolBar::DXMessageToolBar(const QRect &frame, QWidget *parent)
    : QWidget(parent), m_backgroundImageView(new StretchableImageView(this)),
      m_toolbarView(new QWidget(this)), m_toolbarBackgroundImageView(new QWidget(m_toolbarView))
{
    setObjectName(QStringLiteral("chatToolBar"));
    // A frame lower than the strip is grown to the strip's height.
    setFrame(frame);
    m_maxTextInputViewHeight = 200;
    m_isShowButtomView = false;
    m_backgroundImageView->setObjectName(QStringLiteral("backgroundImageView"));
    m_backgroundImageView->setImage(
        StretchableImage(Pictures::pixmap(QStringLiteral("messageToolbarBg")), 0, 10));
    m_backgroundImageView->setGeometry(rect());
    m_toolbarView->setObjectName(QStringLiteral("toolbarView"));
    m_toolbarView->setGeometry(0, 0, width(), kStripHeight);
    m_toolbarBackgroundImageView->setGeometry(m_toolbarView->rect());
    // The strip's background lets mouse events through to the strip.
    m_toolbarBackgroundImageView->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Keyboard frame changes are followed from construction until the destructor removes the
    // observer, so the lambda holding this never runs on a destroyed bar.
    NotificationCenter::defaultCenter().addObserver(
        this, QString::fromLatin1(kKeyboardWillChangeFrameNotification),
        [this](const QVariant &info) { keyboardWillChangeFrame(info); });
}

DXMessageToolBar::~DXMessageToolBar()
{
    NotificationCenter::defaultCenter().removeObserver(this);
    // The input is a child and is destroyed only after this body, so its signals are cut here,
    // before they could reach a half-destroyed bar.
    if (m_inputTextView)
        disconnect(m_inputTextView, nullptr, this, nullptr);
}

void DXMessageToolBar::setFrame(const QRect &frame)
{
    QRect f = frame;
    // setGeometry keeps the top; only the height is raised.
    if (f.height() < kStripHeight)
        f.setHeight(kStripHeight);
    setGeometry(f);
}

DXChatBarMoreView *DXMessageToolBar::moreView() const
{
    return m_moreView;
}

DXFaceView *DXMessageToolBar::faceView() const
{
    return m_faceView;
}

DXRecordView *DXMessageToolBar::recordView() const
{
    return m_recordView;
}

void DXMessageToolBar::setMoreView(DXChatBarMoreView *moreView)
{
    m_moreView = moreView;
    if (moreView) {
        // Set before the bar gets its parent, this panel takes the place of the default one
        // setupSubviews would make; setParent hides it until it is shown as the bottom view.
        moreView->setParent(this);
        moreView->hide();
    }
}

void DXMessageToolBar::setMaxTextInputViewHeight(double height)
{
    // A larger height asked for becomes 200.
    m_maxTextInputViewHeight = qMin(height, 200.0);
}

bool DXMessageToolBar::event(QEvent *event)
{
    // Placed in a view for the first time: the strip's controls are made.
    if (event->type() == QEvent::ParentChange && parentWidget() && !m_setUp)
        setupSubviews();
    return QWidget::event(event);
}

void DXMessageToolBar::setupSubviews()
{
    m_setUp = true;
    const int w = width();
    m_styleChangeButton =
        switchButton(m_toolbarView, QStringLiteral("styleChangeButton"), QStringLiteral("语音"), 0);
    // Every switch is 36 square, 5 below the strip's top: this one at x 8, the more button 44 from
    // the right edge, the face button 44 to its left.
    m_styleChangeButton->setGeometry(8, 5, 36, 36);
    m_styleChangeButton->setImage(Pictures::pixmap(QStringLiteral("chatBar_record"), QSize(36, 36)));
    m_styleChangeButton->setImage(Pictures::pixmap(QStringLiteral("chatBar_keyboard"), QSize(36, 36)),
                                  StateButton::State::Selected);

    m_moreButton = switchButton(m_toolbarView, QStringLiteral("moreButton"), QStringLiteral("更多"), 2);
    m_moreButton->setGeometry(w - 44, 5, 36, 36);
    m_moreButton->setImage(Pictures::pixmap(QStringLiteral("chatBar_more"), QSize(36, 36)));
    m_moreButton->setImage(Pictures::pixmap(QStringLiteral("chatBar_moreSelected"), QSize(36, 36)),
                           StateButton::State::Highlighted);
    m_moreButton->setImage(Pictures::pixmap(QStringLiteral("chatBar_keyboard"), QSize(36, 36)),
                           StateButton::State::Selected);

    m_faceButton = switchButton(m_toolbarView, QStringLiteral("faceButton"), QStringLiteral("表情"), 1);
    m_faceButton->setGeometry(m_moreButton->x() - 44, 5, 36, 36);
    m_faceButton->setImage(Pictures::pixmap(QStringLiteral("chatBar_face"), QSize(36, 36)));
    m_faceButton->setImage(Pictures::pixmap(QStringLiteral("chatBar_faceSelected"), QSize(36, 36)),
                           StateButton::State::Highlighted);
    m_faceButton->setImage(Pictures::pixmap(QStringLiteral("chatBar_keyboard"), QSize(36, 36)),
                           StateButton::State::Selected);
    for (StateButton *b : {m_styleChangeButton, m_moreButton, m_faceButton})
        connect(b, &QPushButton::clicked, this, [this, b] { buttonAction(b); });

    // Between the switch and the face button: W less 148 on a phone.
    const int inputX = m_styleChangeButton->geometry().right() + 1 + 6;
    const int inputWidth = w - (m_styleChangeButton->geometry().right() + 1) - (m_moreButton->width() + 20) -
                           (m_faceButton->width() + 12);
    m_inputTextView = new XHMessageTextView(m_toolbarView);
    m_inputTextView->setGeometry(inputX, 5, inputWidth, 36);
    m_inputTextView->setPlaceHolder(QStringLiteral("输入新消息"));
    m_inputTextView->setStyleSheet(QStringLiteral("QTextEdit { background: transparent; border: 0.65px solid "
                                                  "rgb(204, 204, 204); border-radius: 6px; }"));
    connect(m_inputTextView, &XHMessageTextView::returnKeyPressed, this, &DXMessageToolBar::returnKeyPressed);
    connect(m_inputTextView, &XHMessageTextView::beganEditing, this,
            &DXMessageToolBar::textViewShouldBeginEditing);
    connect(m_inputTextView, &XHMessageTextView::textChanged, this, &DXMessageToolBar::textViewDidChange);
    // This starting height is the base from which willShowInputTextViewToHeight measures each
    // change.
    m_previousTextViewContentHeight = qMax(kMinInputHeight, getTextViewContentH(m_inputTextView));

    // The record button takes the input's exact place; showRecordButton shows one of the two at a
    // time.
    m_recordButton = new StateButton(m_toolbarView);
    m_recordButton->setObjectName(QStringLiteral("recordButton"));
    m_recordButton->setGeometry(inputX, 5, inputWidth, 36);
    m_recordButton->setFont(BaseInfo::systemFontOfSize(15));
    m_recordButton->setTitle(QStringLiteral("按住说话"));
    m_recordButton->setTitle(QStringLiteral("松开发送"), StateButton::State::Highlighted);
    m_recordButton->setTitleColor(Qt::darkGray);
    m_recordButton->setTitleColor(Qt::darkGray, StateButton::State::Highlighted);
    m_recordButton->setBackgroundImage(Pictures::pixmap(QStringLiteral("chatBar_recordBg")));
    m_recordButton->setBackgroundImage(Pictures::pixmap(QStringLiteral("chatBar_recordSelectedBg")),
                                       StateButton::State::Highlighted);
    m_recordButton->setBackgroundImageCaps(10, 10);
    // Presses, moves and releases on this button reach eventFilter first.
    m_recordButton->installEventFilter(this);
    m_recordButton->hide();

    if (!m_moreView) {
        // The default panel is type 1, 80 high, placed right under the strip.
        m_moreView = new DXChatBarMoreView(QRect(0, kStripHeight, w, 80), 1, this);
        m_moreView->setStyleSheet(QStringLiteral("background: rgb(211, 211, 211);"));
        m_moreView->hide();
    }
    if (!m_faceView) {
        m_faceView = new DXFaceView(QRect(0, kStripHeight, w, 200), this);
        m_faceView->setDelegate(this);
        m_faceView->setAutoFillBackground(true);
        QPalette pal = m_faceView->palette();
        pal.setColor(QPalette::Window, kLightGray);
        m_faceView->setPalette(pal);
        m_faceView->hide();
    }
    if (!m_recordView) {
        // The record view is 140 square and stays hidden until a recording starts.
        m_recordView = new DXRecordView(QRect(90, 130, 140, 140), this);
        m_recordView->hide();
    }
}

void DXMessageToolBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_backgroundImageView->setGeometry(rect());
    layoutStrip();
}

void DXMessageToolBar::layoutStrip()
{
    // The strip keeps its own height and only follows the bar's width; before setup there is
    // nothing else to place.
    const int stripHeight = m_toolbarView->height();
    m_toolbarView->resize(width(), stripHeight);
    m_toolbarBackgroundImageView->setGeometry(m_toolbarView->rect());
    if (!m_setUp)
        return;
    // The switches keep to the strip's foot; the input grows with it.
    for (StateButton *b : {m_styleChangeButton, m_moreButton, m_faceButton})
        b->move(b->x(), stripHeight - 41);
    // The input fills the strip less 5 above and below.
    m_inputTextView->setGeometry(m_inputTextView->x(), 5, m_inputTextView->width(), stripHeight - 10);
    m_recordButton->move(m_recordButton->x(), stripHeight - 41);
    if (m_activityButtomView)
        m_activityButtomView->move(m_activityButtomView->x(), stripHeight);
}

bool DXMessageToolBar::endEditing(bool force)
{
    Q_UNUSED(force)
    const bool ended = m_inputTextView && m_inputTextView->hasFocus();
    if (m_inputTextView)
        m_inputTextView->clearFocus();
    if (m_faceButton)
        m_faceButton->setSelected(false);
    if (m_moreButton)
        m_moreButton->setSelected(false);
    // Hiding the bottom view also shrinks the bar back to the strip and tells the delegate.
    willShowBottomView(nullptr);
    return ended;
}

void DXMessageToolBar::cancelTouchRecord()
{
    if (!m_recordView)
        return;
    // The record view is closed as on a release inside, but the delegate is not told.
    m_recordView->recordButtonTouchUpInside();
    m_recordView->hide();
}

// --- Layout ------------------------------------------------------------------

void DXMessageToolBar::willShowBottomView(QWidget *bottomView)
{
    // Asking for the view already shown does nothing; null collapses the bar to the strip.
    if (m_activityButtomView && bottomView == m_activityButtomView)
        return;
    if (bottomView) {
        // The height changes before the view is placed, so the strip's bottom is already where the
        // view goes.
        willShowBottomHeight(bottomView->height());
        bottomView->setParent(this);
        bottomView->move(bottomView->x(), m_toolbarView->geometry().bottom() + 1);
        // setParent hides a widget, so it is shown again here.
        bottomView->show();
    } else {
        willShowBottomHeight(0);
    }
    if (m_activityButtomView && m_activityButtomView != bottomView)
        m_activityButtomView->hide();
    m_activityButtomView = bottomView;
}

void DXMessageToolBar::willShowBottomHeight(double bottomHeight)
{
    const int stripHeight = m_toolbarView->height();
    const int toHeight = stripHeight + int(std::lround(bottomHeight));
    // Collapsing a bar that is already the strip's height does nothing and tells the delegate
    // nothing.
    if (bottomHeight == 0 && height() == stripHeight)
        return;
    m_isShowButtomView = bottomHeight != 0;
    QRect f = geometry();
    // The top moves by the old height less the new, so the bottom stays: a bar at y 500, 46 high,
    // with a 200 view becomes 246 high at y 300, still ending at 546.
    f.setY(f.y() + (f.height() - toHeight));
    f.setHeight(toHeight);
    setGeometry(f);
    if (DXMessageToolBarDelegate *d = m_delegate.get())
        d->didChangeFrameToHeight(toHeight);
}

void DXMessageToolBar::willShowKeyboardFromFrame(const QRect &beginFrame, const QRect &toFrame)
{
    const int screenHeight = Device::screenHeight();
    // A keyboard rising from the screen's foot takes the room of any bottom view, which is dropped
    // without collapsing the bar first.
    if (beginFrame.y() == screenHeight) {
        willShowBottomHeight(toFrame.height());
        if (m_activityButtomView)
            m_activityButtomView->hide();
        m_activityButtomView = nullptr;
    } else if (toFrame.y() == screenHeight) {
        willShowBottomHeight(0);
    } else {
        willShowBottomHeight(toFrame.height());
    }
}

void DXMessageToolBar::keyboardWillChangeFrame(const QVariant &info)
{
    const QVariantMap m = info.toMap();
    const QRect begin = m.value(QStringLiteral("beginFrame")).toRect();
    const QRect end = m.value(QStringLiteral("endFrame")).toRect();
    // The duration comes in seconds and is used in milliseconds: 0.25 gives 250.
    const qint64 duration = qint64(std::lround(m.value(QStringLiteral("duration")).toDouble() * 1000));
    // No duration, or none positive, changes the layout at once.
    if (duration <= 0) {
        willShowKeyboardFromFrame(begin, end);
        return;
    }
    // The bar moves with the keyboard: the step lands when the keyboard does.
    QPointer<DXMessageToolBar> self(this);
    ViewAnimation::animate(
        this, duration, [](double) {},
        [self, begin, end](bool) {
            // QPointer guards against a bar destroyed before the animation ends.
            if (self)
                self->willShowKeyboardFromFrame(begin, end);
        });
}

double DXMessageToolBar::getTextViewContentH(XHMessageTextView *textView) const
{
    if (!textView)
        return kMinInputHeight;
    // The document's height plus the frame on both sides, rounded up to whole points.
    const double document = textView->document()->size().height() + 2 * textView->frameWidth();
    return std::ceil(document);
}

void DXMessageToolBar::willShowInputTextViewToHeight(double toHeight)
{
    // Kept between 36 and the maximum input height.
    double h = qMax(toHeight, kMinInputHeight);
    if (h > m_maxTextInputViewHeight)
        h = m_maxTextInputViewHeight;
    // When the height is unchanged, nothing moves and the delegate is not told.
    if (h == m_previousTextViewContentHeight)
        return;
    // From 36 to a measured 55 gives 19: the bar's top and the strip's height both move by 19, and
    // the bottom stays put.
    const int d = int(std::lround(h - m_previousTextViewContentHeight));
    QRect f = geometry();
    f.setY(f.y() - d);
    setGeometry(f);
    m_toolbarView->resize(m_toolbarView->width(), m_toolbarView->height() + d);
    layoutStrip();
    m_previousTextViewContentHeight = h;
    // The delegate gets the whole bar's height, any bottom view included.
    if (DXMessageToolBarDelegate *d2 = m_delegate.get())
        d2->didChangeFrameToHeight(height());
}

// --- Controls ------------------------------------------------------------------

void DXMessageToolBar::showRecordButton(bool show)
{
    // Exactly one of the record button and the input is visible.
    m_recordButton->setVisible(show);
    m_inputTextView->setVisible(!show);
}

void DXMessageToolBar::buttonAction(StateButton *button)
{
    if (!button)
        return;
    // Selection flips first, so each branch reads the state the tap leads to.
    button->setSelected(!button->isSelected());
    switch (button->property("tag").toInt()) {
    case 0:
        // Entering voice mode drops the bottom view and clears the text; re-measuring it shrinks
        // the strip back down.
        if (button->isSelected()) {
            m_faceButton->setSelected(false);
            m_moreButton->setSelected(false);
            willShowBottomView(nullptr);
            m_inputTextView->setText(QString());
            textViewDidChange();
            m_inputTextView->clearFocus();
        } else {
            m_inputTextView->setFocus();
        }
        showRecordButton(button->isSelected());
        if (DXMessageToolBarDelegate *d = m_delegate.get())
            d->didStyleChangeToRecord(button->isSelected());
        break;
    case 1:
    case 2: {
        // The face and more buttons exclude each other: selecting one deselects the other.
        StateButton *other = button == m_faceButton ? m_moreButton : m_faceButton;
        if (button->isSelected()) {
            other->setSelected(false);
            // Leaving voice mode is done by deselecting its switch; otherwise the input loses
            // focus so the view below takes the keyboard's place.
            if (m_styleChangeButton->isSelected())
                m_styleChangeButton->setSelected(false);
            else
                m_inputTextView->clearFocus();
            willShowBottomView(button == m_faceButton ? static_cast<QWidget *>(m_faceView)
                                                      : static_cast<QWidget *>(m_moreView));
            // The input comes back in place of the record button while a face or panel shows.
            showRecordButton(false);
        } else {
            m_inputTextView->setFocus();
        }
        break;
    }
    default:
        break;
    }
}

bool DXMessageToolBar::eventFilter(QObject *watched, QEvent *event)
{
    // A disabled record button's events pass through unread.
    if (watched == m_recordButton && m_recordButton->isEnabled()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
                m_recordInside = true;
                recordButtonTouchDown();
            }
            break;
        case QEvent::MouseMove: {
            const bool inside =
                m_recordButton->rect().contains(static_cast<QMouseEvent *>(event)->position().toPoint());
            // The record view and delegate are told only when the pointer crosses the button's
            // edge, not on every move.
            if (inside != m_recordInside) {
                m_recordInside = inside;
                if (inside)
                    recordDragInside();
                else
                    recordDragOutside();
            }
            break;
        }
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
                const bool inside =
                    m_recordButton->rect().contains(static_cast<QMouseEvent *>(event)->position().toPoint());
                // Where the button is released chooses between sending and cancelling.
                if (inside)
                    recordButtonTouchUpInside();
                else
                    recordButtonTouchUpOutside();
            }
            break;
        default:
            break;
        }
    }
    // The base class does not hold the events back, so the button still gets them and shows its
    // highlighted state.
    return QWidget::eventFilter(watched, event);
}

void DXMessageToolBar::recordButtonTouchDown()
{
    // The record view is updated before the delegate starts recording.
    if (m_recordView)
        m_recordView->recordButtonTouchDown();
    if (DXMessageToolBarDelegate *d = m_delegate.get())
        d->didStartRecordingVoiceAction(m_recordView);
}

void DXMessageToolBar::recordButtonTouchUpOutside()
{
    // Here the delegate cancels before the record view is told and hidden.
    if (DXMessageToolBarDelegate *d = m_delegate.get())
        d->didCancelRecordingVoiceAction(m_recordView);
    if (m_recordView) {
        m_recordView->recordButtonTouchUpOutside();
        m_recordView->hide();
    }
}

void DXMessageToolBar::recordButtonTouchUpInside()
{
    // The record view is told first, then the delegate finishes, then the view is hidden.
    if (m_recordView)
        m_recordView->recordButtonTouchUpInside();
    if (DXMessageToolBarDelegate *d = m_delegate.get())
        d->didFinishRecoingVoiceAction(m_recordView);
    if (m_recordView)
        m_recordView->hide();
}

void DXMessageToolBar::recordDragOutside()
{
    if (m_recordView)
        m_recordView->recordButtonDragOutside();
    if (DXMessageToolBarDelegate *d = m_delegate.get())
        d->didDragOutsideAction(m_recordView);
}

void DXMessageToolBar::recordDragInside()
{
    if (m_recordView)
        m_recordView->recordButtonDragInside();
    if (DXMessageToolBarDelegate *d = m_delegate.get())
        d->didDragInsideAction(m_recordView);
}

// --- Text ----------------------------------------------------------------------

void DXMessageToolBar::textViewShouldBeginEditing()
{
    // The delegate hears before the switches are reset and again after the layout has changed.
    if (DXMessageToolBarDelegate *d = m_delegate.get())
        d->inputTextViewWillBeginEditing(m_inputTextView);
    m_faceButton->setSelected(false);
    m_styleChangeButton->setSelected(false);
    m_moreButton->setSelected(false);
    // A desktop keyboard does not rise from below the screen: it takes no room,
    // and like a rising one it takes the place of the face keyboard or panel.
    const int s = Device::screenHeight();
    // Both frames start at the screen's foot, so the first branch runs: the bar shrinks to the
    // strip and any bottom view is hidden.
    willShowKeyboardFromFrame(QRect(0, s, width(), 0), QRect(0, s, width(), 0));
    if (DXMessageToolBarDelegate *d = m_delegate.get())
        d->inputTextViewDidBeginEditing(m_inputTextView);
}

void DXMessageToolBar::textViewDidChange()
{
    // The strip follows the text's measured height after each change.
    willShowInputTextViewToHeight(getTextViewContentH(m_inputTextView));
}

void DXMessageToolBar::returnKeyPressed()
{
    DXMessageToolBarDelegate *d = m_delegate.get();
    if (!d)
        return;
    // The text is cleared only when the delegate accepts it; with no delegate it stays.
    if (d->didSendText(m_inputTextView->text())) {
        m_inputTextView->setText(QString());
        textViewDidChange();
    }
}

void DXMessageToolBar::selectedFacialView(const QString &face, bool isDelete)
{
    QString text = m_inputTextView->text();
    if (isDelete || face.isEmpty()) {
        // When the last two UTF-16 units are a face of the grid, both go at once.
        if (text.size() >= 2 && m_faceView && m_faceView->stringIsFace(text.right(2))) {
            text.chop(2);
        } else {
            // The last whole character goes, never half of a surrogate pair.
            text = TextCut::withoutLast(text);
        }
    } else {
        // A face is always added at the end of the text, not at the cursor.
        text += face;
    }
    m_inputTextView->setText(text);
    textViewDidChange();
}

void DXMessageToolBar::sendFace()
{
    const QString text = m_inputTextView->text();
    // An empty input sends nothing and does not reach the delegate.
    if (text.isEmpty())
        return;
    DXMessageToolBarDelegate *d = m_delegate.get();
    if (d && d->didSendText(text)) {
        m_inputTextView->setText(QString());
        textViewDidChange();
    }
}
