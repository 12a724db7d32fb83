#pragma once

#include "app/BVBaseViewController.h"

#include <QList>
#include <QPointer>
#include <QVariantList>

class QLabel;
#include "app/ShareView.h"
#include <QPushButton>

// The task centre, first screen of the "任务" tab: the daily sign-in in the
// navigation bar, three daily tasks, four earning tasks and the one-time
// profile task. The back end sends each task's award and done mark; every
// row's button opens the screen where the task is done.
class TaskCenterViewController : public BVBaseViewController
{
    Q_OBJECT
public:
    static constexpr int kContentHeight = 813;
    static constexpr int kShortContentHeight = 723;

    explicit TaskCenterViewController(QObject *parent = nullptr);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void requestTaskCenter(const QString &memberId);
    void updateFixedTashListNSDiction(const QVariantMap &data);
    void rightNavItem();
    void requestCompletewithTaskID(const QString &taskId, const QString &memberId);
    void dayTaskerButton(int tag);

    // The row (tag 1000 + i, 2000 + i or 3000) built with the base tag b: title
    // b, coins b + 1, description b + 2, button b + 3, coin icon b + 5.
    QWidget *buildBlankWithFrame(const QRect &frame, const QString &title, int baseTag,
                                 const QColor &buttonColor, const QString &buttonTitle, int rowTag);
    void buildImageRect(const QRect &frame, const QString &imageName, const QString &text,
                        const QColor &color, int tag);

    QList<QWidget *> viewAry() const { return m_viewAry; }
    QVariantList dayTaskAry() const { return m_dayTaskAry; }
    QVariantList dynamicTaskAry() const { return m_dynamicTaskAry; }
    QPushButton *rightButton() const { return m_rightButton; }
    ShareView *share() const { return m_share; }
    // The part of the screen with that tag (a row, a row's part, a header), or null.
    QWidget *viewWithTag(int tag) const;

private:
    void initNavRightBtn();
    void initTopViews();
    void initdayTasker();
    void initEarningTasker();
    void onesTaskerViews();
    void initShareView();
    void hideOneTimeTask();

    void taskListDone(const QVariant &answer);
    void signInDone(const QVariant &answer);
    void fillRow(int row, const QVariantMap &task, bool withTitle);

    QList<QWidget *> m_viewAry;
    QVariantList m_dayTaskAry;
    QVariantList m_dynamicTaskAry;
    QPointer<QPushButton> m_rightButton;
    QPointer<ShareView> m_share;
};
