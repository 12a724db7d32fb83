/*
 * Only forwards the reuse identifier and parent to TableViewCell.
 */
#include "CordCenterTableViewCell.h"

CordCenterTableViewCell::CordCenterTableViewCell(const QString &reuseIdentifier, QWidget *parent)
    : TableViewCell(reuseIdentifier, parent)
{}
