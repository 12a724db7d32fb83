#include "BVBaseTableViewCell.h"

BVBaseTableViewCell::BVBaseTableViewCell(const QString &reuseIdentifier, QWidget *parent)
    : QWidget(parent), m_reuseIdentifier(reuseIdentifier)
{}

void BVBaseTableViewCell::initWithData(const QVariant &) {}

void BVBaseTableViewCell::setSelected(bool, bool) {}

double BVBaseTableViewCell::heightWithData(const QVariant &)
{
    return 0.0;
}
