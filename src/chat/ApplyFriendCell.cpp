/*
 * Builds a fixed set of child widgets once and places them by hand in layoutSubviews, which runs
 * on every resize and after each new application is set. Button taps go through tellDelegate,
 * which asks the list for the cell's current index path rather than remembering one.
 * heightWithContent measures text at the same 140 width that a 320-wide cell gives its labels.
 */
#include "ApplyFriendCell.h"

#include "app/BaseInfo.h"
#include "platform/ImageView.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <cmath>

ApplyFriendCell::ApplyFriendCell(const QString &reuseIdentifier, QWidget *parent)
    : TableViewCell(reuseIdentifier, parent), m_headerImageView(new ImageView(this)),
      m_titleLabel(new QLabel(this)), m_contentLabel(new QLabel(this)),
      m_addButton(new QPushButton(QStringLiteral("接受"), this)),
      m_refuseButton(new QPushButton(QStringLiteral("拒绝"), this)), m_bottomLineView(new QWidget(this))
{
    // The cell draws its own bottom line, so the list's separator and selection highlight are
    // turned off and the base text label is hidden.
    setSelectionStyle(SelectionStyle::None);
    setShowsSeparator(false);
    textLabel()->hide();
    m_headerImageView->setObjectName(QStringLiteral("headerImageView"));
    m_headerImageView->setCornerRadius(5);
    m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
    m_titleLabel->setTextFormat(Qt::PlainText);
    QFont bold = BaseInfo::systemFontOfSize(15);
    bold.setBold(true);
    m_titleLabel->setFont(bold);
    m_contentLabel->setObjectName(QStringLiteral("contentLabel"));
    m_contentLabel->setTextFormat(Qt::PlainText);
    m_contentLabel->setFont(BaseInfo::systemFontOfSize(14));
    m_contentLabel->setWordWrap(true);
    m_contentLabel->setStyleSheet(QStringLiteral("color: gray;"));
    m_contentLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_addButton->setObjectName(QStringLiteral("addButton"));
    m_refuseButton->setObjectName(QStringLiteral("refuseButton"));
    m_addButton->setStyleSheet(
        QStringLiteral("QPushButton{background:rgb(10,82,104);color:white;border:none;font-size:14px;}"));
    m_refuseButton->setStyleSheet(
        QStringLiteral("QPushButton{background:rgb(87,186,205);color:white;border:none;font-size:14px;}"));
    connect(m_addButton, &QPushButton::clicked, this, [this] { tellDelegate(true); });
    connect(m_refuseButton, &QPushButton::clicked, this, [this] { tellDelegate(false); });
    m_bottomLineView->setAutoFillBackground(true);
    QPalette pal = m_bottomLineView->palette();
    // 0.7 × 255 is 178.5, which truncates to an alpha of 178.
    pal.setColor(QPalette::Window, QColor(207, 210, 213, int(0.7 * 255)));
    m_bottomLineView->setPalette(pal);
}

void ApplyFriendCell::tellDelegate(bool accept)
{
    // Rows come and go above a cell: the list says which one it shows now.
    const IndexPath path = indexPath();
    ApplyFriendCellDelegate *d = m_delegate.get();
    // Nothing is told when there is no delegate, or when the section is negative, which is taken
    // as the cell showing no row.
    if (!d || path.section < 0)
        return;
    if (accept)
        d->applyCellAddFriendAtIndexPath(path);
    else
        d->applyCellRefuseFriendAtIndexPath(path);
}

void ApplyFriendCell::setApplication(const QImage &picture, const QString &title, const QString &content)
{
    m_headerImageView->setImage(picture);
    m_titleLabel->setText(title);
    m_contentLabel->setText(content);
    // A row of the same height may or may not have a text: the title's place
    // is this row's, not the one the cell showed before.
    layoutSubviews();
}

double ApplyFriendCell::heightWithContent(const QString &content)
{
    if (content.isEmpty())
        return 60;
    const QFontMetrics fm(BaseInfo::systemFontOfSize(14));
    // TextWrapAnywhere may break inside words; the 100000 height only leaves room. A text
    // measuring 51 gives 91, and one measuring 17 gives 60.
    const double h = fm.boundingRect(QRect(0, 0, 140, 100000), Qt::TextWrapAnywhere, content).height();
    return h > 20 ? h + 40 : 60;
}

void ApplyFriendCell::resizeEvent(QResizeEvent *event)
{
    TableViewCell::resizeEvent(event);
    layoutSubviews();
}

void ApplyFriendCell::layoutSubviews()
{
    const int w = width();
    const int h = height();
    m_headerImageView->setGeometry(10, 10, 40, 40);
    // Buttons are 50 × 30 and centred vertically: in a 320 × 60 cell, accept sits at (260, 15) and
    // refuse at (200, 15).
    m_addButton->setGeometry(w - 60, (h - 30) / 2, 50, 30);
    m_refuseButton->setGeometry(w - 120, (h - 30) / 2, 50, 30);
    // The picture's right() is 49, so the title starts at 60 and, in a 320-wide cell, is 140 wide.
    const int titleX = m_headerImageView->geometry().right() + 1 + 10;
    const int titleWidth = qMax(0, w - 120 - titleX);
    if (!m_contentLabel->text().isEmpty()) {
        m_titleLabel->setGeometry(titleX, 10, titleWidth, 20);
        m_contentLabel->setGeometry(titleX, 30, titleWidth, qMax(0, h - 40));
    } else {
        m_titleLabel->setGeometry(titleX, 10, titleWidth, qMax(0, h - 20));
        // Without text, the title takes the full height less 20 and the content label shrinks to
        // an empty rectangle.
        m_contentLabel->setGeometry(0, 0, 0, 0);
    }
    m_bottomLineView->setGeometry(0, h - 1, w, 1);
}
