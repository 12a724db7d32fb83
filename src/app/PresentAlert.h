#pragma once

#include "WeakDelegate.h"

#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>

class QAbstractButton;
class QLabel;
class QPushButton;
class ViewAnimation;

class PresentAlertDelete
{
public:
    virtual ~PresentAlertDelete() = default;
    // The alert's tag and the pressed button's tag (1 cancel, 2 confirm). Optional.
    virtual void alertViewWithTag(int tag, int buttonClick)
    {
        Q_UNUSED(tag);
        Q_UNUSED(buttonClick);
    }
};

// The confirm alert before a heart, a brick or a gift: a white box over the
// dimmed window with a grey title, a message in which the other member's name
// stands in red, and one or two buttons. It zooms in when shown and shrinks away
// when a button is pressed; only then does the delegate hear which button it was.
class PresentAlert : public QWidget
{
    Q_OBJECT
public:
    // The member id is accepted for the callers' sake and not used.
    PresentAlert(const QString &title, const QString &message, const QString &username,
                 PresentAlertDelete *delegate, const QString &cancelButton, const QString &otherButton,
                 const QVariant &memberId = QVariant());
    ~PresentAlert() override;

    void setMydelegate(PresentAlertDelete *delegate) { m_mydelegate = delegate; }
    PresentAlertDelete *mydelegate() const { return m_mydelegate.get(); }
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    void showAlertView();
    void hiddenAlertView(QAbstractButton *button);
    // True when the id names the logged-in member, compared as whole numbers.
    static bool userSelf(const QVariant &memberId);

    QWidget *bgView() const { return m_bgView; }
    QLabel *titleLabel() const { return m_titleLabel; }
    QLabel *messageLabel() const { return m_messageLabel; }
    QPushButton *cancelBtn() const { return m_cancelBtn; }
    QPushButton *sureBtn() const { return m_sureBtn; }
    int selectIndex() const { return m_selectIndex; }

    // The message as rich text: every piece escaped, the first occurrence of the
    // name in red. A name that is empty or absent leaves the whole message grey.
    static QString highlightedMessage(const QString &message, const QString &username);

    // Confirm alerts on screen, oldest first (tests and the driver read them).
    static QList<PresentAlert *> visibleAlerts();

    static constexpr int kAnimationMSecs = 200;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    enum class Phase
    {
        Idle,
        Opening,
        Shown,
        Closing
    };
    void animate(Phase phase);
    QPushButton *makeButton(const QString &title, int tag);

    QWidget *m_bgView = nullptr;
    QLabel *m_messageLabel = nullptr;
    QPushButton *m_cancelBtn = nullptr;
    QPushButton *m_sureBtn = nullptr;
    int m_selectIndex = 0;
    QLabel *m_titleLabel = nullptr;
    WeakDelegate<PresentAlertDelete> m_mydelegate;
    int m_tag = 0;

    Phase m_phase = Phase::Idle;
    qreal m_progress = 0;
    QPixmap m_snapshot;
    QPointer<ViewAnimation> m_animation;
};
