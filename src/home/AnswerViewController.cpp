/*
 * Runs the prize quiz screen. On load it asks the back end for the member's question list, puts
 * the records in the m_quesListAry queue and shows the first one. The four option buttons act as
 * radio buttons or as toggles, depending on the question's ask_type. Submit sends the selected
 * letters joined by commas. An accepted answer clears m_quesDetailDict, stores the bonus and shows
 * the award, then moves to the next queued question. When the queue is empty it shows a notice and
 * pops the screen. An empty m_quesDetailDict means no question is on screen, and submitButtonClick
 * checks for that.
 */
#include "AnswerViewController.h"

#include "HomeViews.h"
#include "account/AccountForm.h"
#include "app/BaseInfo.h"
#include "app/Pictures.h"
#include "app/VekCurrency.h"
#include "app/Views.h"
#include "net/BBExtensions.h"
#include "net/Envelope.h"
#include "platform/AlertView.h"
#include "platform/CurrentMember.h"
#include "platform/Device.h"
#include "platform/LooseValue.h"
#include "platform/NavigationController.h"
#include "platform/StateButton.h"

#include <QLabel>

using namespace HomeViews;

namespace {

// The same index i picks a letter and a position for each option. The letter goes into the object
// names, the option_x keys and the submitted answer.
const char *const kLetters[] = {"a", "b", "c", "d"};
// A two-by-two grid: columns at x 10 and 160, rows at y 40 and 90, with each option's label 40
// points to the right of its button.
const QPoint kOptionPositions[] = {{10, 40}, {160, 40}, {10, 90}, {160, 90}};

} // namespace

AnswerViewController::AnswerViewController(QObject *parent) : BVBaseViewController(parent)
{
    setTitle(QStringLiteral("有奖问答"));
}

void AnswerViewController::viewDidLoad()
{
    BVBaseViewController::viewDidLoad();
    tabBar()->hide();
    initNavigationRightButton();
    initBgSubViews();
    // The queue must start empty, because questionListDone appends to it and then takes the head.
    m_quesListAry.clear();
    requestQuesListWithUserId(CurrentMember::id());
}

void AnswerViewController::initNavigationRightButton()
{
    QPushButton *submit = makeBarButton(QStringLiteral("提交"), QStringLiteral("submitButton"));
    connect(submit, &QPushButton::clicked, this, [this] { submitButtonClick(); });
    m_submitButton = submit;
    setRightBarButton(submit);
}

void AnswerViewController::initBgSubViews()
{
    const int w = Device::screenWidth();
    QWidget *top = Views::panel(nullptr, QRect(0, 0, w, 150), Qt::white, QStringLiteral("topViews"));
    m_topViews = top;
    addSubview(top);
    m_quesLb =
        Views::label(top, QRectF(10, 10, w - 20, 20), QString(), 15, Qt::black, 0, QStringLiteral("quesLb"));
    m_quesLb->setWordWrap(true);
    // Button i carries tag kOptionTag + i, and choessButton subtracts kOptionTag again. For
    // example, i = 2 gives tag 102, which maps back to index 2.
    for (int i = 0; i < 4; ++i) {
        const QPoint at = kOptionPositions[i];
        StateButton *option = BaseInfo::buttonWithFrame(
            QRectF(at.x(), at.y(), 40, 40), 14, Qt::black, QString(),
            Pictures::pixmap(QStringLiteral("psd_Buttonnormonal"), QSize(40, 40)),
            Pictures::pixmap(QStringLiteral("psd_Buttonselected"), QSize(40, 40)), QPixmap(), QColor());
        option->setParent(top);
        option->setObjectName(QStringLiteral("option%1").arg(QLatin1String(kLetters[i])));
        option->setAccessibleName(QStringLiteral("选项%1").arg(QString::fromLatin1(kLetters[i]).toUpper()));
        option->setProperty("tag", kOptionTag + i);
        connect(option, &QPushButton::clicked, this, [this, i] { choessButton(kOptionTag + i); });
        // m_stateArray keeps the kLetters order, so submitButtonClick can map selected index i to
        // letter kLetters[i].
        m_stateArray.append(option);
        m_optionLabels.append(Views::label(top, QRectF(at.x() + 40, at.y(), 100, 40), QString(), 14,
                                           Qt::black, 0,
                                           QStringLiteral("optionLabel%1").arg(QLatin1String(kLetters[i]))));
    }
}

// Questions ---------------------------------------------------------------------------

void AnswerViewController::requestQuesListWithUserId(const QString &memberId)
{
    BVNetwokAPI::taskAskListwithUserID(memberId, reply(&AnswerViewController::questionListDone),
                                       onFailure(&AnswerViewController::questionListFailed), true);
}

void AnswerViewController::questionListDone(const QVariant &answer)
{
    const Envelope envelope(answer);
    // A refused list only hides the panel; the screen stays open with nothing to answer.
    if (!envelope.ok()) {
        m_topViews->hide();
        return;
    }
    const QVariantList questions = envelope.dataList(QStringLiteral("taskAskList"));
    if (questions.isEmpty()) {
        leaveWithoutQuestions();
        return;
    }
    // The first record is shown and the rest stay queued for showNextOrLeave.
    m_quesListAry.append(questions);
    showQuestion(m_quesListAry.takeFirst());
}

void AnswerViewController::questionListFailed()
{
    m_topViews->hide();
}

void AnswerViewController::showQuestion(const QVariant &record)
{
    m_quesDetailDict = dictionaryIngoreNullWithDictionary(record);
    m_quesLb->setText(LooseValue::text(m_quesDetailDict.value(QStringLiteral("ask_title"))));
    // Negative values clamp to 0. Only ask_type 1 makes isSingleSelection true; 0, 2 or any other
    // value gives multiple choice.
    m_singleSelection = quint64(qMax<qint64>(0, LooseValue::integer(m_quesDetailDict.value("ask_type"))));
    // The labels read option_a to option_d from the record; a missing key shows as empty text.
    for (int i = 0; i < 4; ++i)
        m_optionLabels.at(i)->setText(LooseValue::text(
            m_quesDetailDict.value(QStringLiteral("option_%1").arg(QLatin1String(kLetters[i])))));
}

void AnswerViewController::leaveWithoutQuestions()
{
    m_topViews->hide();
    // The pop happens only if this controller is still on top when the notice closes, so a screen
    // pushed meanwhile is not popped.
    showHUDWithString(QStringLiteral("今天没有答题任务"), [this, hold = keepAlive()] {
        if (NavigationController *nav = navigationController())
            if (nav->topViewController() == this)
                nav->popViewControllerAnimated(true);
    });
}

void AnswerViewController::showNextOrLeave()
{
    if (m_quesListAry.isEmpty()) {
        leaveWithoutQuestions();
        return;
    }
    // Clears the previous answer's marks so they don't carry over to the next question.
    for (StateButton *option : std::as_const(m_stateArray))
        option->setSelected(false);
    showQuestion(m_quesListAry.takeFirst());
}

// Answering ---------------------------------------------------------------------------------

void AnswerViewController::choessButton(int tag)
{
    const int index = tag - kOptionTag;
    // Tags outside kOptionTag to kOptionTag + 3 are ignored.
    if (index < 0 || index >= m_stateArray.size())
        return;
    StateButton *tapped = m_stateArray.at(index);
    // Single choice clears every button and then marks the tapped one; multiple choice flips only
    // the tapped one.
    if (isSingleSelection()) {
        for (StateButton *option : std::as_const(m_stateArray))
            option->setSelected(false);
        tapped->setSelected(true);
    } else {
        tapped->setSelected(!tapped->isSelected());
    }
}

void AnswerViewController::submitButtonClick()
{
    // Only a question on screen can be answered: an answer always names its question.
    if (m_quesDetailDict.isEmpty())
        return;
    // Letters follow button order, not tap order: tapping d then a sends "a,d".
    QStringList letters;
    for (int i = 0; i < m_stateArray.size(); ++i)
        if (m_stateArray.at(i)->isSelected())
            letters.append(QLatin1String(kLetters[i]));
    if (letters.isEmpty()) {
        AlertView::show(QStringLiteral("温馨提示"), QStringLiteral("请选择答案"), QStringLiteral("OK"));
        return;
    }
    // The record's id is the task id sent with the answer.
    requestCompletewithTaskID(LooseValue::text(m_quesDetailDict.value(QStringLiteral("id"))),
                              CurrentMember::id(), letters.join(QLatin1Char(',')));
}

void AnswerViewController::requestCompletewithTaskID(const QString &taskId, const QString &memberId,
                                                     const QString &answer)
{
    // One answer per tap: the award is the back end's for each answer it takes.
    // The button comes back for the next question, or to try a refused one again.
    const OneTap tap = OneTap::take(m_submitButton, OneTap::AfterAccepted::GivenBack);
    BVNetwokAPI::taskSubmitAnswerWithTaskId(
        taskId, memberId, answer, reply(tap, &AnswerViewController::answerDone), ignoreFailure(tap), true);
}

void AnswerViewController::answerDone(const QVariant &answer)
{
    const Envelope envelope(answer);
    // On a refusal m_quesDetailDict stays set, so the same question can be submitted again.
    if (!envelope.ok()) {
        showHUDWithString(QStringLiteral("答题失败"));
        return;
    }
    const QVariantMap data = envelope.dataMap();
    // Only a balance the back end states as a number replaces the one the device keeps.
    VekCurrency::store(data.value(QStringLiteral("bonus")));
    // The question is answered: nothing is sent for it again while the award shows.
    m_quesDetailDict.clear();
    // Only after the award notice closes does the next question appear, or the screen leaves.
    showHUDWithString(
        QStringLiteral("恭喜你获得\n%1Vek币").arg(LooseValue::text(data.value(QStringLiteral("money")))),
        [this, hold = keepAlive()] { showNextOrLeave(); });
}
