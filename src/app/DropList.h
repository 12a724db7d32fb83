#pragma once

#include <QString>
#include <QVariantList>
#include <QWidget>

class QListWidget;

class DropListDelegate
{
public:
    virtual ~DropListDelegate() = default;
    virtual void segmentIndex(int listNumber, int row) = 0;
};

// A plain drop-down list under the button that opened it. Entries are texts, or
// dictionaries shown by their "name". The owner fills it and shows it; a choice
// hides it and tells the delegate.
class DropList : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kRowHeight = 33;

    explicit DropList(const QRect &frame, QWidget *parent = nullptr);

    void setListArr(const QVariantList &entries) { m_listArr = entries; }
    QVariantList listArr() const { return m_listArr; }
    void reloadData();
    QListWidget *tableview() const { return m_table; }
    void setSegIndex(const QString &index) { m_segIndex = index; }
    QString segIndex() const { return m_segIndex; }
    void setDelegate(DropListDelegate *delegate) { m_delegate = delegate; }

    static QString entryText(const QVariant &entry);
    void choose(int row);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QListWidget *m_table;
    QVariantList m_listArr;
    QString m_segIndex;
    DropListDelegate *m_delegate = nullptr;
};
