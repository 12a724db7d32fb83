#pragma once

#include "BVBaseViewController.h"

// A base for paged list screens; no screen is built on it yet.
class BVTableViewController : public BVBaseViewController
{
    Q_OBJECT
public:
    explicit BVTableViewController(QObject *parent = nullptr);
    virtual void reloadData();
    virtual void loadMoreData();

    int pageNo() const { return m_pageNo; }
    void setPageNo(int pageNo) { m_pageNo = pageNo; }
    int pageSize() const { return m_pageSize; }
    void setPageSize(int pageSize) { m_pageSize = pageSize; }

private:
    int m_pageNo = 0;
    int m_pageSize = 0;
};
