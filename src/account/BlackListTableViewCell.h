#pragma once

#include "platform/TableViewCell.h"

#include <QPointer>
#include <QVariantMap>

#include <QLabel>

// A black-list row with a framed picture and the member's name.
class BlackListTableViewCell : public TableViewCell
{
    Q_OBJECT
public:
    explicit BlackListTableViewCell(const QString &reuseIdentifier = QString(), QWidget *parent = nullptr);

    void dataWithDic(const QVariantMap &dic);
    QString pinyinName() const { return m_pinyinName; }
    QLabel *nameLabel() const { return m_nameLabel; }

private:
    QPointer<QLabel> m_nameLabel;
    QString m_pinyinName;
};
