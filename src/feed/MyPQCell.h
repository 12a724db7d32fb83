#pragma once

#include "PQModel.h"
#include "platform/IndexPath.h"
#include "platform/TableViewCell.h"

#include <QPointer>

class MyPQBottomView;
class MyPQTopView;
class TableView;

// One post in a member's list: a white card with the post's head, text and
// pictures over its four counts, rebuilt on every fill.
class MyPQCell : public TableViewCell
{
    Q_OBJECT
public:
    explicit MyPQCell(const QString &reuseIdentifier = QString(), QWidget *parent = nullptr);

    static MyPQCell *registCell(TableView *tableView);
    void setPQCellContents(const PQModel &model, const IndexPath &indexPath);
    void addTopView(const PQModel &model);
    void addBottomView(const PQModel &model);

    QWidget *bgView() const { return m_bgView; }
    MyPQTopView *headView() const { return m_headView; }
    MyPQBottomView *bottomView() const { return m_bottomView; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *m_content = nullptr;
    QWidget *m_bgView = nullptr;
    MyPQTopView *m_headView = nullptr;
    MyPQBottomView *m_bottomView = nullptr;
};
