#pragma once

#include <QAbstractItemView>
#include <QTest>

namespace kelvarin::test {

// A double-click as a user makes it: an item view activates only the row that
// was pressed first, so a bare double-click event is not enough.
inline void DoubleClickRow(QAbstractItemView* view, int row) {
    const QPoint at = view->visualRect(view->model()->index(row, 0)).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
}

}  // namespace kelvarin::test
