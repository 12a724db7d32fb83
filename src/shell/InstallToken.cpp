#include "InstallToken.h"

#include "platform/Settings.h"

#include <QRandomGenerator>

QString InstallToken::randomGroup()
{
    QString group;
    for (int i = 0; i < 5; ++i)
        group += QString::number(QRandomGenerator::system()->generate() % 9);
    // The groups stay out of the log: with the fixed markers they are the whole token.
    return group;
}

QString InstallToken::make()
{
    const QString first = randomGroup();
    const QString second = randomGroup();
    const QString marker = Settings::instance().string("installTokenMarker");
    const QString endMarker = Settings::instance().string("installTokenEndMarker");
    return first + marker + second + endMarker;
}
