#pragma once

#include "app/WeakDelegate.h"
#include "platform/IndexPath.h"
#include "platform/TableViewCell.h"

class ImageView;

// What a contact row tells its owner: a long press on it.
class BaseTableViewCellDelegate
{
public:
    virtual ~BaseTableViewCellDelegate() = default;
    virtual void cellImageViewLongPressAtIndexPath(const IndexPath &indexPath) { Q_UNUSED(indexPath) }
};

// A contact row: a 34-point picture, the name beside it and a thin line at the
// foot. A long press tells the delegate the row the cell shows at that moment,
// as its list says.
class BaseTableViewCell : public TableViewCell
{
    Q_OBJECT
public:
    explicit BaseTableViewCell(const QString &reuseIdentifier = QString(), QWidget *parent = nullptr);

    void setDelegate(BaseTableViewCellDelegate *delegate) { m_delegate = delegate; }
    BaseTableViewCellDelegate *delegate() const { return m_delegate.get(); }

    ImageView *imageView() const { return m_imageView; }
    QWidget *bottomLineView() const { return m_bottomLineView; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    virtual void layoutSubviews();

private:
    WeakDelegate<BaseTableViewCellDelegate> m_delegate;
    ImageView *m_imageView;
    QWidget *m_bottomLineView;
};
