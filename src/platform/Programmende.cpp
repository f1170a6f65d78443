#include "platform/Programmende.h"

#include <QCoreApplication>

#include "platform/Protokoll.h"

void Standard_Programmende::geordnet(int code) {
  if (angefordert_) return;
  angefordert_ = true;
  code_ = code;
  if (herunterfahren_) herunterfahren_();
  beenden(code);
}

void Standard_Programmende::sofort(int code) {
  if (angefordert_) return;
  angefordert_ = true;
  code_ = code;
  beenden(code);
}

void Standard_Programmende::beenden(int code) {
  Log_Leeren();
  // Without a running event loop the caller sees angefordert() and returns.
  QCoreApplication::exit(code);
}
