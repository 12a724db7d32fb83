#pragma once

#include "platform/NavigationController.h"

// The chat side's navigation stack; it adds nothing and nothing uses it yet.
class IMNavigationController : public NavigationController
{
    Q_OBJECT
public:
    explicit IMNavigationController(ViewController *root = nullptr, QObject *parent = nullptr)
        : NavigationController(root, parent)
    {}
};
