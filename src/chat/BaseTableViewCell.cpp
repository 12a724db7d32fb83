/*
 * Builds a contact row with a hidden 34-point picture and a one-point line along its foot, and
 * lays both out again on every resize. A long press anywhere on the cell asks the list which row
 * the cell shows now. When the gesture begins, that row goes to the delegate, which the cell holds
 * only weakly.
 */
#include "BaseTableViewCell.h"

#include "platform/GestureRecognizer.h"
#include "platform/ImageView.h"

#include <QLabel>

BaseTableViewCell::BaseTableViewCell(const QString &reuseIdentifier, QWidget *parent)
    : TableViewCell(reuseIdentifier, parent), m_imageView(new ImageView(this)),
      m_bottomLineView(new QWidget(this))
{
    setShowsSeparator(false);
    m_imageView->setObjectName(QStringLiteral("imageView"));
    m_imageView->hide();
    m_bottomLineView->setObjectName(QStringLiteral("bottomLineView"));
    m_bottomLineView->setAutoFillBackground(true);
    QPalette pal = m_bottomLineView->palette();
    // The line is light grey at 70% opacity: int(0.7 * 255) gives alpha 178.
    pal.setColor(QPalette::Window, QColor(207, 210, 213, int(0.7 * 255)));
    m_bottomLineView->setPalette(pal);
    // Presses pass through the line to the cell beneath it.
    m_bottomLineView->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *press =
        new GestureRecognizer(GestureRecognizer::Kind::LongPress, this, [this](GestureRecognizer *g) {
            if (g->state() != GestureRecognizer::State::Began)
                return;
            // Rows come and go above a cell: the list says which one it shows now.
            const IndexPath path = indexPath();
            // A path whose section is negative is not reported, and neither is a press when the
            // delegate is gone.
            if (BaseTableViewCellDelegate *d = m_delegate.get(); d && path.section >= 0)
                d->cellImageViewLongPressAtIndexPath(path);
        });
    press->setCancelsTouchesInView(true);
}

void BaseTableViewCell::resizeEvent(QResizeEvent *event)
{
    TableViewCell::resizeEvent(event);
    layoutSubviews();
}

void BaseTableViewCell::layoutSubviews()
{
    m_bottomLineView->setGeometry(0, height() - 1, width(), 1);
    m_imageView->setGeometry(10, 8, 34, 34);
    // The name moves right only while the picture shows. The picture's right edge is 10 + 34 - 1 =
    // 43, plus 1 plus 10, so the text starts at x 54.
    if (!m_imageView->isHidden()) {
        QRect r = textLabel()->geometry();
        r.moveLeft(m_imageView->geometry().right() + 1 + 10);
        textLabel()->setGeometry(r);
    }
}
