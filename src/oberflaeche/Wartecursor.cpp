/*
 * Sets or restores the cursor only when the state changes, because Qt stacks override cursors and
 * each one needs its own restore.
 */
#include "oberflaeche/Wartecursor.h"

#include <QApplication>

void Wartecursor::zeigen(bool an) {
  if (an == an_) return;
  an_ = an;
  if (an)
    QApplication::setOverrideCursor(Qt::WaitCursor);
  else
    QApplication::restoreOverrideCursor();
}
