#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;
class TabBarView;

class TabBarViewDelegate
{
public:
    virtual ~TabBarViewDelegate() = default;
    virtual void tabBarView(TabBarView *bar, int index) = 0;
};

// The five-item bar at the bottom of every screen. It shows the tab named by the
// preference "index" as it read when the bar was built, and never changes that
// afterwards: a tab change brings new screens with new bars.
class TabBarView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kItemCount = 5;
    static const QStringList &titles();

    explicit TabBarView(const QRect &frame, QWidget *parent = nullptr);

    TabBarViewDelegate *delegate() const { return m_delegate; }
    void setDelegate(TabBarViewDelegate *delegate) { m_delegate = delegate; }
    QList<QLabel *> titleArr() const { return m_titleArr; }
    QList<QPushButton *> btnArr() const { return m_btnArr; }
    int index() const { return m_index; }
    void setIndex(int index) { m_index = index; }

    // Whether the item shows as the current tab.
    bool isItemSelected(int index) const;

    void itemClick(QPushButton *button);
    void setBtnWithTitleWithIndex(int index);

private:
    void markItem(int index, bool selected, bool withIcon);

    TabBarViewDelegate *m_delegate = nullptr;
    QList<QLabel *> m_titleArr;
    QList<QPushButton *> m_btnArr;
    QList<QLabel *> m_iconArr;
    int m_index = 0;
};
