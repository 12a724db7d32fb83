/*
 * A table cell that rebuilds its whole content on each setPQCellContents. It deletes the previous
 * content widget, which takes the background, top and bottom views with it as children. It then
 * stacks a MyPQTopView over a MyPQBottomView inside a white background that ends at the bottom
 * view. addBottomView relies on addTopView having run, because it places itself under the head
 * view.
 */
#include "MyPQCell.h"

#include "MyPQBottomView.h"
#include "MyPQTopView.h"
#include "platform/Device.h"
#include "platform/TableView.h"

#include <QPainter>

namespace {
// The one identifier used both to dequeue cells and to create new ones.
const QString kCellId = QStringLiteral("cell");
}

MyPQCell::MyPQCell(const QString &reuseIdentifier, QWidget *parent) : TableViewCell(reuseIdentifier, parent)
{
    setSelectionStyle(SelectionStyle::None);
}

MyPQCell *MyPQCell::registCell(TableView *tableView)
{
    // A null table, no reusable cell, or a dequeued cell of another class all lead to a fresh
    // cell.
    if (tableView)
        if (auto *cell = qobject_cast<MyPQCell *>(tableView->dequeueReusableCellWithIdentifier(kCellId)))
            return cell;
    return new MyPQCell(kCellId);
}

void MyPQCell::setPQCellContents(const PQModel &model, const IndexPath &indexPath)
{
    Q_UNUSED(indexPath);
    // Deleting the content also deletes its child views, so m_bgView, m_headView and m_bottomView
    // are all replaced right below; on the first fill m_content is null and the delete does
    // nothing.
    delete m_content;
    m_content = new QWidget(this);
    m_content->setObjectName(QStringLiteral("cellContent"));
    // The content takes the cell's current size, and resizeEvent keeps it matched afterwards.
    m_content->setGeometry(rect());
    m_bgView = new QWidget(m_content);
    m_bgView->setObjectName(QStringLiteral("bgView"));
    m_bgView->setAutoFillBackground(true);
    QPalette white = m_bgView->palette();
    white.setColor(QPalette::Window, Qt::white);
    m_bgView->setPalette(white);
    addTopView(model);
    addBottomView(model);
    // The white card ends at the bottom of the counts strip; a head view 180 high puts the strip
    // at 180 and makes the card 211 high.
    m_bgView->setGeometry(0, 0, Device::screenWidth(), m_bottomView->y() + m_bottomView->height());
    // Shown explicitly, since it is created after the cell may already be visible.
    m_content->show();
}

void MyPQCell::addTopView(const PQModel &model)
{
    m_headView = new MyPQTopView(m_bgView);
    m_headView->setHeadViewContents(model);
}

void MyPQCell::addBottomView(const PQModel &model)
{
    // The head view places itself at (0,0) in setHeadViewContents, so this top is its height.
    const int top = m_headView->y() + m_headView->height();
    m_bottomView =
        new MyPQBottomView(QRect(0, top, Device::screenWidth(), MyPQBottomView::kHeight), m_bgView);
    m_bottomView->setBottomViewContents(model);
}

void MyPQCell::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // The light grey shows around and below the white card.
    p.fillRect(rect(), QColor::fromRgbF(0.95f, 0.95f, 0.95f));
}

void MyPQCell::resizeEvent(QResizeEvent *event)
{
    TableViewCell::resizeEvent(event);
    if (m_content)
        m_content->resize(width(), height());
}
