#include "InstallToken.h"

#include "platform/Log.h"
#include "platform/Settings.h"

#include <QRandomGenerator>

QString InstallToken::randomGroup()
{
    QString group;
    for (int i = 0; i < 5; ++i)
        group += QString::number(QRandomGenerator::system()->generate() % 9);
    Log::line(QStringLiteral("随机数: %1").arg(group));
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
