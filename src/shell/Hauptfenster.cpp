/*
 * Refuses the window's close event and signals the wish to close.
 */
#include "shell/Hauptfenster.h"

#include <QCloseEvent>

Hauptfenster::Hauptfenster() { setObjectName(QStringLiteral("Hauptfenster")); }

void Hauptfenster::closeEvent(QCloseEvent* ereignis) {
  ereignis->ignore();
  emit schliessen_angefordert();
}
