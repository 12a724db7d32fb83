#pragma once

#include <QList>
#include <QRect>
#include <QString>
#include <QWidget>

class QAbstractButton;
class QLabel;
class QPushButton;

// The share panel every sharing screen keeps in its view: a darkened backdrop
// with a white sheet of four share targets. A target hands the screen's title,
// text and picture and a link into our web pages to the sharing kit; a share
// that succeeds reports the screen's task, and when the back end grants coins
// the panel stores the new balance and says how many were won.
class ShareView : public QWidget
{
    Q_OBJECT
public:
    // The kit's codes of the four targets, in button order.
    enum Target
    {
        WeixinSession = 0,
        Sina = 1,
        Tencent = 2,
        QQSpace = 3
    };
    static constexpr int kFirstButtonTag = 310;
    static constexpr int kFirstLabelTag = 305;
    static constexpr int kSheetHeight = 155;
    static constexpr double kRewardToastSeconds = 2.0;

    // The screen's bounds; the panel starts visible and reads the member id now.
    explicit ShareView(const QRect &frame, QWidget *parent = nullptr);

    QString userID() const { return m_userID; }
    bool isInvite() const { return m_isInvite; }
    void setIsInvite(bool invite) { m_isInvite = invite; }
    QString taskType() const { return m_taskType; }
    void setTaskType(const QString &taskType) { m_taskType = taskType; }
    QString image() const { return m_image; }
    void setImage(const QString &address) { m_image = address; }
    QString title() const { return m_title; }
    void setTitle(const QString &title) { m_title = title; }
    QString shareTittle() const { return m_shareTittle; }
    void setShareTittle(const QString &title) { m_shareTittle = title; }
    QString shareContent() const { return m_shareContent; }
    void setShareContent(const QString &content) { m_shareContent = content; }
    QString urlStr() const { return m_urlStr; }

    void showShareView();
    void tapClick();
    void shareClick(QAbstractButton *button);
    void shareToWeixinSessionWithBtn(QAbstractButton *button);
    void shareSinaWithBtn(QAbstractButton *button);
    void shareTencentWithBtn(QAbstractButton *button);
    void shareToQQSpaceWithBtn(QAbstractButton *button);

    // Reports a finished share task and stores the reward. Neither needs the panel
    // to be alive: a screen may be gone by the time the kit or the back end answers.
    static void requestCompletewithTaskID(const QString &taskId, const QString &userId);
    static void showHUDWithString(const QString &text);

    QWidget *sheet() const { return m_sheet; }
    QList<QPushButton *> buttons() const { return m_buttons; }
    QList<QLabel *> labels() const { return m_labels; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void share(Target target);

    QString m_userID;
    bool m_isInvite = false;
    QString m_taskType;
    QString m_image;
    QString m_title;
    QString m_shareTittle;
    QString m_shareContent;
    QString m_urlStr;

    QWidget *m_sheet = nullptr;
    QList<QPushButton *> m_buttons;
    QList<QLabel *> m_labels;
    bool m_pressedOnPanel = false;
};
