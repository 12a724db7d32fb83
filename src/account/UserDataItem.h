#pragma once

#include <QVariant>
#include <QWidget>

class QLabel;

// One detail row: title at the left, the member's value beside it, a line under the value.
class UserDataItem : public QWidget
{
    Q_OBJECT
public:
    explicit UserDataItem(const QRect &frame, QWidget *parent = nullptr);

    // A content that is not text, or is "<null>", shows empty.
    void setItemContents(const QString &title, const QVariant &contents);

    QLabel *titleLabel() const { return m_titleLabel; }
    QLabel *contentsLabel() const { return m_contentsLabel; }
    QWidget *lineView() const { return m_lineView; }

private:
    QLabel *m_titleLabel = nullptr;
    QLabel *m_contentsLabel = nullptr;
    QWidget *m_lineView = nullptr;
};
