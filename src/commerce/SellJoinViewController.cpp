/*
 * Builds the merchant-joining screen: a rules panel, a form of three line fields plus a multi-line
 * description, and a submit button in the navigation bar. The description box has no placeholder
 * of its own, so a grey label sits inside its viewport, and the event filter hides it on focus in
 * and shows it again on focus out when the box is empty. A tap on submit runs rigjtButtom, which
 * checks the four inputs and stops at the first failure with an alert. Only when all pass does
 * buinessJoinWith send the application, and joinDone shows the answer's message and then returns
 * to the root screen.
 */
#include "SellJoinViewController.h"

#include "CommerceViews.h"
#include "app/BaseInfo.h"
#include "app/Utility.h"
#include "app/Views.h"
#include "net/Envelope.h"
#include "platform/AlertView.h"
#include "platform/Device.h"
#include "platform/NavigationController.h"
#include "platform/ScrollView.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

SellJoinViewController::SellJoinViewController(QObject *parent) : BVBaseViewController(parent)
{
    setTitle(QStringLiteral("商家加盟"));
}

void SellJoinViewController::viewDidLoad()
{
    BVBaseViewController::viewDidLoad();
    tabBar()->hide();
    const int W = Device::screenWidth();
    ScrollView *content = contentView();
    // The scroll content is a fixed 549 points tall, the same height as the background icon drawn
    // over it.
    content->setContentSize(QSize(W, 549));
    content->setBackgroundColor(Qt::white);
    QWidget *plane = content->contentWidget();
    const int viewWidth = view()->width();
    Views::icon(plane, QRectF(0, 0, W, 549), QStringLiteral("p01_shouye_beijing"));

    QWidget *rules =
        Views::panel(plane, QRectF(0, 0, viewWidth, 160), Qt::white, QStringLiteral("rulesPanel"));
    Views::label(rules, QRectF(10, 10, 150, 20), QStringLiteral("商家加盟须知"), 13, Qt::black);
    Views::label(rules, QRectF(10, 30, 200, 20), QStringLiteral("三点在手，加盟Korvel从此无忧"), 12,
                 Qt::black);
    const QStringList lines{QStringLiteral("1)专注Vek币，联盟商家需接受Vek币支付并确保Vek币的正常使用"),
                            QStringLiteral("2)专业活动，每月发起两场活动，让活动领跑你的营业额"),
                            QStringLiteral("3）专业服务，以真诚笑容，做真挚服务，获真心回报")};
    // Rule lines are stacked 34 points apart from y 60, so they start at 60, 94 and 128 inside the
    // 160-tall panel.
    for (int i = 0; i < lines.size(); ++i)
        Views::label(rules, QRectF(10, 60 + 34 * i, W - 20, 40), lines.at(i), 12, CommerceViews::lightGrey())
            ->setWordWrap(true);

    QWidget *form =
        Views::panel(plane, QRectF(0, 170, viewWidth, 220), Qt::white, QStringLiteral("formPanel"));
    const QStringList captions{QStringLiteral("商家名称"), QStringLiteral("联系人"),
                               QStringLiteral("联系电话")};
    for (int i = 0; i < captions.size(); ++i)
        Views::label(form, QRectF(10, 10 + 50 * i, 200, 20), captions.at(i), 13, CommerceViews::lightGrey());
    Views::label(form, QRectF(10, 140, 200, 20), QStringLiteral("说明"), 13, CommerceViews::lightGrey());
    const QStringList names{QStringLiteral("nameField"), QStringLiteral("contactField"),
                            QStringLiteral("phoneField")};
    // Fields stand at y 10, 50 and 90, and only the name field gets the larger font and a
    // placeholder. m_fields keeps them in caption order, which the nameField, contactField and
    // phoneField accessors rely on.
    for (int k = 0; k < 3; ++k) {
        QLineEdit *field =
            BaseInfo::textFieldWithFrame(QRectF(120, 10 + 40 * k, 140, 30), k == 0 ? 14 : 12, Qt::black, 0,
                                         k == 0 ? QStringLiteral("|请输入") : QString(), QColor());
        field->setParent(form);
        field->setObjectName(names.at(k));
        field->setAccessibleName(captions.at(k));
        field->setClearButtonEnabled(true);
        field->show();
        m_fields.append(field);
        Views::line(form, QRectF(120, 40 + 41 * k, viewWidth - 140, 1), CommerceViews::lineGrey());
        Views::label(form, QRectF(W - 30, 15 + 40 * k, 20, 20), QStringLiteral("*"), 20, Qt::red, 1);
    }
    m_textview = new QPlainTextEdit(form);
    m_textview->setObjectName(QStringLiteral("textview"));
    m_textview->setAccessibleName(QStringLiteral("说明"));
    m_textview->setGeometry(110, 130, viewWidth - 130, 80);
    m_textview->setFrameShape(QFrame::NoFrame);
    m_textview->setStyleSheet(QStringLiteral("background: transparent;"));
    m_textview->installEventFilter(this);
    m_textview->show();
    m_lebelText =
        Views::label(m_textview->viewport(), QRectF(3, 5, 150, 30), QStringLiteral("请输入加盟的说明"), 12,
                     CommerceViews::lightGrey(), 0, QStringLiteral("lebelText"));
    // The placeholder ignores the mouse, so a tap on it reaches the text box beneath and gives it
    // focus.
    m_lebelText->setAttribute(Qt::WA_TransparentForMouseEvents);

    QPushButton *submit = CommerceViews::barTextButton(QStringLiteral("提交"), QStringLiteral("rigjtButtom"));
    connect(submit, &QPushButton::clicked, this, [this] { rigjtButtom(); });
    setRightBarButton(submit);
    m_submitButton = submit;
}

bool SellJoinViewController::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_textview) {
        if (event->type() == QEvent::FocusIn)
            textViewDidBeginEditing();
        else if (event->type() == QEvent::FocusOut)
            textViewDidEndEditing();
    }
    // The event is never consumed here; it always passes on to the base filter, so the text box
    // still gets its own focus handling.
    return BVBaseViewController::eventFilter(watched, event);
}

void SellJoinViewController::textViewDidBeginEditing()
{
    m_lebelText->hide();
}

void SellJoinViewController::textViewDidEndEditing()
{
    // Text typed and then deleted back to nothing brings the placeholder back, while any text,
    // even spaces, keeps it hidden.
    if (m_textview->toPlainText().isEmpty())
        m_lebelText->show();
}

void SellJoinViewController::refuse(const QString &message)
{
    AlertView::show(QStringLiteral("温馨提示"), message, QStringLiteral("OK"));
}

void SellJoinViewController::rigjtButtom()
{
    // Only emptiness is tested for the name, the contact and the description, so a value made of
    // spaces passes. The phone goes through Utility::validateUserPhone instead.
    const QString name = nameField()->text();
    const QString contact = contactField()->text();
    const QString phone = phoneField()->text();
    const QString description = m_textview->toPlainText();
    if (name.isEmpty())
        return refuse(QStringLiteral("商家名称不能为空"));
    if (contact.isEmpty())
        return refuse(QStringLiteral("联系人不能为空"));
    if (!Utility::validateUserPhone(phone))
        return refuse(QStringLiteral("电话号码格式不正确"));
    if (description.isEmpty())
        return refuse(QStringLiteral("加盟说明不能为空"));
    buinessJoinWith(name, contact, phone, description);
}

void SellJoinViewController::buinessJoinWith(const QString &name, const QString &contact,
                                             const QString &phone, const QString &description)
{
    // Taken, the application is not sent again while its toast shows.
    const OneTap tap = OneTap::take(m_submitButton);
    // An answer reaches joinDone through reply, which is handed the same tap as the failure path.
    BVNetwokAPI::buinessJoinWith(name, contact, phone, description,
                                 reply(tap, &SellJoinViewController::joinDone), ignoreFailure(tap), true);
}

void SellJoinViewController::joinDone(const QVariant &answer)
{
    const Envelope envelope(answer);
    // An answer the envelope does not accept leaves the form as it is, and nothing is shown here.
    if (!envelope.ok())
        return;
    // The pop to the root runs only from the message's callback, and only if a navigation
    // controller is still there.
    showHUDWithString(envelope.msg(), [this, hold = keepAlive()] {
        if (NavigationController *nav = navigationController())
            nav->popToRootViewControllerAnimated(true);
    });
}
