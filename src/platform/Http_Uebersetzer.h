#pragma once
#include <QString>

#include "platform/Uebersetzer.h"

class Http_Client;
struct Installationseinstellungen;

// The translation service of the installation, spoken to over the
// LibreTranslate HTTP API: POST <Dienst>/translate with a JSON body, answer
// {"translatedText": …}. Every failure is logged (never with the key) and
// gives nullopt.
class Http_Uebersetzer : public Uebersetzer {
public:
  Http_Uebersetzer(const Installationseinstellungen& installation, Http_Client& http, int zeitlimit_ms = 10000);
  void Uebersetzen(const QString& text, const QString& quelle, const QString& ziel, QObject* kontext,
                   Fertig fertig) override;

private:
  QString dienst_;
  QString schluessel_;
  Http_Client& http_;
  int zeitlimit_ms_;
};
