#pragma once

#include <QString>

// The install token registered at the first launch: five random digits, a
// four-digit marker, five random digits and a one-digit marker. The markers are
// settings shared with the back end ("installTokenMarker", "installTokenEndMarker").
class InstallToken
{
public:
    static QString make();
    static QString randomGroup();
};
