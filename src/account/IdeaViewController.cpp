/*
 * Builds the feedback screen: a top panel with a screenshot button, a plain text editor with a
 * placeholder label, and a submit bar button. A picked picture is shown on the button, scaled,
 * written to a path and uploaded, and an accepted upload stores its address in m_imageUrl.
 * Submitting checks the text length, then sends the member id, the text and whatever address is
 * stored. On an ok reply a toast shows and the screen pops. m_pick numbers the picks so that only
 * the newest upload's reply is kept.
 */
#include "IdeaViewController.h"

#include "AccountLog.h"
#include "IndifyFileViewController.h"
#include "app/BaseInfo.h"
#include "app/Pictures.h"
#include "app/Views.h"
#include "net/BBExtensions.h"
#include "net/BVNetwokAPI.h"
#include "net/Envelope.h"
#include "platform/CurrentMember.h"
#include "platform/ImagePicker.h"
#include "platform/NavigationController.h"
#include "platform/StateButton.h"

#include "AccountForm.h"

#include <QEvent>
#include <QJsonDocument>
#include <QLabel>
#include <QPlainTextEdit>

namespace {

// Used only for the log line: the reply is rendered as one line of compact JSON.
QString logText(const QVariant &answer)
{
    return QString::fromUtf8(QJsonDocument::fromVariant(answer).toJson(QJsonDocument::Compact));
}

} // namespace

IdeaViewController::IdeaViewController(QObject *parent) : BVBaseViewController(parent)
{
    setTitle(QStringLiteral("意见反馈"));
}

void IdeaViewController::viewDidLoad()
{
    BVBaseViewController::viewDidLoad();
    tabBar()->hide();
    QWidget *root = view();
    const int W = root->width();

    QWidget *top = Views::panel(root, QRect(0, 0, W, 120), Qt::white, QStringLiteral("topPanel"));
    QLabel *title = BaseInfo::lableWithFrame(QRectF(10, 10, 100, 30), QStringLiteral("相关截图"), 14,
                                             Qt::black, 0, QColor());
    title->setParent(top);
    m_addButton =
        BaseInfo::buttonWithFrame(QRectF(10, 40, 50, 50), 14, Qt::black, QString(), QPixmap(), QPixmap(),
                                  Pictures::pixmap("psd_addHeadImage", QSize(50, 50)), QColor());
    m_addButton->setParent(top);
    m_addButton->setObjectName(QStringLiteral("addImageButotn"));
    m_addButton->setAccessibleName(QStringLiteral("添加截图"));
    connect(m_addButton, &QPushButton::clicked, this, [this] { addImageButotn(); });

    QWidget *textPanel = Views::panel(root, QRect(0, 130, W, 220), Qt::white, QStringLiteral("textPanel"));
    m_textView = new QPlainTextEdit(textPanel);
    m_textView->setObjectName(QStringLiteral("ideaTextView"));
    m_textView->setGeometry(0, 0, W, 220);
    m_textView->setFrameShape(QFrame::NoFrame);
    // The filter lets eventFilter see focus-in on the editor, which removes the placeholder.
    m_textView->installEventFilter(this);
    // Text arriving without a focus change (pasted, typed by an input method) also begins editing.
    connect(m_textView, &QPlainTextEdit::textChanged, this, [this] { textViewDidBeginEditing(); });
    m_placeholder = BaseInfo::lableWithFrame(QRectF(20, 10, 150, 30), QStringLiteral("| 请输入意见建议"), 13,
                                             QColor(191, 191, 191), 0, QColor());
    // The label sits on the viewport, and because it is transparent to the mouse, a click on it
    // still reaches the editor.
    m_placeholder->setParent(m_textView->viewport());
    m_placeholder->setObjectName(QStringLiteral("ideaPlaceholder"));
    m_placeholder->setAttribute(Qt::WA_TransparentForMouseEvents);

    QPushButton *submit = makeBarButton(QStringLiteral("提交"), QStringLiteral("rigjtButtom"));
    connect(submit, &QPushButton::clicked, this, [this] { rigjtButtom(); });
    setRightBarButton(submit);
    m_submitButton = submit;
}

bool IdeaViewController::eventFilter(QObject *watched, QEvent *event)
{
    // The event is still passed on to the base filter, so the editor gets its focus normally.
    if (watched == m_textView && event->type() == QEvent::FocusIn)
        textViewDidBeginEditing();
    return BVBaseViewController::eventFilter(watched, event);
}

// Runs once in effect: after the first call m_placeholder is null, so later text changes and
// focus-ins do nothing. hide() makes the label vanish at once, and deleteLater() frees it when
// control returns to the event loop.
void IdeaViewController::textViewDidBeginEditing()
{
    if (m_placeholder) {
        m_placeholder->hide();
        m_placeholder->deleteLater();
    }
    m_placeholder = nullptr;
}

void IdeaViewController::rigjtButtom()
{
    // With no editor the content is empty, and the length check refuses it.
    const QString content = m_textView ? m_textView->toPlainText() : QString();
    // length() counts UTF-16 units, so 14 Chinese characters are refused and 15 pass.
    if (content.length() < kMinimumLength) {
        showHUDWithString(QStringLiteral("评论的内容字数不能少于15个"));
        return;
    }
    // A default QString is null, so "(null)" is logged until some upload has stored an address.
    Log::line(
        lcAccount(),
        QStringLiteral("imageUrl = %1").arg(m_imageUrl.isNull() ? QStringLiteral("(null)") : m_imageUrl));
    const QString memberId = CurrentMember::id();
    // An upload still in flight is not waited for. The request carries whatever m_imageUrl holds
    // now, possibly a null string.
    requestOrderDetaileWith(memberId, content, m_imageUrl);
}

void IdeaViewController::requestOrderDetaileWith(const QString &memberId, const QString &content,
                                                 const QString &imageUrl)
{
    // Taken, the feedback is not sent again while its toast shows.
    const OneTap tap = OneTap::take(m_submitButton);
    BVNetwokAPI::feedCommentWith(memberId, content, imageUrl, reply(tap, &IdeaViewController::feedbackDone),
                                 ignoreFailure(tap), true);
}

void IdeaViewController::feedbackDone(const QVariant &answer)
{
    Log::line(lcAccount(), QStringLiteral("意见反馈的接口==%1").arg(logText(answer)));
    const Envelope envelope(answer);
    // On a reply that is not ok, no toast appears and the screen stays open.
    if (!envelope.ok())
        return;
    // The toast's callback holds keepAlive() and pops only if a navigation controller is still
    // found when it runs.
    showHUDWithString(envelope.msg(), [this, hold = keepAlive()] {
        if (NavigationController *nav = navigationController())
            nav->popViewControllerAnimated(true);
    });
}

// Screenshot -----------------------------------------------------------------

void IdeaViewController::addImageButotn()
{
    if (!ImagePicker::isSourceTypeAvailable(ImagePicker::SourceType::PhotoLibrary)) {
        // Without an album no picture could come back; say so rather than show an empty picker.
        showHUDWithString(QStringLiteral("无法打开相册"));
        return;
    }
    auto *picker = new ImagePicker(this);
    picker->setSourceType(ImagePicker::SourceType::PhotoLibrary);
    picker->didFinishPickingImage = [this](ImagePicker *p, const QImage &image) {
        imagePickerController(p, image);
    };
    // Cancel frees the picker here. On the finish path, imageWithImage frees it.
    picker->didCancel = [](ImagePicker *p) { p->deleteLater(); };
    picker->present();
}

void IdeaViewController::imagePickerController(ImagePicker *picker, const QImage &image)
{
    imageWithImage(image, picker);
}

void IdeaViewController::imageWithImage(const QImage &image, ImagePicker *picker)
{
    // The picker is released before the null check, so a null image does not leak it.
    if (picker)
        picker->deleteLater();
    if (image.isNull())
        return;
    // The button shows the full picture. Only the uploaded copy is scaled.
    if (m_addButton)
        m_addButton->setImage(QPixmap::fromImage(image));
    // uploadSize caps the longer side at 800, so 1600x1200 becomes 800x600.
    const QImage scaled =
        BVBaseViewController::imageWithImage(image, IndifyFileViewController::uploadSize(image.size()));
    const QString path = pathFromImage(scaled);
    // The count rises before the empty-path check, so from here on the reply of any earlier upload
    // is ignored.
    ++m_pick;
    if (path.isEmpty())
        return;
    requestuploedImageWith(path);
}

void IdeaViewController::requestuploedImageWith(const QString &path)
{
    // The current m_pick is bound into the reply so that uploadDone can compare it when the answer
    // arrives.
    uploadPickedPicture(path, reply(&IdeaViewController::uploadDone, m_pick), ignoreFailure(), true);
}

void IdeaViewController::uploadDone(const QVariant &answer, int pick)
{
    // An older picture's upload that ends after a newer pick would name a
    // screenshot the member no longer sees.
    if (pick != m_pick)
        return;
    const Envelope envelope(answer);
    if (!envelope.ok())
        return;
    // The address is read from the "photoUrl" key of the envelope's data map.
    const QString url = answerText(envelope.dataMap().value(QStringLiteral("photoUrl")));
    // An accepted upload that names no address leaves nothing to send.
    if (url.isEmpty())
        return;
    // The previous address is replaced only after an accepted upload that names one.
    m_imageUrl = url;
    showHUDWithString(envelope.msg());
}
