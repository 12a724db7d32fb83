/*
 * Paging hooks that do nothing yet: loading more just calls reloadData again, and reloadData is
 * empty here.
 */
#include "BVTableViewController.h"

BVTableViewController::BVTableViewController(QObject *parent) : BVBaseViewController(parent) {}

void BVTableViewController::reloadData() {}

void BVTableViewController::loadMoreData()
{
    reloadData();
}
