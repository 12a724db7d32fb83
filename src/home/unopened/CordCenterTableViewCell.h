#pragma once

#include "platform/TableViewCell.h"

// A table row with no content of its own.
class CordCenterTableViewCell : public TableViewCell
{
    Q_OBJECT
public:
    explicit CordCenterTableViewCell(const QString &reuseIdentifier = QString(), QWidget *parent = nullptr);
};
