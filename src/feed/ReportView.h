#pragma once

#include "ReportViewDelegate.h"
#include "app/WeakDelegate.h"

#include <QList>
#include <QStringList>
#include <QWidget>

class QPushButton;
class StateButton;

// Why a post is reported: four reasons over a dimmed window, "提交" hands the
// chosen one (the first when none was chosen) to the screen, "取消" or a touch
// outside the buttons closes the panel. Made once per screen and only shown
// and hidden; the choice stays from one showing to the next.
class ReportView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kPanelHeight = 173;

    // frame: the screen's bounds.
    explicit ReportView(const QRect &frame, QWidget *parent = nullptr);

    QStringList titleArray() const { return m_titleArray; }
    QList<StateButton *> btnArray() const { return m_btnArray; }
    int selectIndex() const { return m_selectIndex; }
    QString getReportViewType(int index) const;

    void btnClick(StateButton *button);
    void submitBtnClick();
    void cancelBtnClick();

    ReportViewDelegate *delegate() const { return m_delegate.get(); }
    void setDelegate(ReportViewDelegate *delegate) { m_delegate = delegate; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QStringList m_titleArray;
    QList<StateButton *> m_btnArray;
    int m_selectIndex = 0;
    QWidget *m_panel = nullptr;
    WeakDelegate<ReportViewDelegate> m_delegate;
};
