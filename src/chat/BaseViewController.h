#pragma once

#include "platform/ViewController.h"

// A plain screen whose view starts below the bars; nothing derives from it yet.
class BaseViewController : public ViewController
{
    Q_OBJECT
public:
    explicit BaseViewController(QObject *parent = nullptr) : ViewController(parent) {}
};
