#pragma once

#include "app/BVBaseViewController.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QVariant>

// Writing a comment on a post. Once the back end has taken it the screen
// shows its message and returns to the post, which reloads with its replies.
class WriteCommentViewController : public BVBaseViewController
{
    Q_OBJECT
public:
    explicit WriteCommentViewController(QObject *parent = nullptr);

    QString showID() const { return m_showID; }
    void setShowID(const QString &showID) { m_showID = showID; }
    QPlainTextEdit *text() const { return m_text; }
    QLabel *labeltext() const { return m_labeltext; }
    QPushButton *sendButton() const { return m_sendButton; }

    void viewDidLoad() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    void initWriteComment();
    void textViewDidBeginEditing();
    void textViewDidEndEditing();
    // "发表评论"
    void pulibisStButton();
    void requestCommentwith(const QString &userId, const QString &showId, const QString &content);
    void leftNavItemClick() override;

private:
    void commentDone(const QVariant &answer);

    QString m_showID;
    QPointer<QPlainTextEdit> m_text;
    QPointer<QLabel> m_labeltext;
    QPointer<QPushButton> m_sendButton;
};
