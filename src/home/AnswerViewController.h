#pragma once

#include "app/BVBaseViewController.h"

#include <QList>
#include <QPointer>
#include <QVariantList>
#include <QVariantMap>

#include <QLabel>
class StateButton;

// The prize quiz: the member's open questions one at a time, four options in
// single- or multiple-choice mode, the chosen letters sent and the award of an
// accepted answer shown. It closes itself after the last question, or when
// there is none today.
class AnswerViewController : public BVBaseViewController
{
    Q_OBJECT
public:
    static constexpr int kOptionTag = 100;
    static constexpr int kOptionLabelTag = 200;

    explicit AnswerViewController(QObject *parent = nullptr);

    void viewDidLoad() override;

    void requestQuesListWithUserId(const QString &memberId);
    void choessButton(int tag);
    void submitButtonClick();
    void requestCompletewithTaskID(const QString &taskId, const QString &memberId, const QString &answer);

    QVariantList quesListAry() const { return m_quesListAry; }
    void setQuesListAry(const QVariantList &list) { m_quesListAry = list; }
    // The question on screen, null-stripped; empty while none is shown.
    QVariantMap quesDetailDict() const { return m_quesDetailDict; }
    void setQuesDetailDict(const QVariantMap &question) { m_quesDetailDict = question; }
    bool isSingleSelection() const { return m_singleSelection == 1; }
    QList<StateButton *> stateArray() const { return m_stateArray; }
    QWidget *topViews() const { return m_topViews; }

private:
    void initNavigationRightButton();
    void initBgSubViews();
    void showQuestion(const QVariant &record);
    void showNextOrLeave();
    void leaveWithoutQuestions();

    void questionListDone(const QVariant &answer);
    void questionListFailed();
    void answerDone(const QVariant &answer);

    QVariantList m_quesListAry;
    QVariantMap m_quesDetailDict;
    quint64 m_singleSelection = 0;
    QList<StateButton *> m_stateArray;
    QList<QLabel *> m_optionLabels;
    QPointer<QWidget> m_topViews;
    QPointer<QLabel> m_quesLb;
    QPointer<QPushButton> m_submitButton;
};
