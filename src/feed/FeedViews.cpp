/*
 * Builds two fixed widgets shared by the feed's screens: the 40-point member head placed in a list
 * row, and the navigation bar's report button.
 */
#include "FeedViews.h"

#include "app/Pictures.h"
#include "platform/ImageView.h"

#include <QPushButton>

ImageView *FeedViews::rowHead(QWidget *parent)
{
    auto *head = new ImageView(parent);
    head->setObjectName(QStringLiteral("headIV"));
    // Placed 10 points in from the row's top-left corner; AspectFill crops any picture to fill the
    // square.
    head->setGeometry(10, 10, 40, 40);
    head->setContentMode(ImageView::ContentMode::AspectFill);
    head->setAutoFillBackground(true);
    // The palette's grey shows through autoFillBackground until a picture is set.
    QPalette grey = head->palette();
    grey.setColor(QPalette::Window, QColor(211, 211, 211));
    head->setPalette(grey);
    return head;
}

QPushButton *FeedViews::reportButton()
{
    // Created without a parent; the caller puts it into its bar and so takes ownership.
    auto *button = new QPushButton;
    button->setObjectName(QStringLiteral("reportButton"));
    button->setAccessibleName(QStringLiteral("举报"));
    button->setFlat(true);
    button->setFocusPolicy(Qt::NoFocus);
    // A 43-point tap area around a 23-point icon; the 20-point left padding pushes the icon to the
    // right edge.
    button->setFixedSize(43, 43);
    button->setIcon(Pictures::icon(QStringLiteral("report")));
    button->setIconSize(QSize(23, 23));
    button->setStyleSheet(
        QStringLiteral("QPushButton{border:none;background:transparent;padding:10px 0px 10px 20px;}"));
    return button;
}
