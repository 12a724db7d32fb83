#pragma once

#include "app/BVBaseCustomView.h"

#include <QStringList>

// The member's ten details, one UserDataItem each.
class MiddleInfoView : public BVBaseCustomView
{
    Q_OBJECT
public:
    explicit MiddleInfoView(const QRect &frame, QWidget *parent = nullptr);

    void setItemContents(const QStringList &titles, const QStringList &contents);
};
