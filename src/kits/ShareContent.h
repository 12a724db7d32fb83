#pragma once

#include <QString>

// What one share hands to the sharing kit. The picture comes either from an
// address or from a file; mediaType 2 is a link with a picture.
struct ShareContent
{
    static constexpr int kLinkWithPicture = 2;

    QString text;
    QString defaultText;
    QString imageUrl;
    QString imagePath;
    QString title;
    QString url;
    QString description;
    int mediaType = kLinkWithPicture;
};
