/*
 * Builds one guess-the-advertisement card inside the scrolling content view and asks the back end
 * for the task's details. viewDidLoad first lays a full-width background picture. It then adds a
 * white card whose height follows the measured height of the sample text, and places the hint, the
 * answer label and field, and two buttons below that text. The task id given through setTaskID is
 * what requesttaskDetailwith sends, and the reply is only written to the home log. The submit
 * button shows a prompt when the answer field is empty or gone.
 */
#include "AdversirtViewController.h"

#include "app/BaseInfo.h"
#include "app/Category.h"
#include "app/Pictures.h"
#include "app/Views.h"
#include "home/HomeLog.h"
#include "home/HomeViews.h"
#include "platform/Device.h"
#include "platform/ImageView.h"
#include "platform/PullToRefresh.h"
#include "platform/ScrollView.h"
#include "platform/StateButton.h"

#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>

using namespace HomeViews;

AdversirtViewController::AdversirtViewController(QObject *parent) : BVBaseViewController(parent)
{
    setTitle(QStringLiteral("广告猜猜看"));
}

QString AdversirtViewController::sampleText()
{
    // Twenty-four copies of one phrase plus a trailing space. viewDidLoad measures this text to
    // size the card.
    return QStringLiteral("金华火腿一级棒").repeated(24) + QLatin1Char(' ');
}

void AdversirtViewController::viewDidLoad()
{
    BVBaseViewController::viewDidLoad();
    tabBar()->hide();
    const int w = Device::screenWidth();
    ScrollView *content = contentView();
    content->setContentSize(QSize(w, kContentHeight));
    content->setBackgroundColor(Qt::white);
    PullToRefresh::ensure(content);
    auto *background = Views::pictureView(nullptr, QRect(0, 0, w, 928), QStringLiteral("p01_shouye_beijing"));
    background->setContentMode(ImageView::ContentMode::ScaleToFill);
    addSubview(background);

    const QString text = sampleText();
    const QFont font = BaseInfo::systemFontOfSize(12);
    const int measured = qCeil(getTextSizeWithFont(nullptr, font, w - 40, text).height());
    // The text height, wrapped to w - 40, is clamped to 44..140. For example, a measured 200 gives
    // 140 and a measured 30 gives 44. The hint, answer row and buttons are all placed relative to
    // this value through below.
    const int textHeight = qMax(44, qMin(140, measured));

    // The card height grows with the text. With textHeight 44 it is 279.
    QWidget *card =
        Views::panel(nullptr, QRect(0, 0, w, textHeight + 235), Qt::white, QStringLiteral("adCard"));
    addSubview(card);
    ImageView *picture = Views::pictureView(card, QRect(20, 17, w - 40, 171), QStringLiteral("false_img6"),
                                            QStringLiteral("adPicture"));
    picture->setContentMode(ImageView::ContentMode::AspectFill);
    QLabel *adText = Views::label(card, QRectF(20, 193, w - 40, textHeight), text, 12, Qt::black, 0,
                                  QStringLiteral("adText"));
    adText->setWordWrap(true);
    adText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    const int below = 193 + textHeight;
    Views::label(card, QRectF(20, below, w - 40, 18), QStringLiteral("(答案：火腿）火腿一级棒"), 12, kRed, 0,
                 QStringLiteral("adHint"));
    Views::label(card, QRectF(20, below + 22, 40, 30), QStringLiteral("答案"), 14, Qt::black, 0,
                 QStringLiteral("answerLabel"));
    QLineEdit *field = BaseInfo::textFieldWithFrame(QRectF(60, below + 22, w - 80, 30), 14, Qt::black, 0,
                                                    QStringLiteral("| 请输入"), QColor(245, 245, 245));
    // Reparented to the card so it is laid out and destroyed together with it.
    field->setParent(card);
    field->setObjectName(QStringLiteral("textFiled"));
    field->setClearButtonEnabled(true);
    // Held in a QPointer, so comfyButon reads null instead of a dangling pointer once the field is
    // destroyed.
    m_textFiled = field;

    // The same pixmap is passed as the third image to both buttons.
    const QPixmap green = Pictures::pixmap(QStringLiteral("psd_greenButton"), QSize(2 * (w - 50) / 2, 60));
    StateButton *submit =
        BaseInfo::buttonWithFrame(QRectF(20, below + 62, (w - 50) / 2.0, 30), 14, Qt::white,
                                  QStringLiteral("提交答案"), QPixmap(), QPixmap(), green, QColor());
    submit->setParent(card);
    submit->setObjectName(QStringLiteral("comfyButon"));
    connect(submit, &QPushButton::clicked, this, [this] { comfyButon(); });
    // The second button starts 10 points after the first: 20 + (w - 50) / 2 + 10. With w 375 each
    // button is 162.5 wide and this one starts at 192.5.
    StateButton *next =
        BaseInfo::buttonWithFrame(QRectF(30 + (w - 50) / 2.0, below + 62, (w - 50) / 2.0, 30), 14, Qt::white,
                                  QStringLiteral("跳过，下一题"), QPixmap(), QPixmap(), green, QColor());
    next->setParent(card);
    next->setObjectName(QStringLiteral("nextButton"));
    connect(next, &QPushButton::clicked, this, [this] { nextButton(); });

    // Sends m_taskID, so setTaskID has to be called before the view loads for the request to carry
    // an id.
    requesttaskDetailwith(m_taskID);
}

void AdversirtViewController::requesttaskDetailwith(const QString &taskId)
{
    // The reply is routed to taskDetailDone, and failures go to ignoreFailure().
    BVNetwokAPI::taskDetailWithTaskID(taskId, reply(&AdversirtViewController::taskDetailDone),
                                      ignoreFailure(), true);
}

void AdversirtViewController::taskDetailDone(const QVariant &answer)
{
    // Serialises the whole reply as compact JSON into the home log category. Nothing on screen
    // changes.
    Log::line(lcHome(), QString::fromUtf8(QJsonDocument::fromVariant(answer).toJson(QJsonDocument::Compact)));
}

void AdversirtViewController::comfyButon()
{
    // A destroyed field counts the same as an empty one and also shows the prompt.
    if (!m_textFiled || m_textFiled->text().isEmpty())
        showHUDWithString(QStringLiteral("请输入答案"));
}

void AdversirtViewController::nextButton() {}
