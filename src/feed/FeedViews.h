#pragma once

class ImageView;
class QPushButton;
class QWidget;

// Pieces of the feed's own: a member's head in a list row and the report button.
class FeedViews
{
public:
    // A member's head in a list row: 40 points, grey until the picture comes.
    static ImageView *rowHead(QWidget *parent);
    // The navigation bar's "举报" button of both post screens.
    static QPushButton *reportButton();
};
