/*
 * Gives each cell hook an empty body: data set-up and selection do nothing, and the height is
 * zero.
 */
#include "BVBaseTableViewCell.h"

BVBaseTableViewCell::BVBaseTableViewCell(const QString &reuseIdentifier, QWidget *parent)
    : TableViewCell(reuseIdentifier, parent)
{}

void BVBaseTableViewCell::initWithData(const QVariant &) {}

void BVBaseTableViewCell::setSelected(bool, bool) {}

double BVBaseTableViewCell::heightWithData(const QVariant &)
{
    return 0.0;
}
