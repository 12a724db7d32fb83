#pragma once

#include "support/AppHarness.h"

#include "platform/TableView.h"
#include "platform/ViewController.h"
#include "platform/Window.h"

#include <functional>

// A plain list laid on the launched app's root screen as a screen lays one:
// `rows` is both its data source and its delegate; `prepare` adds what the
// test needs (a row height, a pull's bars) before the first load. The list is
// shown, in front, with its first rows built.
template <typename Rows>
TableView *bareList(AppHarness &h, QRect frame, Rows &rows,
                    const std::function<void(TableView &)> &prepare = {})
{
    auto *table =
        new TableView(frame, TableView::Style::Plain, Window::shared().rootViewController()->view());
    table->setDataSource(&rows);
    table->setDelegate(&rows);
    if (prepare)
        prepare(*table);
    table->reloadData();
    table->show();
    table->raise();
    h.processEvents();
    return table;
}
