#pragma once

#include <QAbstractButton>
#include <QImage>

// One count under a member's post: a small picture and "<caption> <count>".
class MyPQBottomItem : public QAbstractButton
{
    Q_OBJECT
public:
    explicit MyPQBottomItem(QWidget *parent = nullptr);

    // The named picture and the title text.
    void setIcon(const QString &name, const QString &count);
    QString iconName() const { return m_iconName; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_iconName;
    QImage m_icon;
};
